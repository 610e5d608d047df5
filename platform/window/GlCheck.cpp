/*
 * Drains OpenGL's error queue into the log and is compiled only when NDEBUG is not defined.
 */
#include "platform/window/GlCheck.h"

#ifndef NDEBUG

#include <string>

#include "platform/core/Log.h"

namespace orb {
namespace {

const char* errorName(GLenum error) {
  switch (error) {
    case GL_INVALID_ENUM:
      return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE:
      return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION:
      return "GL_INVALID_OPERATION";
    case GL_INVALID_FRAMEBUFFER_OPERATION:
      return "GL_INVALID_FRAMEBUFFER_OPERATION";
    case GL_OUT_OF_MEMORY:
      return "GL_OUT_OF_MEMORY";
    default:
      return "unknown GL error";
  }
}

}  // namespace

void glCheckErrors(const char* where) {
  // glGetError hands back one recorded flag per call and clears it, so the loop reads on until
  // GL_NO_ERROR; one call can log several lines.
  for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
    Log::error(std::string("OpenGL error in ") + where + ": " + errorName(error));
  }
}

}  // namespace orb

#endif
