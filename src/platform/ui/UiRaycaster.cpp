/*
 * Searches the overlay canvases from the end of the collected list and, inside each, the object
 * tree depth-first, until one object accepts the point. An object that refuses lets the search go
 * on to whatever lies beneath it.
 */
#include "platform/ui/UiRaycaster.h"

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/input/FloatingJoystick.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace gemshaft {
namespace {

// Climbs from an object to the first enabled button, so a picture inside a button acts for it. The
// climb ends at the nearest canvas, after that canvas's own object has been checked.
Button* NearestButton(const Transform& t) {
  for (const Transform* at = &t; at != nullptr; at = at->parent()) {
    const GameObject& o = at->gameObject();
    if (auto* b = o.GetComponent<Button>(); b != nullptr && b->enabled()) return b;
    if (o.GetComponent<Canvas>() != nullptr) break;
  }
  return nullptr;
}

}  // namespace

UiRaycaster::Hit UiRaycaster::Raycast(Runtime& runtime, Vector2 pixel) {
  Canvas::CollectCanvases(runtime, canvases_);
  for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
    Canvas& canvas = **it;
    if (canvas.renderMode != RenderMode::ScreenSpaceOverlay) continue;
    Hit hit;
    if (Visit(canvas.transform(), pixel, hit)) return hit;
  }
  return {};
}

bool UiRaycaster::Visit(Transform& t, Vector2 pixel, Hit& hit) {
  GameObject& o = t.gameObject();
  if (!o.activeInHierarchy() || o.destroyed()) return false;
  // The joystick takes the presses no widget takes; its own pictures never catch one.
  if (o.GetComponent<FloatingJoystick>() != nullptr) return false;
  // Returning before the children are visited drops the whole subtree, not just this object.
  if (auto* g = o.GetComponent<CanvasGroup>(); g != nullptr && g->enabled() && !g->blocksRaycasts) return false;
  const auto& children = t.children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (Visit(**it, pixel, hit)) return true;
  }
  // The object's own rectangle is tested only after its children, so a child reaching outside its
  // parent can still be hit.
  auto* rt = o.GetComponent<RectTransform>();
  if (rt == nullptr || !rt->screenRect().Contains(pixel)) return false;
  auto* own = o.GetComponent<Button>();
  auto* graphic = o.GetComponent<Graphic>();
  bool catches =
      (own != nullptr && own->enabled()) || (graphic != nullptr && graphic->enabled() && graphic->raycastTarget);
  if (!catches) return false;
  Button* button = NearestButton(t);
  // Without a button the hit still counts, with a null button, so a plain panel stops the tap.
  if (button != nullptr && !button->IsInteractable()) return false;
  hit = Hit{true, button, &o};
  return true;
}

}  // namespace gemshaft
