#pragma once

#include <GLES3/gl3.h>

namespace orb {

// In debug builds, reports every OpenGL error raised since the last check as an error in the log,
// naming `where`; in release builds it costs nothing. Call it after each group of GL calls.
void glCheckErrors(const char* where);

#ifdef NDEBUG
inline void glCheckErrors(const char*) {}
#endif

}  // namespace orb
