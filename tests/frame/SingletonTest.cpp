// One registered instance per class and per running game: duplicates remove their own object, the first stays.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "frame/Singleton.h"
#include "platform/level/ComponentTypes.h"
#include "platform/scene/SceneManager.h"

namespace gemshaft {
namespace {

class Manager : public Singleton<Manager> {};

// A manager that lives across scene loads, as the sound and level managers do.
class KeptManager : public Singleton<KeptManager> {
 protected:
  void Awake() override {
    // The base Awake comes first because it settles which instance is registered. A duplicate then
    // fails the comparison and is not kept across loads, so it can go with its own object.
    Singleton<KeptManager>::Awake();
    if (Instance() == this) runtime().DontDestroyOnLoad(gameObject());
  }
};
class OtherManager : public Singleton<OtherManager> {};

class SingletonTest : public ::testing::Test {
 protected:
  void SetUp() override { runtime.MakeCurrent(); }
  void Frame() { runtime.Tick(1.0 / 60.0); }

  Runtime runtime;
};

TEST_F(SingletonTest, SecondInstanceInALoadedSceneDestroysItsOwnObjectAndTheFirstStaysRegistered) {
  Manager* first = nullptr;
  Ref<GameObject> firstObject, secondObject, child;
  {
    // Both objects are built inside one batch, as a scene load would do it, so the second manager
    // already has its child when the batch ends. The child must go along with its parent.
    Runtime::ActivationBatch scene(runtime);
    GameObject& a = runtime.CreateGameObject("ManagerA");
    first = &a.AddComponent<Manager>();
    GameObject& b = runtime.CreateGameObject("ManagerB");
    b.AddComponent<Manager>();
    child = runtime.CreateGameObject("Child", &b.transform());
    firstObject = a;
    secondObject = b;
  }
  // The first stays registered even before the frame in which the duplicate's object goes.
  EXPECT_EQ(Manager::Instance(), first);
  Frame();
  EXPECT_TRUE(firstObject);
  EXPECT_FALSE(secondObject);
  EXPECT_FALSE(child);
  EXPECT_EQ(Manager::Instance(), first);
}

// Two classes built on the same template must not share a slot, or the second manager would be
// taken for a duplicate and removed.
TEST_F(SingletonTest, EachClassHasItsOwnInstance) {
  GameObject& a = runtime.CreateGameObject("A");
  Manager& manager = a.AddComponent<Manager>();
  GameObject& b = runtime.CreateGameObject("B");
  OtherManager& other = b.AddComponent<OtherManager>();
  Frame();
  EXPECT_EQ(Manager::Instance(), &manager);
  EXPECT_EQ(OtherManager::Instance(), &other);
}

TEST_F(SingletonTest, DestroyedInstanceReadsAsNoneAndANewOneRegisters) {
  GameObject& a = runtime.CreateGameObject("A");
  a.AddComponent<Manager>();
  runtime.Destroy(a);
  // The destruction has taken effect after this frame. The slot must then read as empty, or the
  // replacement below would count as a duplicate and lose its object.
  Frame();
  EXPECT_EQ(Manager::Instance(), nullptr);

  GameObject& b = runtime.CreateGameObject("B");
  Manager& replacement = b.AddComponent<Manager>();
  Ref<GameObject> kept = b;
  Frame();
  EXPECT_TRUE(kept);
  EXPECT_EQ(Manager::Instance(), &replacement);
}

TEST_F(SingletonTest, TwoRunningGamesDoNotSeeEachOthersInstances) {
  Runtime other;
  Manager& here = runtime.CreateGameObject("Here").AddComponent<Manager>();
  // Instance() answers for whichever runtime is current, so switching runtimes changes the result
  // while both managers stay alive.
  other.MakeCurrent();
  EXPECT_EQ(Manager::Instance(), nullptr);

  GameObject& thereObject = other.CreateGameObject("There");
  Manager& there = thereObject.AddComponent<Manager>();
  Ref<GameObject> kept = thereObject;
  other.Tick(1.0 / 60.0);
  // Had the other game's manager been seen as the first, this object would have been removed
  // during the tick.
  EXPECT_TRUE(kept);
  EXPECT_EQ(Manager::Instance(), &there);

  runtime.MakeCurrent();
  EXPECT_EQ(Manager::Instance(), &here);
}

TEST_F(SingletonTest, SurvivorOfASceneLoadStaysAndTheNewScenesCopyRemovesItself) {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("gemshaft-singleton-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "scenes");
  const char* scene = R"({"objects": [{"name": "Kept", "components": [{"type": "KeptManager"}]}]})";
  // Each stream is a temporary that closes at the end of its statement, so the scene files are
  // complete before anything loads them. Both hold the same text, which makes the second load
  // bring a second "Kept".
  for (const char* name : {"first", "second"}) std::ofstream(dir / "scenes" / (std::string(name) + ".json")) << scene;
  runtime.scenes().loader().SetDataDirectory(dir.string());
  runtime.scenes().loader().components().Register<KeptManager>();
  runtime.scenes().SetBuildList({"scenes/first.json", "scenes/second.json"});

  runtime.scenes().LoadScene(0);
  Frame();
  KeptManager* kept = KeptManager::Instance();
  ASSERT_NE(kept, nullptr);
  Ref<KeptManager> keptRef(kept);
  runtime.scenes().LoadScene(1);
  Frame();
  // A further frame leaves time for both the load and the newcomer's removal before the copies are
  // counted.
  Frame();
  EXPECT_TRUE(keptRef);
  EXPECT_EQ(KeptManager::Instance(), kept);
  int copies = 0;
  // The kept object moved out of the active scene, while a leftover newcomer would sit in it, so
  // both root lists are searched.
  for (const Scene* s : {&runtime.activeScene(), &runtime.survivors()}) {
    for (Transform* root : s->roots) copies += root->gameObject().name() == "Kept" ? 1 : 0;
  }
  EXPECT_EQ(copies, 1);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace gemshaft
