// One linked GL program built from a vertex and a fragment body. The bodies are shared between the desktop
// (GLSL 3.30 core) and the browser (GLSL ES 3.00): only the version header in front of them differs.
#pragma once

#include <string>
#include <string_view>

#include "gemshaft/Gl.h"

namespace gemshaft {

enum class ShaderDialect { Desktop, Embedded };

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // The full source of one stage: the dialect's version header, then the body.
  static std::string Source(std::string_view body, ShaderDialect dialect);

  // Compiles and links in the dialect of the build's GL (desktop or browser); on failure returns false with the
  // driver's log in `error`.
  bool Build(std::string_view vertexBody, std::string_view fragmentBody, std::string* error);
  GLuint id() const { return program_; }
  GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

 private:
  GLuint program_ = 0;
};

}  // namespace gemshaft
