// A runtime for the frame's tests: in-memory save, recorded analytics and haptics, the frame's components known
// to the loader, and the tiny scenes of tests/frame/data.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/BootGame.h"
#include "frame/LevelManager.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/Runtime.h"
#include "platform/haptics/Haptics.h"
#include "platform/haptics/RecordingHaptics.h"
#include "platform/level/ComponentTypes.h"
#include "platform/level/LevelLoader.h"
#include "platform/scene/SceneManager.h"
#include "support/TestSupport.h"

namespace gemshaft::testing {

// Gives each test its own current Runtime with recording analytics and haptics backends, and
// prepares the scene loader with two component types and a data directory. Tests drive it by
// ticking one frame or a span of seconds, then compare the recorded events and presets in the
// order they were made.
class FrameTest : public ::testing::Test {
 protected:
  FrameTest() {
    runtime.MakeCurrent();
    // The runtime owns both recorders; the plain pointers taken before each move are for reading
    // only and last as long as the backends stay installed.
    auto recorded = std::make_unique<RecordingAnalytics>();
    analytics = recorded.get();
    runtime.SetAnalytics(std::move(recorded));
    auto felt = std::make_unique<RecordingHaptics>();
    haptics = felt.get();
    runtime.haptics().SetBackend(std::move(felt));
    LevelLoader& loader = runtime.scenes().loader();
    loader.components().Register<BootGame>();
    loader.components().Register<LevelManager>();
    loader.SetDataDirectory(SourcePath("tests/frame/data"));
  }

  void Frame() { runtime.Tick(kFrame); }
  // Takes seconds, not a number of frames.
  void Frames(double seconds) { Seconds(runtime, seconds); }
  std::vector<std::string> EventNames() const {
    std::vector<std::string> names;
    for (const auto& e : analytics->events) names.push_back(e.name);
    return names;
  }
  std::vector<int> Presets() const {
    std::vector<int> presets;
    for (const auto& r : haptics->requests) presets.push_back(r.preset);
    return presets;
  }

  Runtime runtime;
  RecordingAnalytics* analytics = nullptr;
  RecordingHaptics* haptics = nullptr;
};

}  // namespace gemshaft::testing
