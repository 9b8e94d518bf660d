// Frame timing of one runtime: game time (scaled), unscaled time, the fixed physics step and the frame count.
// Advanced only by Runtime::Tick.
#pragma once

#include <cstdint>

namespace gemshaft {

struct Time {
  static constexpr float kFixedDeltaTime = 0.02f;
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

  double time = 0;       // game time at the start of this frame's update
  double fixedTime = 0;  // game time of the last fixed step
  double unscaledTime = 0;
  float deltaTime = 0;  // inside a fixed step, the fixed step
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  uint64_t frameCount = 0;
  uint64_t fixedStepCount = 0;
  int targetFrameRate = -1;  // -1: the host's own pace
  bool inFixedStep = false;
};

}  // namespace gemshaft
