// Boot screen to level scene, and the choice of the level scene from the stored counter.
#include <gtest/gtest.h>

#include "frame/FrameFixture.h"
#include "frame/Key.h"
#include "frame/UIManager.h"
#include "platform/input/Input.h"
#include "platform/level/ComponentTypes.h"
#include "platform/prefs/PrefStore.h"
#include "platform/scene/SceneManager.h"

namespace gemshaft::testing {
namespace {

class LevelFlowTest : public FrameTest {};

// Marks a case that writes no "Level" entry at all, which differs from a stored 0. It lies outside
// the stored values of the table, whose lowest is -5.
constexpr int kAbsent = -1000;

struct Choice {
  int scenes;       // in the build, the boot scene included
  int stored;       // "Level" before the load
  int scene;        // the build index loaded
  int storedAfter;  // "Level" afterwards
};

// The counter wraps over the scenes after the boot scene. With 4 scenes there are 3 levels, so a
// stored 7 gives (7 - 1) % 3 + 1 = scene 1, and 5 gives scene 2. A missing counter or one below 1
// is stored back as 1, while a larger one keeps its value, so it goes on counting past the last
// scene.
TEST_F(LevelFlowTest, LoadLevelChoosesTheSceneFromTheCounterAndNeverTheBootScene) {
  const Choice cases[] = {
      {4, kAbsent, 1, 1}, {4, 0, 1, 1}, {4, 1, 1, 1}, {4, 2, 2, 2}, {4, 3, 3, 3},
      {4, 4, 1, 4},       {4, 5, 2, 5}, {4, 6, 3, 6}, {4, 7, 1, 7}, {4, -5, 1, 1},
      {2, kAbsent, 1, 1}, {2, 1, 1, 1}, {2, 2, 1, 2}, {2, 3, 1, 3}, {2, 8, 1, 8},
  };
  const std::vector<std::string> build = {"scenes/boot.json", "scenes/level1.json", "scenes/level2.json",
                                          "scenes/level3.json"};
  for (const Choice& c : cases) {
    SCOPED_TRACE("N = " + std::to_string(c.scenes) + ", Level = " + std::to_string(c.stored));
    // A fresh game per case keeps the stored counter and the level manager of one case from
    // reaching the next.
    Runtime game;
    game.MakeCurrent();
    game.scenes().loader().SetDataDirectory(runtime.scenes().loader().dataDirectory());
    game.scenes().SetBuildList({build.begin(), build.begin() + c.scenes});
    if (c.stored != kAbsent) game.prefs().SetInt(Key::Level, c.stored);
    GameObject& holder = game.CreateGameObject("LevelManager");
    LevelManager& manager = holder.AddComponent<LevelManager>();
    manager.LoadSameLevel();
    for (int i = 0; i < 54; ++i) game.Tick(1.0 / 60.0);  // 0.9 s: still waiting
    EXPECT_EQ(game.scenes().activeSceneIndex(), -1);
    // These 12 frames bring the total to 1.1 s, so the load must fall between 0.9 s and 1.1 s
    // after the request.
    for (int i = 0; i < 12; ++i) game.Tick(1.0 / 60.0);
    EXPECT_EQ(game.scenes().activeSceneIndex(), c.scene);
    EXPECT_EQ(manager.level, c.scene);
    EXPECT_EQ(game.prefs().GetInt(Key::Level), c.storedAfter);
    EXPECT_NE(game.FindByName("Level" + std::to_string(c.scene)), nullptr);
    // The fixture's runtime becomes current again before this case's game goes out of scope.
    runtime.MakeCurrent();
  }
}

TEST_F(LevelFlowTest, LoadNextLevelCountsUpThenLoads) {
  runtime.scenes().SetBuildList({"scenes/boot.json", "scenes/level1.json", "scenes/level2.json"});
  runtime.prefs().SetInt(Key::Level, 1);
  LevelManager& manager = runtime.CreateGameObject("LevelManager").AddComponent<LevelManager>();
  // The counter goes from 1 to 2 and is saved before the scene is chosen, so scene 2 loads and not
  // scene 1 again.
  manager.LoadNextLevel();
  Frames(1.1);
  EXPECT_EQ(runtime.prefs().GetInt(Key::Level), 2);
  EXPECT_EQ(runtime.scenes().activeSceneIndex(), 2);
}

TEST_F(LevelFlowTest, ABuildWithoutALevelSceneLoadsNothing) {
  // With the boot scene alone there are no levels to wrap the counter over, so the request must
  // end quietly: no scene becomes active and no load error is recorded.
  runtime.scenes().SetBuildList({"scenes/boot.json"});
  LevelManager& manager = runtime.CreateGameObject("LevelManager").AddComponent<LevelManager>();
  manager.LoadSameLevel();
  Frames(1.5);
  EXPECT_EQ(runtime.scenes().activeSceneIndex(), -1);
  EXPECT_TRUE(runtime.scenes().loadErrors().empty());
}

TEST_F(LevelFlowTest, BootBarFillsHalfOverTheTimeoutThenNeverDropsBelowHalfAndTheLevelTakesOver) {
  runtime.scenes().SetBuildList({"scenes/boot.json", "scenes/menu.json"});
  runtime.scenes().LoadScene(0);
  Frame();
  // The bar goes away with the boot scene, so it is held by a Ref that turns false then; the loop
  // below ends on that.
  Ref<Image> bar = runtime.Find("BootCanvas/Bar")->GetComponent<Image>();
  ASSERT_TRUE(bar);

  std::vector<float> fills;
  double halfAt = -1;
  while (bar && runtime.time().time < 8.0) {
    Frame();
    if (!bar) break;
    fills.push_back(bar->fillAmount);
    // The comparison is exact on purpose: the fill has to land on 0.5 itself, not step over it.
    // The moment is taken in unscaled time and may be off by one and a half frames.
    if (halfAt < 0 && bar->fillAmount == 0.5f) halfAt = runtime.time().unscaledTime;
  }
  ASSERT_GT(halfAt, 0.0) << "the bar never read exactly 0.5";
  EXPECT_NEAR(halfAt, 5.0, 1.5 / 60.0);
  bool reachedHalf = false;
  for (size_t i = 0; i < fills.size(); ++i) {
    if (i > 0) {
      EXPECT_GE(fills[i], fills[i - 1]) << "frame " << i;
    }
    if (reachedHalf) {
      EXPECT_GE(fills[i], 0.5f) << "frame " << i;
    }
    reachedHalf |= fills[i] == 0.5f;
    EXPECT_LE(fills[i], 1.0f);
  }
  Frames(0.5);
  EXPECT_EQ(runtime.scenes().activeSceneIndex(), 1);
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"main-menu-loaded", "gameplay-started"}));
  EXPECT_EQ(runtime.FindByName("Boot"), nullptr) << "the boot routine's object outlived its hand-over";
  EXPECT_NE(runtime.FindByName("LevelManager"), nullptr);
  EXPECT_EQ(runtime.time().targetFrameRate, 60);
  EXPECT_FALSE(runtime.input().multiTouchEnabled);
}

TEST_F(LevelFlowTest, EveryContinueAddsOneLevelHoweverOftenTheLevelSceneWasReloaded) {
  // Each load of the level scene brings its own level manager; the one kept from the first load stays in charge
  // and the newcomer removes itself, so a tap never counts twice and the menu is reported loaded once.
  runtime.scenes().SetBuildList({"scenes/boot.json", "scenes/menu.json"});
  runtime.prefs().SetInt(Key::Level, 1);
  runtime.scenes().LoadScene(1);
  Frames(0.1);
  for (int tap = 1; tap <= 4; ++tap) {
    // Both levels and menu share one scene here, so the counter climbs from 1 to 5 while the
    // active index stays 1. Two listening managers would add 2 per tap. The 1.2 s outlast the
    // manager's wait before it loads.
    UIManager::OnLoadNextLevel().Invoke();
    Frames(1.2);
    EXPECT_EQ(runtime.prefs().GetInt(Key::Level), 1 + tap) << "after tap " << tap;
    EXPECT_EQ(runtime.scenes().activeSceneIndex(), 1);
  }
  EXPECT_EQ(EventNames(), std::vector<std::string>{"main-menu-loaded"});
}

TEST_F(LevelFlowTest, ABrokenLevelSceneIsNotReportedAsAStartedGame) {
  runtime.scenes().SetBuildList({"scenes/boot.json", "scenes/missing.json"});
  runtime.scenes().LoadScene(0);
  // Seven seconds go past the five-second half fill, so the load has been tried; the recorded
  // error proves that the missing events are not just an early look.
  Frames(7.0);
  EXPECT_TRUE(analytics->events.empty());
  EXPECT_FALSE(runtime.scenes().loadErrors().empty());
}

}  // namespace
}  // namespace gemshaft::testing
