/*
 * Drives the settings panel: four switches, each a saved flag, a slider that shows it and a button
 * that flips it. Awake finds the parts by their paths, stores missing flags as on, sets the
 * sliders from the flags and connects the buttons. A tap then goes through Flip, which saves the
 * new state, applies it where something has to change at once, and ends in Animate, which moves
 * the slider. The flag is the lasting state; the slider only follows it.
 */
#include "feedback/Settings.h"

#include "feedback/SoundManager.h"
#include "frame/Key.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"

namespace gemshaft {

namespace {
// The place the button's parent goes back to when the panel closes: its slot in the game canvas's layout.
constexpr int kButtonSiblingIndex = 4;
constexpr float kSwitchTime = 0.01f;

bool IsOn(PrefStore& prefs, std::string_view key) {
  return prefs.GetInt(key) != 0;
}
}  // namespace

void Settings::Awake() {
  // The panel is looked up as a sibling of this object, a child named "Settings" of the same
  // parent. If it is missing, the slider lookups below come out empty and the later steps skip
  // them.
  Transform* panel = transform().parent() != nullptr ? transform().parent()->Find("Settings") : nullptr;
  if (panel != nullptr) settingsObjects = panel->gameObject();
  settingsButton = GetComponent<Button>();
  const auto slider = [&](const char* path) -> Ref<Slider> {
    Transform* found = panel != nullptr ? panel->Find(path) : nullptr;
    return found != nullptr ? Ref<Slider>(found->gameObject().GetComponent<Slider>()) : Ref<Slider>();
  };
  joystickSlider = slider("Joystick/Button/Slider");
  musicSlider = slider("Music/Button/Slider");
  effectsSlider = slider("SoundEffects/Button/Slider");
  vibrationSlider = slider("Vibration/Button/Slider");

  PrefStore& prefs = runtime().prefs();
  for (std::string_view key : {Key::isJoystickOpen, Key::isVibrationOpen, Key::isMusicOpen, Key::isSoundEffectsOpen}) {
    // Only a key that does not exist yet is set, so a switch the player has turned off, saved as
    // 0, stays off at the next start.
    if (!prefs.HasKey(key)) prefs.SetInt(key, 1);
  }
  const auto show = [&](const Ref<Slider>& s, std::string_view key) {
    if (s) s->SetValue(IsOn(prefs, key) ? 1.0f : 0.0f);
  };
  show(joystickSlider, Key::isJoystickOpen);
  show(musicSlider, Key::isMusicOpen);
  show(effectsSlider, Key::isSoundEffectsOpen);
  show(vibrationSlider, Key::isVibrationOpen);

  // A level without a joystick canvas has nothing for this switch to act on, so its row is hidden.
  if (!joystickCanvas) {
    if (Transform* row = panel != nullptr ? panel->Find("Joystick") : nullptr) row->gameObject().SetActive(false);
  } else {
    ApplyJoystickLook();
  }
  if (settingsButton) settingsButton->onClick.AddListener([this] { OpenSettings(); });
  const auto bind = [](const Ref<Slider>& s, auto action) {
    if (!s || s->transform().parent() == nullptr) return;
    // The tap target is the slider's parent, not the slider itself, which matches the
    // "Button/Slider" end of the paths above.
    if (Button* b = s->transform().parent()->gameObject().GetComponent<Button>()) b->onClick.AddListener(action);
  };
  bind(joystickSlider, [this] { OpenCloseJoystick(); });
  bind(musicSlider, [this] { OpenCloseMusicSound(); });
  bind(effectsSlider, [this] { OpenCloseEffectsSound(); });
  bind(vibrationSlider, [this] { OpenCloseVibration(); });
  if (Transform* close = panel != nullptr ? panel->Find("Close") : nullptr) {
    if (Button* b = close->gameObject().GetComponent<Button>()) b->onClick.AddListener([this] { CloseSettings(); });
  }

  // Comes after the defaults are stored, so music also plays on the very first start, when no flag
  // had been saved.
  if (SoundManager* sound = SoundManager::Instance(); sound != nullptr && prefs.GetInt(Key::isMusicOpen) == 1) {
    sound->PlayMusic();
  }
}

void Settings::Update() {
  Input& input = runtime().input();
  // The back request is answered only while the panel is open; otherwise it is left unanswered for
  // others to handle.
  if (!settingsObjects || !settingsObjects->activeSelf() || !input.BackRequested()) return;
  input.AnswerBack();
  CloseSettings();
}

// Moves the button's parent to the end of its siblings, shows the panel and disables the button.
// CloseSettings reverses these three steps, so a change to one needs its counterpart in the other.
void Settings::OpenSettings() {
  if (Transform* parent = transform().parent()) parent->SetAsLastSibling();
  if (settingsObjects) settingsObjects->SetActive(true);
  if (settingsButton) settingsButton->SetEnabled(false);
}

void Settings::CloseSettings() {
  if (Transform* parent = transform().parent()) parent->SetSiblingIndex(kButtonSiblingIndex);
  if (settingsObjects) settingsObjects->SetActive(false);
  if (settingsButton) settingsButton->SetEnabled(true);
}

// Saves the opposite state and returns it. Any value other than 0 counts as on, but only 0 or 1 is
// written: a stored 1 becomes 0 and the result is false.
bool Settings::Flip(std::string_view key) {
  PrefStore& prefs = runtime().prefs();
  const bool on = !IsOn(prefs, key);
  prefs.SetInt(key, on ? 1 : 0);
  return on;
}

void Settings::OpenCloseVibration() {
  Flip(Key::isVibrationOpen);
  if (vibrationSlider) Animate(*vibrationSlider);
}

void Settings::OpenCloseEffectsSound() {
  Flip(Key::isSoundEffectsOpen);
  if (effectsSlider) Animate(*effectsSlider);
}

void Settings::OpenCloseJoystick() {
  Flip(Key::isJoystickOpen);
  // Has to follow Flip, because the look is read from the saved flag.
  ApplyJoystickLook();
  if (joystickSlider) Animate(*joystickSlider);
}

void Settings::OpenCloseMusicSound() {
  const bool on = Flip(Key::isMusicOpen);
  // A level without a sound manager still keeps the switch and the flag in step.
  if (SoundManager* sound = SoundManager::Instance()) {
    if (on) {
      sound->PlayMusic();
    } else if (sound->musicSource) {
      sound->musicSource->Stop();
    }
  }
  if (musicSlider) Animate(*musicSlider);
}

void Settings::ApplyJoystickLook() {
  // Only the opacity changes: the canvas object stays active when the joystick is switched off.
  if (joystickCanvas) joystickCanvas->alpha = IsOn(runtime().prefs(), Key::isJoystickOpen) ? 1.0f : 0.0f;
}

// Moves the slider to its other end, chosen from where it stands now and not from the flag: a
// value of 1 goes to 0, and 0 goes to 1. The two agree because Awake sets the slider from the flag
// and the button is disabled during the move, so a second tap cannot read a position halfway.
void Settings::Animate(Slider& slider) {
  Transform* parent = slider.transform().parent();
  Ref<Button> button = parent != nullptr ? Ref<Button>(parent->gameObject().GetComponent<Button>()) : Ref<Button>();
  if (button) button->SetEnabled(false);  // no second tap until the switch has moved
  const float end = slider.value() != 0 ? 0.0f : 1.0f;
  // The callbacks keep Refs and test them, since the slider or button may be gone before the tween
  // ends.
  Ref<Slider> s(&slider);
  runtime()
      .tweens()
      .To(
          slider, [s] { return s ? s->value() : 0.0f; },
          [s](float v) {
            if (s) s->SetValue(v);
          },
          end, kSwitchTime)
      .OnComplete([s, button, end] {
        // Sets the exact end value, so the next tap's comparison with 0 does not meet a leftover
        // fraction.
        if (s) s->SetValue(end);
        if (button) button->SetEnabled(true);
      });
}

}  // namespace gemshaft
