// A tappable UI object: click listeners, an interactable switch and the tints it lays over its target graphic
// (normal, pressed while a finger holds it, disabled). Taps reach it through the input service.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/InplaceFunction.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/ui/Graphic.h"

namespace gemshaft {

class Button : public Component {
 public:
  using Listener = InplaceFunction<void()>;

  // Listeners run in the order they were added. A listener may add listeners or remove them all while the click
  // is delivered: the click still reaches every listener it started with, and the change holds from the next one.
  class ClickEvent {
   public:
    void AddListener(Listener listener);
    void RemoveAllListeners();
    void Invoke();
    size_t listenerCount() const { return listeners_.size(); }

   private:
    std::vector<Listener> listeners_;
    std::vector<Listener> added_;  // added while a click was being delivered
    int depth_ = 0;
    bool removeAll_ = false;
  };

  ClickEvent onClick;
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // the graphic on the button's own object when none is set
  Color normalColor{1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  // Its own switch and the canvas groups above it.
  bool IsInteractable() const;
  bool pressed() const { return pressed_; }

  static void Fields(auto& f) {
    FIELD(interactable);
    FIELD(targetGraphic);
    FIELD(normalColor, kUnit);
    FIELD(pressedColor, kUnit);
    FIELD(disabledColor, kUnit);
  }

 protected:
  void Awake() override;
  void OnEnable() override { ApplyTint(); }
  void LateUpdate() override { ApplyTint(); }

 private:
  friend class Input;
  void SetPressed(bool pressed);
  void ApplyTint();

  bool pressed_ = false;
};

}  // namespace gemshaft
