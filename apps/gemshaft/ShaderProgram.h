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
  // The bodies are kept as they are given (the sources are constants) and built at the program's first use.
  ShaderProgram(std::string_view vertexBody, std::string_view fragmentBody)
      : vertexBody_(vertexBody), fragmentBody_(fragmentBody) {}
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // The full source of one stage: the dialect's version header, then the body.
  static std::string Source(std::string_view body, ShaderDialect dialect);

  // Makes the program current, compiled and linked in the dialect of the build's GL (desktop or browser) the first
  // time: a software GL takes milliseconds over each program, which a frame that draws nothing with it (the
  // window's first) need not wait for. False with the driver's log in `error` when it does not build, at once on
  // every later call.
  bool Use(std::string* error);
  GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

 private:
  bool Build(std::string* error);

  std::string_view vertexBody_, fragmentBody_;
  GLuint program_ = 0;
  std::string failure_;  // the log of a build that failed
};

}  // namespace gemshaft
