// A runtime for the frame's tests: in-memory save, recorded analytics and haptics, the frame's components known
// to the loader, and the tiny scenes of tests/frame/data.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/BootGame.h"
#include "frame/LevelManager.h"
#include "platform/core/Runtime.h"
#include "platform/haptics/RecordingHaptics.h"
#include "platform/level/ComponentTypes.h"

namespace gemshaft::testing {

class FrameTest : public ::testing::Test {
 protected:
  FrameTest() {
    runtime.MakeCurrent();
    auto recorded = std::make_unique<RecordingAnalytics>();
    analytics = recorded.get();
    runtime.SetAnalytics(std::move(recorded));
    auto felt = std::make_unique<RecordingHaptics>();
    haptics = felt.get();
    runtime.haptics().SetBackend(std::move(felt));
    LevelLoader& loader = runtime.scenes().loader();
    loader.components().Register<BootGame>();
    loader.components().Register<LevelManager>();
    const char* source = std::getenv("GEMSHAFT_SOURCE_DIR");
    loader.SetDataDirectory(std::string(source != nullptr ? source : ".") + "/tests/frame/data");
  }

  void Frame() { runtime.Tick(1.0 / 60.0); }
  void Frames(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) Frame();
  }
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
