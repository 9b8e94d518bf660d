/*
 * Builds a GL program on demand and keeps the outcome for good. Use is the way in: its first call
 * compiles both stages behind the version header chosen for the platform at compile time, links
 * them and binds the result. Once Use has returned, the object holds either a program or a failure
 * log, not both, so later calls bind at once or hand back the stored log.
 */
#include "gemshaft/ShaderProgram.h"

#include <vector>

namespace gemshaft {
namespace {

// The browser's WebGL2 takes GLSL ES 3.00; desktops take GLSL 3.30 core.
#ifdef __EMSCRIPTEN__
constexpr ShaderDialect kDialect = ShaderDialect::Embedded;
#else
constexpr ShaderDialect kDialect = ShaderDialect::Desktop;
#endif

GLuint Compile(GLenum stage, const std::string& source, std::string* error) {
  GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == 0) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(length) + 1);
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    *error = std::string(stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
  if (program_ != 0) glDeleteProgram(program_);
}

std::string ShaderProgram::Source(std::string_view body, ShaderDialect dialect) {
  std::string header = dialect == ShaderDialect::Desktop
                           ? "#version 330 core\n"
                           : "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";
  return header + std::string(body);
}

bool ShaderProgram::Use(std::string* error) {
  // Compile and Build put a prefix before the driver's log, so failure_ is non-empty after a
  // failure even if the driver gives no text. That stops a rebuild on every call.
  if (program_ == 0 && failure_.empty() && !Build(&failure_)) {
    // A failed link leaves program_ set, while a failed compile leaves it 0.
    if (program_ != 0) glDeleteProgram(program_);
    program_ = 0;
  }
  if (!failure_.empty()) {
    *error = failure_;
    return false;
  }
  glUseProgram(program_);
  return true;
}

bool ShaderProgram::Build(std::string* error) {
  GLuint vs = Compile(GL_VERTEX_SHADER, Source(vertexBody_, kDialect), error);
  if (vs == 0) return false;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, Source(fragmentBody_, kDialect), error);
  if (fs == 0) {
    glDeleteShader(vs);
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // GL only marks attached shaders for deletion here; they are freed together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (ok == 0) {
    char log[2048] = {};
    glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    *error = std::string("link: ") + log;
    return false;
  }
  return true;
}

}  // namespace gemshaft
