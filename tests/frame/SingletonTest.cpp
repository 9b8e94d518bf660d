// One registered instance per class and per running game: duplicates remove their own object, the first stays.
#include <gtest/gtest.h>

#include "frame/Singleton.h"

namespace gemshaft {
namespace {

class Manager : public Singleton<Manager> {};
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
    Runtime::ActivationBatch scene(runtime);
    GameObject& a = runtime.CreateGameObject("ManagerA");
    first = &a.AddComponent<Manager>();
    GameObject& b = runtime.CreateGameObject("ManagerB");
    b.AddComponent<Manager>();
    child = runtime.CreateGameObject("Child", &b.transform());
    firstObject = a;
    secondObject = b;
  }
  EXPECT_EQ(Manager::Instance(), first);
  Frame();
  EXPECT_TRUE(firstObject);
  EXPECT_FALSE(secondObject);
  EXPECT_FALSE(child);
  EXPECT_EQ(Manager::Instance(), first);
}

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
  other.MakeCurrent();
  EXPECT_EQ(Manager::Instance(), nullptr);

  GameObject& thereObject = other.CreateGameObject("There");
  Manager& there = thereObject.AddComponent<Manager>();
  Ref<GameObject> kept = thereObject;
  other.Tick(1.0 / 60.0);
  EXPECT_TRUE(kept);
  EXPECT_EQ(Manager::Instance(), &there);

  runtime.MakeCurrent();
  EXPECT_EQ(Manager::Instance(), &here);
}

}  // namespace
}  // namespace gemshaft
