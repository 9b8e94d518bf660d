// The renderer's shader bodies must also compile as GLSL ES 3.00 for the browser build. The desktop dialect is
// compiled by the driver in every window test; the embedded one is checked here with the reference compiler.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "gemshaft/ShaderProgram.h"
#include "gemshaft/ShaderSources.h"
#include "window/ScratchDir.h"

namespace gemshaft {
namespace {

TEST(ShaderDialect, EveryBodyCompilesAsGlslEs300) {
  if (std::system("glslangValidator --version > /dev/null 2>&1") != 0) {
    GTEST_SKIP() << "glslangValidator is not installed (scripts/setup installs glslang-tools)";
  }
  struct Stage {
    const char* name;
    const char* body;
    const char* extension;
  };
  const Stage stages[] = {{"mesh", shaders::kMeshVertex, "vert"},     {"mesh", shaders::kMeshFragment, "frag"},
                          {"shadow", shaders::kShadowVertex, "vert"}, {"shadow", shaders::kShadowFragment, "frag"},
                          {"ui", shaders::kUiVertex, "vert"},         {"ui", shaders::kUiFragment, "frag"}};
  for (const Stage& s : stages) {
    for (ShaderDialect dialect : {ShaderDialect::Embedded, ShaderDialect::Desktop}) {
      std::string path =
          ScratchDir() + "gemshaft-" + s.name + (dialect == ShaderDialect::Embedded ? "-es." : "-gl.") + s.extension;
      std::ofstream(path) << ShaderProgram::Source(s.body, dialect);
      std::string command = "glslangValidator " + path + " > " + path + ".log 2>&1";
      int status = std::system(command.c_str());
      std::ifstream logFile(path + ".log");
      std::string log((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
      EXPECT_EQ(status, 0) << path << "\n" << log;
    }
  }
}

}  // namespace
}  // namespace gemshaft
