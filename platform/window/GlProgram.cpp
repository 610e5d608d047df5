/*
 * Builds a GL program from two shader sources. The constructor compiles each stage, links them and
 * sets `program_` only after a successful link, so a failure leaves it 0 with the reason in
 * `error_`.
 */
#include "platform/window/GlProgram.h"

#include <vector>

namespace orb {
namespace {

std::string infoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  // At least one zeroed char, so an empty log still reads as a terminated string.
  std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1));
  if (isProgram) {
    glGetProgramInfoLog(object, length, nullptr, text.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, text.data());
  }
  return text.data();
}

}  // namespace

GlProgram::GlProgram(std::string_view name, std::string_view vertexSource,
                     std::string_view fragmentSource)
    : name_(name) {
  const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource);
  // The fragment stage is skipped after a vertex failure, which keeps the first error in `error_`.
  const GLuint fragment = vertex != 0 ? compile(GL_FRAGMENT_SHADER, fragmentSource) : 0;
  if (vertex == 0 || fragment == 0) {
    // Deletes the vertex shader when only the fragment stage failed; GL ignores 0.
    glDeleteShader(vertex);
    return;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // Still attached, the shaders are only marked here and go when the program does.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked != GL_TRUE) {
    // The log must be read before the program is deleted.
    error_ = name_ + ": link: " + infoLog(program, true);
    glDeleteProgram(program);
    return;
  }
  program_ = program;
}

GlProgram::~GlProgram() {
  glDeleteProgram(program_);
}

GLuint GlProgram::compile(GLenum stage, std::string_view source) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.data();
  const auto length = static_cast<GLint>(source.size());
  // A string_view need not end in a zero, so the length is passed along.
  glShaderSource(shader, 1, &text, &length);
  glCompileShader(shader);
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled != GL_TRUE) {
    error_ = name_ + (stage == GL_VERTEX_SHADER ? ": vertex shader: " : ": fragment shader: ") +
             infoLog(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace orb
