#pragma once
// A linked GL shader program with cached uniform locations. Needs a current
// GL context for its whole life.
#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/glm.hpp>

#include "engine/render/GlApi.h"

namespace engine {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compiles and links; on failure logs the GL messages and returns false.
  bool build(std::string_view name, const char* vertexSource, const char* fragmentSource);
  void use() const { glUseProgram(id_); }
  GLuint id() const { return id_; }

  GLint uniform(const char* name);
  void set(const char* name, int v) { glUniform1i(uniform(name), v); }
  void set(const char* name, float v) { glUniform1f(uniform(name), v); }
  void set(const char* name, glm::vec2 v) { glUniform2f(uniform(name), v.x, v.y); }
  void set(const char* name, glm::vec3 v) { glUniform3f(uniform(name), v.x, v.y, v.z); }
  void set(const char* name, glm::vec4 v) { glUniform4f(uniform(name), v.x, v.y, v.z, v.w); }
  void set(const char* name, const glm::mat3& m) { glUniformMatrix3fv(uniform(name), 1, GL_FALSE, &m[0][0]); }
  void set(const char* name, const glm::mat4& m) { glUniformMatrix4fv(uniform(name), 1, GL_FALSE, &m[0][0]); }

 private:
  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> locations_;
};

}  // namespace engine
