#pragma once

#include <GLES3/gl3.h>

#include <string>
#include <string_view>

namespace orb {

// A linked GLSL ES 3.00 program (vertex and fragment shader), deleted with this object. Needs a
// current GL context for its whole life. Main thread only.
class GlProgram {
 public:
  // Compiles and links; on failure `valid()` is false and `error()` holds the compiler's log with
  // `name` in front.
  GlProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  bool valid() const { return program_ != 0; }
  const std::string& error() const { return error_; }
  GLuint id() const { return program_; }
  // The uniform's location; -1 when the program has none of that name (GL ignores -1).
  GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }

 private:
  GLuint compile(GLenum stage, std::string_view source);

  std::string name_;
  std::string error_;
  GLuint program_ = 0;
};

}  // namespace orb
