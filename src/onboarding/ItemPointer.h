// A screen marker that shows where a place of the world is: over the place with a sign while it is on screen, and
// as an arrow held at the screen's border on the place's side while it is off screen or near an edge.
#pragma once

#include "mine/MineHooks.h"
#include "platform/core/Assets.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace gemshaft {

class ItemPointer final : public Component, public TutorialPointer {
 public:
  // Level data: the two looks of the marker.
  Asset<Sprite> arrow;  // off screen or within the border
  Asset<Sprite> sign;   // on screen
  static void Fields(auto& f) {
    FIELD(arrow);
    FIELD(sign);
  }

  // Found on creation and at start; `camera` follows the camera shown.
  Ref<Camera> camera;
  Ref<GameObject> player;
  Ref<RectTransform> pointerRectTransform;  // the child "Pointer"
  Ref<Image> image;
  float borderSize = 100;  // screen pixels kept from the edges

  // Run-time state: what is pointed at; nothing until set.
  Ref<GameObject> target;
  bool outside = false;  // the target is off screen or within the border: the arrow look
  static void StateFields(auto& f) {
    FIELD(target);
    FIELD(outside);
  }

  // Shows the marker and points it at `item`.
  void SetItemTransformForTutorials(GameObject& item) override;

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  bool looked_ = false;  // a look has been given since the target was set
};

}  // namespace gemshaft
