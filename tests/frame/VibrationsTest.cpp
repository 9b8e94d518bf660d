// Every haptic goes through the vibration setting and the computer-actor rule; the presets have their shapes.
#include <gtest/gtest.h>

#include "frame/FrameFixture.h"
#include "frame/HapticManager.h"
#include "frame/Key.h"
#include "frame/Vibrations.h"
#include "platform/haptics/Haptics.h"
#include "platform/level/ComponentTypes.h"
#include "platform/prefs/PrefStore.h"
#include "platform/scene/SceneManager.h"

namespace gemshaft::testing {
namespace {

// Checks the haptic calls in two halves that share one table: which preset a call requests and
// when it may, and what envelope each preset number stands for once a HapticManager exists. The
// first test drives every table entry through the stored setting and the actor flag, the second
// looks the same numbers up in the runtime. The last one loads a scene and checks that the manager
// is still there.
struct Operation {
  void (*play)(bool);
  int preset;
};

const Operation kOperations[] = {
    {Vibrations::Selection, 0},   {Vibrations::Succes, 1}, {Vibrations::Warning, 2}, {Vibrations::Failure, 3},
    {Vibrations::Light, 4},       {Vibrations::Medium, 5}, {Vibrations::Heavy, 6},   {Vibrations::Rigid, 7},
    {Vibrations::Soft, 8},        {Vibrations::Stack, 9},  {Vibrations::Buy, 10},    {Vibrations::GetMoney, 11},
    {Vibrations::SpendMoney, 12},
};

class VibrationsTest : public FrameTest {};

TEST_F(VibrationsTest, EachOperationPlaysItsPresetOnlyWithVibrationOnAndNotForTheComputer) {
  for (const Operation& op : kOperations) {
    SCOPED_TRACE("preset " + std::to_string(op.preset));
    // The recorder is shared by all passes of the loop, so the previous operation's request must
    // go first.
    haptics->requests.clear();
    runtime.prefs().DeleteKey(Key::isVibrationOpen);
    op.play(false);  // absent reads as off
    runtime.prefs().SetInt(Key::isVibrationOpen, 0);
    op.play(false);
    runtime.prefs().SetInt(Key::isVibrationOpen, 1);
    op.play(true);
    EXPECT_TRUE(haptics->requests.empty());
    op.play(false);  // switched on: the next call plays
    runtime.prefs().SetInt(Key::isVibrationOpen, 0);
    op.play(true);
    // Comparing the whole list also proves that the last call, for the computer with the setting
    // off, added nothing.
    EXPECT_EQ(Presets(), std::vector<int>{op.preset});
  }
}

TEST_F(VibrationsTest, TheHapticManagerShapesEveryPresetAndTheGamesOwnAsDesigned) {
  runtime.CreateGameObject("HapticManager").AddComponent<HapticManager>();
  for (const Operation& op : kOperations) {
    const HapticEnvelope* envelope = runtime.haptics().Preset(op.preset);
    // Stops the test on a missing preset; the loop over 9 to 12 below dereferences without a check
    // and relies on this.
    ASSERT_NE(envelope, nullptr) << "preset " << op.preset;
    EXPECT_EQ(envelope->Problem(), "") << "preset " << op.preset;
  }
  struct Own {
    int preset;
    // Parallel lists: preset 10 has amplitude 0.157 at 0.04, 0 at 0.08 and 0.75 at 0.2.
    std::vector<float> times, amplitudes;
  };
  const Own own[] = {{9, {0, 0.06f}, {1, 1}},
                     {10, {0, 0.04f, 0.08f, 0.2f}, {0, 0.157f, 0, 0.75f}},
                     {11, {0, 0.1f}, {0, 0.25f}},
                     {12, {0, 0.1f}, {0.25f, 0}}};
  for (const Own& o : own) {
    EXPECT_EQ(runtime.haptics().Preset(o.preset)->times, o.times) << "preset " << o.preset;
    EXPECT_EQ(runtime.haptics().Preset(o.preset)->amplitudes, o.amplitudes) << "preset " << o.preset;
  }
}

TEST_F(VibrationsTest, TheHapticManagerSurvivesSceneLoads) {
  GameObject& manager = runtime.CreateGameObject("HapticManager");
  manager.AddComponent<HapticManager>();
  EXPECT_EQ(manager.transform().root().gameObject().name(), "HapticManager");
  runtime.scenes().SetBuildList({"scenes/level1.json"});
  runtime.scenes().LoadScene(0);
  Frame();
  EXPECT_NE(runtime.FindByName("HapticManager"), nullptr);
  // Shows that the scene really loaded; without it the manager's survival would prove nothing.
  EXPECT_NE(runtime.FindByName("Level1"), nullptr);
}

}  // namespace
}  // namespace gemshaft::testing
