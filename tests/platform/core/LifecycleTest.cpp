// The lifecycle order the game's timings rely on: initialisation of a built tree, copies, late activation,
// routines stopped by deactivation but not by disabling, deferred destruction and stale references.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/level/ComponentTypes.h"
#include "platform/prefs/PrefStore.h"

namespace gemshaft {
namespace {

std::vector<std::string>* gLog = nullptr;

class Probe : public Component {
 public:
  std::string label = "probe";
  static void Fields(auto& f) { FIELD(label); }

 protected:
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void Update() override { Log("Update"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }
  void OnApplicationPause(bool paused) override {
    Log(paused ? "Pause" : "Resume");
    runtime().prefs().SetInt(label, paused ? 1 : 0);
  }
  void OnApplicationQuit() override { Log("Quit"); }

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

TEST_F(LifecycleTest, ComponentAddedInABatchToAnOlderObjectInitialisesWhenTheBatchEnds) {
  GameObject& o = runtime.CreateGameObject("Old");
  {
    Runtime::ActivationBatch batch(runtime);
    o.AddComponent<Probe>().label = "late";
    EXPECT_TRUE(log.empty());
  }
  EXPECT_EQ(log, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
  Frame();
  EXPECT_EQ(log.back(), "late.Update");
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

TEST_F(LifecycleTest, DisabledComponentIsAwokenButEnabledAndStartedOnlyOnceSwitchedOn) {
  GameObject& o = runtime.CreateGameObject("O");
  Probe& probe = o.AddComponent<Probe>();
  probe.SetEnabled(false);
  o.SetActive(false);
  Probe& late = o.AddComponent<Probe>();
  late.label = "late";
  late.SetEnabled(false);
  o.SetActive(true);  // the disabled component still wakes on activation
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"probe.Awake", "probe.OnEnable", "probe.OnDisable", "late.Awake"}));
  log.clear();
  late.SetEnabled(true);
  EXPECT_EQ(log, std::vector<std::string>{"late.OnEnable"});
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"late.OnEnable", "late.Start", "late.Update"}));
}

// Creates a probed object from inside its Update, once.
class Spawner : public Component {
 protected:
  void Update() override {
    if (done_) return;
    done_ = true;
    Runtime::ActivationBatch batch(runtime());  // so the label is set before Awake logs it
    runtime().CreateGameObject("Spawned").AddComponent<Probe>().label = "spawned";
  }

 private:
  bool done_ = false;
};

TEST_F(LifecycleTest, ObjectMadeDuringTheUpdatesStartsAndUpdatesOnlyNextFrame) {
  runtime.CreateGameObject("S").AddComponent<Spawner>();
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"spawned.Awake", "spawned.OnEnable"}));
  log.clear();
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"spawned.Start", "spawned.Update"}));
}

// Switches other components on and off from its Update, once.
class Switcher : public Component {
 public:
  std::vector<Probe*> on, off;
  Ref<GameObject> destroy;

 protected:
  void Update() override {
    for (Probe* p : on) p->SetEnabled(true);
    for (Probe* p : off) p->SetEnabled(false);
    if (destroy) runtime().Destroy(*destroy);
    on.clear(), off.clear(), destroy = Ref<GameObject>();
  }
};

// Updates run in the order the components were made, whenever they were switched on, and one switched on or off
// during the updates is called this frame exactly when its turn is still to come.
TEST_F(LifecycleTest, UpdatesKeepTheOrderOfMakingThroughSwitchingDuringTheUpdates) {
  auto probe = [this](const char* label) -> Probe& {
    Probe& p = runtime.CreateGameObject(label).AddComponent<Probe>();
    p.label = label;
    return p;
  };
  Probe& gone = probe("gone");
  Probe& early = probe("early");
  Switcher& switcher = runtime.CreateGameObject("Switcher").AddComponent<Switcher>();
  Probe& late = probe("late");
  Probe& last = probe("last");
  Frame();
  early.SetEnabled(false);
  late.SetEnabled(false);
  log.clear();

  switcher.on = {&late, &early};  // switched on latest first
  switcher.off = {&gone, &last};
  switcher.destroy = Ref<GameObject>(gone.gameObject());  // after its turn, and freed while the frame's lists hold it
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"gone.Update", "late.OnEnable", "early.OnEnable", "gone.OnDisable",
                                           "last.OnDisable", "late.Update", "gone.OnDestroy"}));
  log.clear();
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"early.Update", "late.Update"}));
}

TEST_F(LifecycleTest, DelayedDestroyGoesAtTheEndOfTheFirstFrameItsTimeHasPassed) {
  struct Case {
    float delay;
    int frames;  // frames of 1/60 s run, from the ask between frames, until the object is gone
  } cases[] = {{0.0f, 1}, {1.0f / 60, 1}, {0.05f, 3}, {0.051f, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delay);
    Ref<GameObject> ref(runtime.CreateGameObject("Doomed"));
    Frame();
    runtime.Destroy(*ref, c.delay);
    int frames = 0;
    for (; frames < 10 && ref; ++frames) Frame();
    EXPECT_EQ(frames, c.frames);
  }
}

// Going to the background and quitting reach the enabled components of active objects at once, and what they
// write is committed then, as the system may end a backgrounded game before another frame.
TEST_F(LifecycleTest, PauseAndQuitReachEnabledComponentsOfActiveObjectsAndCommitTheSave) {
  runtime.CreateGameObject("A").AddComponent<Probe>().label = "a";
  runtime.CreateGameObject("Off").AddComponent<Probe>().label = "off";
  runtime.Find("Off")->SetActive(false);
  runtime.CreateGameObject("Disabled").AddComponent<Probe>().label = "disabled";
  runtime.Find("Disabled")->GetComponent<Probe>()->SetEnabled(false);
  Frame();
  log.clear();
  runtime.ApplicationPause(true);
  EXPECT_FALSE(runtime.prefs().HasPendingChanges());
  EXPECT_EQ(runtime.prefs().GetInt("a"), 1);
  runtime.ApplicationPause(false);
  runtime.ApplicationQuit();
  EXPECT_EQ(log, (std::vector<std::string>{"a.Pause", "a.Resume", "a.Quit"}));
}

TEST_F(LifecycleTest, KeepingAChildAcrossLoadsKeepsItsWholeTree) {
  GameObject& root = runtime.CreateGameObject("Root");
  GameObject& child = runtime.CreateGameObject("Child", &root.transform());
  runtime.CreateGameObject("Sibling", &root.transform());
  GameObject& stays = runtime.CreateGameObject("Stays");
  runtime.DontDestroyOnLoad(child);
  EXPECT_EQ(child.transform().parent(), &root.transform());
  EXPECT_EQ(runtime.survivors().roots, std::vector<Transform*>{&root.transform()});
  EXPECT_EQ(runtime.activeScene().roots, std::vector<Transform*>{&stays.transform()});
  EXPECT_EQ(runtime.Find("Root/Sibling")->transform().parent(), &root.transform());

  // Leaving the kept tree puts a root back into the scene that will be replaced; moving it under a kept object,
  // children and all, keeps it again.
  child.transform().SetParent(&stays.transform());
  GameObject& grandchild = runtime.CreateGameObject("Grandchild", &child.transform());
  child.transform().SetParent(&root.transform());
  grandchild.transform().SetParent(nullptr);
  EXPECT_EQ(runtime.survivors().roots, (std::vector<Transform*>{&root.transform(), &grandchild.transform()}));

  root.transform().SetParent(&stays.transform());
  root.transform().SetParent(nullptr);
  EXPECT_EQ(runtime.activeScene().roots, (std::vector<Transform*>{&stays.transform(), &root.transform()}));
  runtime.DontDestroyOnLoad(root);
  EXPECT_EQ(runtime.survivors().roots, (std::vector<Transform*>{&grandchild.transform(), &root.transform()}));
}

}  // namespace
}  // namespace gemshaft
