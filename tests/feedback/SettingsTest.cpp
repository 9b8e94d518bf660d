// The settings panel: flags created as on, each switch taking effect at once and persisting, a second tap ignored
// while a switch moves, the joystick row hidden without a joystick, and no sound manager no crash.
#include <gtest/gtest.h>

#include "feedback/Settings.h"
#include "feedback/SoundManager.h"
#include "frame/Key.h"
#include "frame/Vibrations.h"
#include "platform/audio/Audio.h"
#include "platform/haptics/Haptics.h"
#include "platform/haptics/RecordingHaptics.h"
#include "platform/input/Input.h"
#include "platform/level/ComponentTypes.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"

namespace gemshaft {
namespace {

// Runs the settings panel against a private Runtime whose haptics backend records requests instead
// of vibrating. A test may add a sound manager, then builds a small canvas on which the Settings
// component finds its own sliders and buttons, since the fixture sets nothing but the joystick
// reference. Switches are flipped through Settings or through a button's click event, and the
// outcome is read back from the saved flags, the playing sounds, the recorded haptics and the
// slider values. Tests that expect music at start call AddSoundManager before Build, because
// Settings reads its flags and acts on them while Build runs.
class SettingsTest : public ::testing::Test {
 protected:
  SettingsTest() {
    runtime.MakeCurrent();
    // The runtime takes ownership of the backend, so the plain pointer is taken before the move
    // and stays usable while that backend is installed.
    auto felt = std::make_unique<RecordingHaptics>();
    haptics = felt.get();
    runtime.haptics().SetBackend(std::move(felt));
  }

  // The sound manager with a music clip, as the level lays it out.
  void AddSoundManager() {
    runtime.audio().AddClip({"Music", 2.0f, {}, 0, {}});
    GameObject& object = runtime.CreateGameObject("SoundManager");
    // The object stays inactive until the catalogue and the music source are wired, so the manager
    // does not start half set up.
    object.SetActive(false);
    Sounds& sounds = object.AddComponent<Sounds>();
    sounds.backgroundMusic = {{"Music", runtime.audio().FindClip("Music")}, 0.4f};
    SoundManager& manager = object.AddComponent<SoundManager>();
    AudioSource& music = runtime.CreateGameObject("Music", &object.transform()).AddComponent<AudioSource>();
    // MusicPlaying counts any sound, so the source must not start by itself; what is heard then
    // comes from the code under test.
    music.playOnAwake = false;
    manager.musicSource = music;
    object.SetActive(true);
  }

  // Canvas / Holder / {SettingsButton, Settings / {Joystick, Music, SoundEffects, Vibration} / Button / Slider}.
  Settings& Build(bool withJoystick) {
    GameObject& canvas = runtime.CreateGameObject("Canvas");
    // Six siblings put Holder at index 6, the last place. Moving it to 4 leaves two siblings drawn
    // after it, so the move to the top on opening and the return to 4 on closing both show up as a
    // changed index.
    for (int i = 0; i < 6; ++i) runtime.CreateGameObject("Other", &canvas.transform());
    holder = &runtime.CreateGameObject("Holder", &canvas.transform());
    holder->transform().SetSiblingIndex(4);
    GameObject& joystick = runtime.CreateGameObject("Joystick");
    joystickGroup = &joystick.AddComponent<CanvasGroup>();
    GameObject& button = runtime.CreateGameObject("SettingsButton", &holder->transform());
    // Settings goes on an inactive button and gets its joystick before activation, because it sets
    // up its flags, sliders and rows as soon as the object becomes active.
    button.SetActive(false);
    button.AddComponent<Button>();
    GameObject& panel = runtime.CreateGameObject("Settings", &holder->transform());
    // Settings is not handed these rows, so their names and the Button / Slider nesting are part
    // of the contract; RowButton walks the same path.
    for (const char* row : {"Joystick", "Music", "SoundEffects", "Vibration"}) {
      GameObject& r = runtime.CreateGameObject(row, &panel.transform());
      GameObject& b = runtime.CreateGameObject("Button", &r.transform());
      b.AddComponent<Button>();
      runtime.CreateGameObject("Slider", &b.transform()).AddComponent<Slider>();
    }
    panel.SetActive(false);
    Settings& settings = button.AddComponent<Settings>();
    // The joystick object exists either way. Without this reference Settings treats the level as
    // having none and hides the row.
    if (withJoystick) settings.joystickCanvas = *joystickGroup;
    button.SetActive(true);
    return settings;
  }

  // Needs Build first and one of the four row names, as neither the lookup nor the component is
  // checked for null. It works while the panel is still hidden.
  Button& RowButton(const char* row) {
    return *runtime.Find(std::string("Canvas/Holder/Settings/") + row + "/Button")->GetComponent<Button>();
  }
  // Any playing sound counts as music, which holds because the fixture adds no other clip.
  bool MusicPlaying() { return !runtime.audio().playing().empty(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime.Tick(1.0 / 60.0);
  }

  // Owns the scene objects and the haptics backend that the pointers below refer to. Each test
  // gets a new one, so saved flags start out absent.
  Runtime runtime;
  RecordingHaptics* haptics = nullptr;
  GameObject* holder = nullptr;
  CanvasGroup* joystickGroup = nullptr;
};

// HasKey is checked besides the value, so a flag that merely reads as on by default would not
// pass. No frame has run when the sliders are read, so their first position is set directly and
// not by a move.
TEST_F(SettingsTest, AFreshInstallTurnsEverythingOnAndPlaysMusic) {
  AddSoundManager();
  Settings& settings = Build(true);
  for (std::string_view key : {Key::isJoystickOpen, Key::isVibrationOpen, Key::isMusicOpen, Key::isSoundEffectsOpen}) {
    EXPECT_TRUE(runtime.prefs().HasKey(key)) << key;
    EXPECT_EQ(runtime.prefs().GetInt(key), 1) << key;
  }
  for (const Ref<Slider>* s :
       {&settings.joystickSlider, &settings.musicSlider, &settings.effectsSlider, &settings.vibrationSlider}) {
    ASSERT_TRUE(*s);
    EXPECT_EQ((*s)->value(), 1.0f);
  }
  EXPECT_TRUE(MusicPlaying());
  EXPECT_EQ(joystickGroup->alpha, 1.0f);
}

// The checks between the calls run without a frame, so flag, music and joystick must change before
// the slider has moved; the sliders are read after three frames.
TEST_F(SettingsTest, EachSwitchFlipsItsFlagAtOnceAndTheSwitchFollows) {
  AddSoundManager();
  Settings& settings = Build(true);
  Frames(1);

  settings.OpenCloseMusicSound();
  EXPECT_EQ(runtime.prefs().GetInt(Key::isMusicOpen), 0);
  EXPECT_FALSE(MusicPlaying()) << "music stops on the spot";
  settings.OpenCloseJoystick();
  EXPECT_EQ(joystickGroup->alpha, 0.0f) << "the joystick hides on the spot";
  settings.OpenCloseVibration();
  // The recorder has been collecting since the fixture was made, so an empty list also means that
  // the music and joystick switches asked for no haptic while vibration was still on.
  Vibrations::Selection();
  EXPECT_TRUE(haptics->requests.empty()) << "no haptic once vibration is off";
  settings.OpenCloseEffectsSound();
  EXPECT_EQ(runtime.prefs().GetInt(Key::isSoundEffectsOpen), 0);
  Frames(3);
  for (const Ref<Slider>* s :
       {&settings.joystickSlider, &settings.musicSlider, &settings.effectsSlider, &settings.vibrationSlider}) {
    EXPECT_EQ((*s)->value(), 0.0f);
  }

  settings.OpenCloseMusicSound();
  EXPECT_TRUE(MusicPlaying()) << "music starts again from the beginning";
  EXPECT_EQ(runtime.prefs().GetInt(Key::isMusicOpen), 1);
}

// Goes through the button's event, since the block lies on the button: it is disabled at once and
// enabled again when the move ends, here within two frames, or 1/30 s.
TEST_F(SettingsTest, ASecondTapWhileTheSwitchMovesIsIgnored) {
  Settings& settings = Build(true);
  Frames(1);
  Button& vibration = RowButton("Vibration");
  vibration.onClick.Invoke();
  EXPECT_EQ(runtime.prefs().GetInt(Key::isVibrationOpen), 0);
  EXPECT_FALSE(vibration.enabled()) << "taps cannot reach the switch while it moves";
  Frames(2);
  EXPECT_TRUE(vibration.enabled());
  EXPECT_EQ(settings.vibrationSlider->value(), 0.0f);
}

TEST_F(SettingsTest, StoredFlagsRebuildTheSwitchesAndAnyNonZeroValueReadsOn) {
  runtime.prefs().SetInt(Key::isMusicOpen, 0);
  runtime.prefs().SetInt(Key::isVibrationOpen, 7);  // written by hand or by an older build
  AddSoundManager();
  Settings& settings = Build(true);
  EXPECT_FALSE(MusicPlaying());
  EXPECT_EQ(settings.musicSlider->value(), 0.0f);
  EXPECT_EQ(settings.vibrationSlider->value(), 1.0f);
  // A stored 7 is treated as on, so the first flip writes 0 and the second writes 1; the 7 does
  // not come back. Calling the method directly needs no frame between the flips, as it does not
  // pass through the disabled button.
  settings.OpenCloseVibration();
  EXPECT_EQ(runtime.prefs().GetInt(Key::isVibrationOpen), 0) << "the flag and the switch agree: on becomes off";
  settings.OpenCloseVibration();
  EXPECT_EQ(runtime.prefs().GetInt(Key::isVibrationOpen), 1);
}

// The joystick flag is still created as 1 although its row is hidden, and the music flag goes 1,
// 0, 1 with no manager there to play anything.
TEST_F(SettingsTest, WithoutAJoystickTheRowIsHiddenAndWithoutASoundManagerNothingBreaks) {
  Settings& settings = Build(false);
  EXPECT_FALSE(runtime.Find("Canvas/Holder/Settings/Joystick")->activeSelf());
  EXPECT_EQ(runtime.prefs().GetInt(Key::isJoystickOpen), 1);
  settings.OpenCloseMusicSound();
  EXPECT_EQ(runtime.prefs().GetInt(Key::isMusicOpen), 0);
  settings.OpenCloseMusicSound();
  EXPECT_EQ(runtime.prefs().GetInt(Key::isMusicOpen), 1);
}

TEST_F(SettingsTest, OpeningDrawsThePanelOnTopAndClosingPutsItBack) {
  Settings& settings = Build(true);
  Frames(1);
  settings.settingsButton->onClick.Invoke();
  EXPECT_TRUE(settings.settingsObjects->activeSelf());
  EXPECT_FALSE(settings.settingsButton->enabled());
  // Seven children have indices 0 to 6, so 6 is the last place, drawn over the others.
  EXPECT_EQ(holder->transform().GetSiblingIndex(), 6);
  runtime.input().BackPressed();
  // The back press is only noted by the input; the panel reacts to it during the next tick.
  Frames(1);
  EXPECT_FALSE(settings.settingsObjects->activeSelf()) << "the device's back closes the panel";
  EXPECT_TRUE(settings.settingsButton->enabled());
  EXPECT_EQ(holder->transform().GetSiblingIndex(), 4);
}

}  // namespace
}  // namespace gemshaft
