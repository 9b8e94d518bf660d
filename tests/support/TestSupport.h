// What every test fixture shares: where the source tree's data folders are, and stepping a runtime by frames or
// by seconds at the tests' fixed frame rate.
#pragma once

#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/Runtime.h"

namespace gemshaft::testing {

inline constexpr double kFrame = 1.0 / 60.0;

// `relative` ("data", "tests/frame/data") under the source tree: ctest names it in GEMSHAFT_SOURCE_DIR, a test run
// by hand from the source tree finds it as the working folder.
inline std::string SourcePath(std::string_view relative) {
  const char* source = std::getenv("GEMSHAFT_SOURCE_DIR");
  std::string path = source != nullptr ? source : ".";
  path += '/';
  path += relative;
  return path;
}

inline void Frames(Runtime& runtime, int count, double delta = kFrame) {
  for (int i = 0; i < count; ++i) runtime.Tick(delta);
}

// The frames nearest to `seconds` of play.
inline void Seconds(Runtime& runtime, double seconds, double delta = kFrame) {
  Frames(runtime, static_cast<int>(seconds / delta + 0.5), delta);
}

}  // namespace gemshaft::testing
