#pragma once

#include <epoxy/gl.h>

#include <string>
#include <string_view>

namespace platform::window {

// A linked shader program. The sources are written in the common subset of GLSL 3.30 core and GLSL ES
// 3.00; the version line (and precision for ES) is prepended here, so the same text runs on desktop
// and on phones.
class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // False with the compiler's or linker's log in error.
  bool Build(std::string_view vertexSource, std::string_view fragmentSource, std::string& error);

  GLuint Id() const { return program_; }
  GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }
  void Use() const { glUseProgram(program_); }

 private:
  GLuint program_ = 0;
};

// The version header for the current context: desktop core or ES.
std::string ShaderHeader();

}  // namespace platform::window
