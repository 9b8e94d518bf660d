// Switching scenes: a load replaces the scene at the end of the frame (old objects destroyed before new ones
// initialise), a non-blocking load shows growing progress and keeps the old scene until it is done, survivors
// stay, and bad level data keeps the old scene and says why.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/level/ComponentTypes.h"
#include "platform/level/LevelFixture.h"
#include "platform/prefs/PrefStore.h"
#include "platform/scene/SceneManager.h"

namespace gemshaft::testing {
namespace {

// Writes to the save as it wakes, as a level's components do when they first start.
class Saver : public Component {
 protected:
  void Awake() override { runtime().prefs().SetInt("Saved", 1); }
  void OnApplicationQuit() override { runtime().prefs().SetInt("Quit", 1); }
};

// Level data it cannot work with, found as it wakes.
class Refuser : public Component {
 protected:
  // The load error puts the component's type and object name in front of this text, giving
  // "Refuser 'Gate': key must name the gate's key".
  void Awake() override { RefuseLevel("key must name the gate's key"); }
};

// The keys that reached the backend.
class KeptStore final : public PrefStore {
 public:
  std::vector<std::string> kept;

 protected:
  // Records keys in the order they arrive, without their values and without removing repeats, so a
  // key saved twice would show up twice. Returning true reports the save as successful.
  bool Persist(const std::vector<Change>& changes) override {
    for (const Change& change : changes) kept.push_back(change.key);
    return true;
  }
};

class SceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareLevelRuntime(runtime);
    // Tests load by position in this list: 0 is boot, 1 is level and 2 is the file with bad data.
    runtime.scenes().SetBuildList({"scenes/boot.json", "scenes/level.json", "scenes/broken.json"});
    // The hook log is not a member of the fixture, so it is emptied here to keep entries from
    // before the test out of its comparisons.
    HookLog().clear();
  }
  void Frame() { runtime.Tick(1.0 / 60.0); }

  Runtime runtime;
};

TEST_F(SceneManagerTest, LoadReplacesTheSceneAtTheEndOfTheFrameOldGoingFirst) {
  EXPECT_EQ(runtime.scenes().sceneCount(), 3);
  // Before the first load there is no active scene, shown as -1.
  EXPECT_EQ(runtime.scenes().activeSceneIndex(), -1);
  auto boot = runtime.scenes().LoadScene(0);
  EXPECT_FALSE(boot->isDone());
  Frame();
  ASSERT_TRUE(boot->isDone());
  EXPECT_FALSE(boot->failed());
  EXPECT_EQ(runtime.scenes().activeSceneIndex(), 0);
  EXPECT_EQ(runtime.activeScene().name, "boot");
  ASSERT_NE(runtime.Find("Boot"), nullptr);

  // Removes what boot logged while starting, leaving just the hooks of the switch to compare.
  HookLog().clear();
  runtime.scenes().LoadScene(1);
  EXPECT_NE(runtime.Find("Boot"), nullptr);  // not before the end of the frame
  Frame();
  EXPECT_EQ(runtime.Find("Boot"), nullptr);
  EXPECT_NE(runtime.Find("Workshop/Machine"), nullptr);
  EXPECT_EQ(runtime.scenes().activeSceneIndex(), 1);
  // Marker 10 belongs to boot and 20 to the new level, so this order proves that the old objects
  // are gone before the new ones wake.
  EXPECT_EQ(HookLog(), (std::vector<std::string>{"Marker 10 OnDestroy", "Marker 20 Awake"}));
}

TEST_F(SceneManagerTest, NonBlockingLoadReportsGrowingProgressAndSurvivorsStay) {
  runtime.scenes().LoadScene(0);
  Frame();
  GameObject& keeper = runtime.CreateGameObject("Keeper");
  keeper.AddComponent<Marker>().id = 99;
  runtime.DontDestroyOnLoad(keeper);

  auto load = runtime.scenes().LoadSceneAsync(1);
  // The first sample is taken before any frame runs, so the first frame's progress is checked
  // against the start of the load as well.
  std::vector<float> progress{load->progress()};
  for (int frame = 0; frame < 10 && !load->isDone(); ++frame) {
    EXPECT_NE(runtime.Find("Boot"), nullptr);  // the old scene plays on while the new one loads
    Frame();
    progress.push_back(load->progress());
  }
  ASSERT_TRUE(load->isDone());
  EXPECT_FALSE(load->failed());
  // More than two samples means that the load took at least two frames.
  EXPECT_GT(progress.size(), 2u);  // spread over frames
  // Strictly greater: a frame in which the load makes no progress fails the test, not just one in
  // which it goes backwards.
  for (size_t i = 1; i < progress.size(); ++i) EXPECT_GT(progress[i], progress[i - 1]);
  EXPECT_EQ(progress.back(), 1.0f);
  EXPECT_EQ(runtime.Find("Boot"), nullptr);
  EXPECT_NE(runtime.Find("Workshop"), nullptr);
  // Compares addresses, so the survivor must be the very same object and not one made again by the
  // load.
  EXPECT_EQ(runtime.Find("Keeper"), &keeper);
  EXPECT_EQ(keeper.GetComponent<Marker>()->id, 99);
}

TEST_F(SceneManagerTest, BadSceneKeepsTheOldOneAndSaysWhy) {
  // Puts boot in place first, so that each failing load has an old scene to keep.
  runtime.scenes().LoadScene(0);
  Frame();
  const std::string broken = FixtureDirectory() + "/scenes/broken.json";
  struct Case {
    int index;
    bool async;
    std::string error;
  };
  // The same broken file must give the same message by either way of loading: file, path to the
  // component, its type, the field and the value found. Index 5 lies outside the list of three, so
  // its message names no file.
  for (const Case& c : {Case{2, false,
                             broken + ": /objects/0/components/0 (Marker).id: must be a whole number from "
                                      "-2147483648 to 2147483647, got \"twenty\""},
                        Case{2, true,
                             broken + ": /objects/0/components/0 (Marker).id: must be a whole number from "
                                      "-2147483648 to 2147483647, got \"twenty\""},
                        Case{5, false, "no scene at build index 5 (the build has 3)"}}) {
    auto load = c.async ? runtime.scenes().LoadSceneAsync(c.index) : runtime.scenes().LoadScene(c.index);
    for (int frame = 0; frame < 5; ++frame) Frame();
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(load->errors(), std::vector<std::string>{c.error});
    // All cases run on one runtime, so finding a single error here shows that a new load replaces
    // the errors of the last one instead of adding to them.
    EXPECT_EQ(runtime.scenes().loadErrors(), std::vector<std::string>{c.error});
    EXPECT_NE(runtime.Find("Boot"), nullptr);
    EXPECT_EQ(runtime.scenes().activeSceneIndex(), 0);
  }
}

TEST_F(SceneManagerTest, AComponentRefusingTheLevelAsItStartsFailsTheLoadAndNothingOfThatStartIsSaved) {
  // Both types are registered before refused.json is loaded, since the loader finds a component's
  // type through this registry.
  runtime.scenes().loader().components().Register<Saver>();
  runtime.scenes().loader().components().Register<Refuser>();
  runtime.scenes().SetBuildList({"scenes/boot.json", "scenes/refused.json"});
  auto store = std::make_unique<KeptStore>();
  // Taken before the move below, which leaves store null; the object itself lives on in the
  // runtime and can still be inspected.
  KeptStore& save = *store;
  runtime.SetPrefs(std::move(store));
  runtime.scenes().LoadScene(0);
  // An ordinary write that does get saved, proving that the store works before the refusal is
  // tried.
  runtime.prefs().SetInt("Before", 1);
  Frame();
  ASSERT_EQ(save.kept, std::vector<std::string>{"Before"});

  auto load = runtime.scenes().LoadSceneAsync(1);
  for (int frame = 0; frame < 5; ++frame) Frame();
  const std::vector<std::string> refusal{"Refuser 'Gate': key must name the gate's key"};
  EXPECT_TRUE(load->isDone());
  EXPECT_EQ(load->errors(), refusal);
  EXPECT_EQ(runtime.scenes().loadErrors(), refusal);
  EXPECT_TRUE(runtime.scenes().refused());
  // The quit, followed by an explicit Commit, gives pending writes their chance to reach Persist,
  // so an unchanged list means they were held back and not merely waiting.
  runtime.ApplicationQuit();
  runtime.prefs().Commit();
  EXPECT_EQ(save.kept, std::vector<std::string>{"Before"}) << "neither the start nor the quit was saved";
}

TEST_F(SceneManagerTest, ALaterLoadReplacesOneNotYetFinished) {
  auto first = runtime.scenes().LoadSceneAsync(1);
  Frame();
  auto second = runtime.scenes().LoadScene(0);
  // Checked with no frame in between: asking for the second load ends the first at once, as done
  // and failed.
  EXPECT_TRUE(first->isDone());
  EXPECT_TRUE(first->failed());
  Frame();
  EXPECT_TRUE(second->isDone());
  EXPECT_FALSE(second->failed());
  EXPECT_NE(runtime.Find("Boot"), nullptr);
  // The abandoned load must not bring in its objects later, over the scene that replaced it.
  EXPECT_EQ(runtime.Find("Workshop"), nullptr);
}

}  // namespace
}  // namespace gemshaft::testing
