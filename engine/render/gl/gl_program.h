#pragma once
// A linked GLSL program and its uniform locations by name.
#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <unordered_map>

namespace engine::gl {

class Program {
 public:
  Program() = default;
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Compiles and links; false with the compiler's message in error.
  bool Build(const std::string& vertex_source, const std::string& fragment_source, std::string* error);
  void Use() const { glUseProgram(id_); }
  // -1 when the program has no such active uniform.
  GLint Uniform(const char* name);
  GLuint id() const { return id_; }

 private:
  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> uniforms_;
};

// Compiles one shader stage; 0 with the message in error.
GLuint CompileShader(GLenum stage, const std::string& source, std::string* error);

}  // namespace engine::gl
