// Whole-game properties on the shipped level: steady play allocates nothing once warmed up, and the same seed and
// script always give the same game (a committed hash of the save and every object's state pins it).
#include <gtest/gtest.h>

#include <string>

#include "alloc_counter/AllocationCounter.h"
#include "game/Boot.h"
#include "platform/clock/DeviceClock.h"
#include "platform/core/Runtime.h"
#include "platform/level/DumpContext.h"
#include "platform/level/LevelLoader.h"
#include "platform/math/Random.h"
#include "platform/prefs/PrefStore.h"
#include "platform/scene/SceneManager.h"
#include "platform/script/ScriptRunner.h"
#include "platform/ui/Screen.h"
#include "support/TestSupport.h"

namespace gemshaft {
namespace {

// Boot, start, then walk a square on the workshop floor `laps` times.
std::string SquareWalk(int laps) {
  std::string text = "wait 6.5\ntap DailyReward/Canvas/Card/Claim\nwait 1\ntap GameCanvas/TapToStart\n";
  for (int i = 0; i < laps; ++i)
    text += "stick 0 1\nwait 1\nstick 1 0\nwait 1\nstick 0 -1\nwait 1\nstick -1 0\nwait 1\n";
  return text + "release\nwait 0.5\n";
}

class PlayTest : public ::testing::Test {
 protected:
  void Boot(uint64_t seed = 1) {
    runtime.random().Seed(seed);
    runtime.screen().width = 1080;
    runtime.screen().height = 2340;
    std::vector<std::string> errors = game::Boot(runtime, testing::SourcePath("data"));
    ASSERT_TRUE(errors.empty()) << errors.front();
  }
  std::unique_ptr<script::ScriptRunner> Script(const std::string& text) {
    std::vector<std::string> errors;
    auto commands = script::Parse(text, "play", errors);
    EXPECT_TRUE(errors.empty());
    return std::make_unique<script::ScriptRunner>(runtime, std::move(commands), "play",
                                                  [this] { return game::Player(runtime); });
  }
  // Plays to the script's end; returns the allocations made inside the frames from `countFrom` seconds on.
  size_t Play(script::ScriptRunner& runner, double countFrom = 1e9) {
    size_t counted = 0;
    while (!runner.finished()) {
      EXPECT_TRUE(runner.BeforeFrame()) << runner.error();
      if (runner.failed()) break;
      size_t before = alloc::AllocationCount();
      runtime.Tick(1.0 / 60.0);
      if (runtime.time().time >= countFrom) counted += alloc::AllocationCount() - before;
    }
    return counted;
  }

  Runtime runtime;
};

TEST_F(PlayTest, WalkingTheSameLapsAgainAllocatesNothing) {
  Boot();
  auto runner = Script(SquareWalk(8));
  // Lap one warms the pools, grids and lists up; laps six to eight walk the same ground again (the day's reward
  // is claimed before the start tap, a second after the level starts). The counters' first customers are copied from
  // their templates up to 15 s after the level starts (customers are the one thing made by copying) and then walk to
  // their places: the count starts once they stand there.
  EXPECT_EQ(Play(*runner, 7.5 + 20.0), 0u);
}

uint64_t Fnv1a(const std::string& text, uint64_t hash = 1469598103934665603ull) {
  for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

uint64_t PlayAndHash(uint64_t seed) {
  Runtime runtime;
  runtime.random().Seed(seed);
  // The rewards store the device's date and time in the save: the run keeps to one fixed moment.
  runtime.SetClock(std::make_unique<ManualClock>(clock::TicksFromCivil(2026, 6, 1, 12)));
  runtime.screen().width = 1080;
  runtime.screen().height = 2340;
  EXPECT_TRUE(game::Boot(runtime, testing::SourcePath("data")).empty());
  std::vector<std::string> errors;
  script::ScriptRunner runner(runtime, script::Parse(SquareWalk(2), "play", errors), "play",
                              [&runtime] { return game::Player(runtime); });
  while (!runner.finished() && runner.BeforeFrame()) runtime.Tick(1.0 / 60.0);
  EXPECT_FALSE(runner.failed()) << runner.error();
  const LevelLoader& loader = runtime.scenes().loader();
  std::string state = loader.Dump(runtime.activeScene(), true).dump() + loader.Dump(runtime.survivors(), true).dump();
  std::string save;
  for (const auto& [key, value] : runtime.prefs().Values()) {
    save += key + "=" + std::visit([](const auto& v) { return Json(v).dump(); }, value) + ";";
  }
  return Fnv1a(save, Fnv1a(state));
}

TEST(DeterminismTest, TheSameSeedAndScriptGiveTheSameGame) {
  uint64_t first = PlayAndHash(7);
  EXPECT_EQ(PlayAndHash(7), first);
  // The committed hash of this run. It changes whenever the shipped level or the game's behaviour changes on
  // purpose: then check the new behaviour and put the new value here.
  constexpr uint64_t kGolden = 10562650677437717072ull;
  EXPECT_EQ(first, kGolden) << "new hash: " << first;
}

}  // namespace
}  // namespace gemshaft
