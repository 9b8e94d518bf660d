/*
 * Runs the canvas shared by the start screen and the two end-of-level panels. Start finds the
 * widgets by child name, then connects the buttons, then shows the start button, and each tap
 * handler disconnects its own button. Only the start button is required; other missing widgets are
 * skipped wherever they are used.
 */
#include "frame/UIBaseManager.h"

#include <string>

#include "frame/Key.h"
#include "frame/Vibrations.h"
#include "platform/prefs/PrefStore.h"

namespace gemshaft {

namespace {

GameObject* Child(const Component& owner, std::string_view name) {
  Transform* child = owner.transform().Find(name);
  return child != nullptr ? &child->gameObject() : nullptr;
}

// Panels start hidden, so their widgets are looked for among inactive objects too.
template <class T>
T* InOrBelow(GameObject* object) {
  return object != nullptr ? object->GetComponentInChildren<T>(true) : nullptr;
}

void Hide(const Ref<Button>& button) {
  if (button) button->gameObject().SetActive(false);
}

}  // namespace

void UIBaseManager::Start() {
  InitObjects();
  // The start tap is the one way into play: a canvas without the button would sit on the start screen for good.
  if (!tapToStartBtn) {
    RefuseLevel("needs a child \"TapToStart\" with a Button");
    return;
  }
  // Must follow InitObjects, because listeners are attached only to buttons already found.
  AddListeners();
  if (tapToStartBtn) tapToStartBtn->gameObject().SetActive(true);
}

void UIBaseManager::InitObjects() {
  GameObject* start = Child(*this, "TapToStart");
  tapToStartBtn = start != nullptr ? start->GetComponent<Button>() : nullptr;
  levelText = InOrBelow<Text>(Child(*this, "LevelBar"));
  failPanel = Child(*this, "FullscreenFail");
  // A missing panel passes null through InOrBelow and simply leaves the button empty.
  tapToRetryBtn = InOrBelow<Button>(failPanel.get());
  successPanel = Child(*this, "FullscreenSuccess");
  tapToContinue = InOrBelow<Button>(successPanel.get());
  // The default of 1 makes a store without a level counter show "LVL 1".
  if (levelText) levelText->SetText("LVL " + std::to_string(runtime().prefs().GetInt(Key::Level, 1)));
}

void UIBaseManager::AddListeners() {
  // The listeners hold a Ref and test it, so a tap that comes after this component is destroyed
  // does nothing.
  Ref<UIBaseManager> self(this);
  if (tapToStartBtn)
    tapToStartBtn->onClick.AddListener([self] {
      if (self) self->TapToStart();
    });
  if (tapToContinue)
    tapToContinue->onClick.AddListener([self] {
      if (self) self->TapToContinue();
    });
  if (tapToRetryBtn)
    tapToRetryBtn->onClick.AddListener([self] {
      if (self) self->TapToRetry();
    });
}

void UIBaseManager::TapToStart() {
  if (!tapToStartBtn) return;
  tapToStartBtn->onClick.RemoveAllListeners();
  Hide(tapToStartBtn);
}

void UIBaseManager::TapToContinue() {
  // With the listeners gone, a second tap while the panel is still showing has no effect.
  if (tapToContinue) tapToContinue->onClick.RemoveAllListeners();
}

void UIBaseManager::TapToRetry() {
  if (tapToRetryBtn) tapToRetryBtn->onClick.RemoveAllListeners();
}

void UIBaseManager::SuccesGame() {
  // A panel already showing ends the call here, so repeated success calls vibrate once.
  if (!successPanel || successPanel->activeSelf()) return;
  Vibrations::Succes();
  successPanel->SetActive(true);
}

void UIBaseManager::FailGame() {
  if (!failPanel || failPanel->activeSelf()) return;
  Vibrations::Failure();
  failPanel->SetActive(true);
}

}  // namespace gemshaft
