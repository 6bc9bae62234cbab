/*
 * Compiles two shader stages, links them into a program and remembers uniform locations. Build
 * works on local GL names and replaces the held program only once linking has succeeded, so a
 * failed rebuild leaves the old program and its locations usable. A GL context must be current for
 * all of it, the destructor included.
 */
#include "engine/render/gl/gl_program.h"

#include <vector>

namespace engine::gl {
namespace {
std::string InfoLog(GLuint object, bool is_program) {
  GLint length = 0;
  if (is_program) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // At least one zeroed char, so an empty log still reads as a terminated empty string.
  std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
  if (is_program) glGetProgramInfoLog(object, length, nullptr, text.data());
  else glGetShaderInfoLog(object, length, nullptr, text.data());
  return text.data();
}
}  // namespace

GLuint CompileShader(GLenum stage, const std::string& source, std::string* error) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  // The null length array tells GL that the source ends at its terminating zero.
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    if (error) *error = (stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

Program::~Program() {
  if (id_) glDeleteProgram(id_);
}

bool Program::Build(const std::string& vertex_source, const std::string& fragment_source, std::string* error) {
  const GLuint vs = CompileShader(GL_VERTEX_SHADER, vertex_source, error);
  if (!vs) return false;
  const GLuint fs = CompileShader(GL_FRAGMENT_SHADER, fragment_source, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // An attached shader is only marked for deletion here; GL frees it when the program goes, so
  // nothing needs to track the two names.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    if (error) *error = "link: " + InfoLog(program, true);
    glDeleteProgram(program);
    return false;
  }
  if (id_) glDeleteProgram(id_);
  id_ = program;
  // Locations belong to one linked program, and the new one may number them differently.
  uniforms_.clear();
  return true;
}

GLint Program::Uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  const GLint location = glGetUniformLocation(id_, name);
  // A missing uniform's -1 is cached too, so GL is asked once per name; glUniform calls ignore
  // location -1.
  uniforms_.emplace(name, location);
  return location;
}

}  // namespace engine::gl
