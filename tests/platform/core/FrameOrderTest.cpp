// The order of one frame as the game's timings see it: starts before the fixed steps, fixed-step waits inside them,
// delayed calls and frame waits after the updates, tweens after those, late updates and the render slot, end-of-frame
// waits, destroys, and last the save committing what the frame (its destroys included) wrote.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/level/ComponentTypes.h"
#include "platform/prefs/PrefStore.h"
#include "platform/tween/Tweens.h"

namespace gemshaft {
namespace {

std::vector<std::string>* gLog = nullptr;

void Log(const std::string& entry) {
  if (gLog != nullptr) gLog->push_back(entry);
}

// Stands in for the durable save: every batch it is handed is one commit.
class CommitLoggingStore final : public PrefStore {
 protected:
  bool Persist(const std::vector<Change>& changes) override {
    Log("commit " + changes.front().key);
    return true;
  }
};

class Victim : public Component {
 protected:
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override {
    Log("OnDestroy");
    runtime().prefs().SetInt("SavedOnDestroy", 1);
  }
};

class Phases : public Component {
 public:
  Ref<GameObject> victim;
  void Call() { Log("invoke"); }

 protected:
  void Start() override {
    Log("Start");
    StartCoroutine(Wait(NextFixedStep{}, "fixed wait"));
    StartCoroutine(Wait(NextFrame{}, "next frame"));
    StartCoroutine(Wait(WaitForSeconds{0}, "0 s"));
    StartCoroutine(Wait(EndOfFrame{}, "end of frame"));
    Invoke(&Phases::Call, 0);
    runtime().tweens().To(
        *this, [] { return 0.0f; }, [](float) { Log("tween"); }, 1, 1);
  }
  void FixedUpdate() override { Log("FixedUpdate"); }
  void Update() override {
    Log("Update");
    if (victim) runtime().Destroy(*victim);
  }
  void LateUpdate() override { Log("LateUpdate"); }

 private:
  template <class Awaitable>
  Routine Wait(Awaitable wait, const char* label) {
    co_await wait;
    Log(label);
  }
};

TEST(FrameOrderTest, EachPhaseRunsInItsPlaceAndTheSaveCommitsLast) {
  std::vector<std::string> log;
  gLog = &log;
  {
    Runtime runtime;
    runtime.SetPrefs(std::make_unique<CommitLoggingStore>());
    runtime.SetRenderHook([] { Log("render"); });
    Phases& phases = runtime.CreateGameObject("Phases").AddComponent<Phases>();
    GameObject& victim = runtime.CreateGameObject("Victim");
    victim.AddComponent<Victim>();
    phases.victim = victim;

    runtime.Tick(0.02);  // exactly one fixed step
    EXPECT_EQ(log,
              (std::vector<std::string>{"Start", "FixedUpdate", "fixed wait", "Update", "tween", "LateUpdate", "render",
                                        "end of frame", "OnDisable", "OnDestroy", "commit SavedOnDestroy"}));
    log.clear();
    runtime.Tick(0.02);
    EXPECT_EQ(log, (std::vector<std::string>{"FixedUpdate", "Update", "invoke", "next frame", "0 s", "tween",
                                             "LateUpdate", "render"}));
  }
  gLog = nullptr;
}

}  // namespace
}  // namespace gemshaft
