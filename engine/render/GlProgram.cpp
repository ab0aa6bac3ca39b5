/*
 * Compiles a vertex and a fragment shader, links them into a program and looks up uniform
 * locations by name. Sources are written for desktop GL and pass through glslForThisGl before
 * compiling. A failure at either stage is logged with GL's message, the partial objects are
 * deleted and build returns false with id_ at 0 for a fresh program.
 */
#include "engine/render/GlProgram.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

GLuint compile(std::string_view name, GLenum kind, const char* source) {
  // The adapted source may point into this string, so it has to live until glShaderSource has
  // copied the text.
  std::string storage;
  source = glslForThisGl(source, storage);
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char msg[2048] = {};
    glGetShaderInfoLog(s, sizeof msg, nullptr, msg);
    Log::error("Shader " + std::string(name) + (kind == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
               " does not compile: " + msg);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

const char* glslForThisGl(const char* source, std::string& storage) {
#ifdef __EMSCRIPTEN__
  constexpr std::string_view kDesktop = "#version 330 core\n";
  const std::string_view text(source);
  // Only an exact first line is swapped; other sources pass through unchanged. The version line
  // must stay first, so the precision lines go after it.
  if (!text.starts_with(kDesktop)) return source;
  storage = "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
  storage += text.substr(kDesktop.size());
  return storage.c_str();
#else
  (void)storage;
  return source;
#endif
}

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

bool GlProgram::build(std::string_view name, const char* vs, const char* fs) {
  GLuint v = compile(name, GL_VERTEX_SHADER, vs);
  GLuint f = compile(name, GL_FRAGMENT_SHADER, fs);
  // Both stages are compiled before this test, so one build logs the errors of both.
  if (!v || !f) {
    if (v) glDeleteShader(v);
    if (f) glDeleteShader(f);
    return false;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, v);
  glAttachShader(id_, f);
  glLinkProgram(id_);
  // Attached shaders are only marked for deletion here; GL frees them together with the program.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char msg[2048] = {};
    glGetProgramInfoLog(id_, sizeof msg, nullptr, msg);
    Log::error("Shader " + std::string(name) + " does not link: " + msg);
    glDeleteProgram(id_);
    // Zeroed so the destructor does not delete the program again.
    id_ = 0;
    return false;
  }
  return true;
}

GLint GlProgram::uniform(const char* name) {
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  const GLint loc = glGetUniformLocation(id_, name);
  // A missing name is cached as -1 too, and GL ignores uniform writes to -1.
  locations_.emplace(name, loc);
  return loc;
}

}  // namespace engine
