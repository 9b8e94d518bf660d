// The lifecycle order the game's timings rely on: initialisation of a built tree, copies, late activation,
// routines stopped by deactivation but not by disabling, deferred destruction and stale references.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Runtime.h"

namespace gemshaft {
namespace {

std::vector<std::string>* gLog = nullptr;

class Probe : public Component {
 public:
  std::string label = "probe";
  static void Fields(auto& f) { f("label", &Probe::label); }

 protected:
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void Update() override { Log("Update"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }

 private:
  void Log(const char* hook) {
    if (gLog != nullptr) gLog->push_back(label + "." + hook);
  }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { gLog = &log; }
  void TearDown() override { gLog = nullptr; }
  void Frame() { runtime.Tick(1.0 / 60.0); }

  std::vector<std::string> log;
  Runtime runtime;
};

TEST_F(LifecycleTest, BuiltTreeInitialisesEverythingBeforeAnyStartAndStartsBeforeAnyUpdate) {
  {
    Runtime::ActivationBatch batch(runtime);
    GameObject& a = runtime.CreateGameObject("A");
    a.AddComponent<Probe>().label = "a";
    GameObject& b = runtime.CreateGameObject("B", &a.transform());
    b.AddComponent<Probe>().label = "b";
    EXPECT_TRUE(log.empty());
  }
  EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  log.clear();
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update"}));
}

TEST_F(LifecycleTest, CopyOfActiveTemplateInitialisesInsideTheCallAndStartsNextFrame) {
  GameObject& tmpl = runtime.CreateGameObject("T");
  tmpl.AddComponent<Probe>().label = "t";
  Frame();
  log.clear();
  GameObject& copy = runtime.Instantiate(tmpl);
  EXPECT_EQ(copy.name(), "T(Clone)");
  EXPECT_EQ(copy.GetComponent<Probe>()->label, "t");  // level-data field copied
  EXPECT_EQ(log, (std::vector<std::string>{"t.Awake", "t.OnEnable"}));
  log.clear();
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"t.Start", "t.Update", "t.Update"}));
}

TEST_F(LifecycleTest, CopyPlacedInsideTheOriginalCopiesTheOriginalOnly) {
  GameObject& tmpl = runtime.CreateGameObject("T");
  GameObject& child = runtime.CreateGameObject("C", &tmpl.transform());
  GameObject& copy = runtime.Instantiate(tmpl, &child.transform());
  EXPECT_EQ(copy.transform().parent(), &child.transform());
  EXPECT_EQ(copy.transform().childCount(), 1);
  EXPECT_EQ(copy.transform().GetChild(0)->childCount(), 0);
  EXPECT_EQ(runtime.ObjectCount(), 4u);
}

TEST_F(LifecycleTest, InactiveObjectGetsNothingUntilActivated) {
  GameObject& o = runtime.CreateGameObject("O");
  o.SetActive(false);
  o.AddComponent<Probe>();
  Frame();
  EXPECT_TRUE(log.empty());
  o.SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"probe.Awake", "probe.OnEnable"}));
  o.SetActive(false);
  o.SetActive(true);
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"probe.Awake", "probe.OnEnable", "probe.OnDisable", "probe.OnEnable",
                                           "probe.Start", "probe.Update"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameAndRefsGoNull) {
  GameObject& o = runtime.CreateGameObject("O");
  GameObject& child = runtime.CreateGameObject("C", &o.transform());
  Ref<GameObject> ref(o);
  Ref<Probe> probe(child.AddComponent<Probe>());
  Frame();
  log.clear();
  runtime.Destroy(o);
  EXPECT_TRUE(ref);
  Frame();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(probe);
  EXPECT_EQ(log, (std::vector<std::string>{"probe.Update", "probe.OnDisable", "probe.OnDestroy"}));
}

}  // namespace
}  // namespace gemshaft
