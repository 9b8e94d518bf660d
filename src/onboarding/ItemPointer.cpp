#include "onboarding/ItemPointer.h"

#include <algorithm>
#include <cmath>

#include "frame/GameComponents.h"
#include "platform/ui/Screen.h"

namespace gemshaft {

void ItemPointer::Awake() {
  if (Transform* child = transform().Find("Pointer")) {
    pointerRectTransform = child->gameObject().GetComponent<RectTransform>();
    image = child->gameObject().GetComponent<Image>();
  }
  borderSize = 100;
}

void ItemPointer::Start() {
  if (GameComponents* registry = GameComponents::Instance()) {
    camera = registry->mainCamera;
    player = registry->player;
  }
}

void ItemPointer::SetItemTransformForTutorials(GameObject& item) {
  if (pointerRectTransform) pointerRectTransform->gameObject().SetActive(true);
  target = item;
  looked_ = false;
}

void ItemPointer::LateUpdate() {
  // The marker lies on the picture the player sees: the mine's camera while he is down the shaft, a guided step's
  // shot while it shows. The camera found at start stands in only while none is shown.
  if (Camera* shown = Camera::main(runtime())) camera = *shown;
  if (!target || !camera || !player || !pointerRectTransform) return;
  const Vector3 place = target->transform().position();
  const Vector3 from = player->transform().position();
  Vector3 screen = camera->WorldToScreenPoint(place);
  const Screen& size = runtime().screen();
  const float width = static_cast<float>(size.width);
  const float height = static_cast<float>(size.height);
  const bool behind = screen.z <= 0;
  if (behind) {
    // Behind the camera the projection is the target's mirror image, and may fall anywhere on the screen: the
    // target is out of sight, on the side opposite its mirror image, so the marker goes out past the border there.
    const Vector2 centre(width * 0.5f, height * 0.5f);
    const Vector2 away = centre - Vector2(screen);
    const float reach = std::max(glm::length(away), 1e-3f);
    const Vector2 out = centre + away / reach * (width + height);
    screen = Vector3(out, screen.z);
  }
  const bool wasOutside = outside;
  outside = behind || screen.x <= borderSize || screen.y <= borderSize || screen.x >= width - borderSize ||
            screen.y >= height - borderSize;
  // The look changes only when the side of the border does (a picture is named, and renaming every frame costs).
  if (image && (outside != wasOutside || !looked_)) {
    image->sprite = outside ? arrow : sign;
    looked_ = true;
  }

  Transform& pointer = pointerRectTransform->transform();
  Vector3 towards = place - from;
  if (glm::length(towards) > 0) towards = glm::normalize(towards);
  const float degrees = std::fmod(glm::degrees(std::atan2(towards.z, towards.x)), 360.0f);
  pointer.SetLocalEulerAngles(Vector3(0, 0, degrees));

  if (outside) {
    screen.x = std::clamp(screen.x, borderSize, width - borderSize);
    screen.y = std::clamp(screen.y, borderSize, height - borderSize);
    // Behind the camera a projection can land on the wrong side: the side the target lies on, seen from the
    // player, wins.
    if (place.x < from.x && screen.x == width - borderSize) screen.x = borderSize;
    if (place.x > from.x && screen.x == borderSize) screen.x = width - borderSize;
    if (place.z < from.z && screen.y == height - borderSize) screen.y = borderSize;
    if (place.z > from.z && screen.y == borderSize) screen.y = height - borderSize;
  }
  pointer.SetPosition(screen);
  Vector3 local = pointer.localPosition();
  pointer.SetLocalPosition(Vector3(local.x, local.y, 0));
}

}  // namespace gemshaft
