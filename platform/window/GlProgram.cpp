/*
 * Compiles a vertex and a fragment shader, links them and keeps the resulting program. Build puts
 * the version header before each source through Compile, and every failure path deletes the GL
 * objects made so far and leaves a log in error. The calls need a current GL context, the
 * destructor included.
 */
#include "platform/window/GlProgram.h"

#include <vector>

namespace platform::window {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  if (length <= 0) return "(no log)";
  // The extra zero byte keeps the text terminated, whatever the driver writes.
  std::vector<char> log(static_cast<std::size_t>(length) + 1, '\0');
  if (isProgram) {
    glGetProgramInfoLog(object, length, nullptr, log.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, log.data());
  }
  return log.data();
}

// Returns 0 on failure, which GL never uses as the name of a shader, so Build can test for it.
GLuint Compile(GLenum stage, std::string_view body, std::string& error) {
  const std::string source = ShaderHeader() + std::string(body);
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = (stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

std::string ShaderHeader() {
  if (!epoxy_is_desktop_gl()) return "#version 300 es\nprecision mediump float;\n";
  return "#version 330 core\n";
}

GlProgram::~GlProgram() {
  if (program_ != 0) glDeleteProgram(program_);
}

bool GlProgram::Build(std::string_view vertexSource, std::string_view fragmentSource, std::string& error) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
  if (vertex == 0) return false;
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (fragment == 0) {
    glDeleteShader(vertex);
    return false;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // A shader attached to a program is only marked for deletion here and goes away with the
  // program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = "link: " + InfoLog(program, true);
    glDeleteProgram(program);
    return false;
  }
  // The former program is replaced only after a successful link, so a failed Build leaves it
  // usable.
  if (program_ != 0) glDeleteProgram(program_);
  program_ = program;
  return true;
}

}  // namespace platform::window
