/*
 * Combines the enabled groups from an object up to its canvas: alphas multiply, and one false flag
 * wins.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace gemshaft {

CanvasGroup::State CanvasGroup::Above(const Transform& t) {
  State s;
  for (const Transform* at = &t; at != nullptr; at = at->parent()) {
    const GameObject& o = at->gameObject();
    if (auto* g = o.GetComponent<CanvasGroup>(); g != nullptr && g->enabled()) {
      s.alpha *= g->alpha;
      s.interactable = s.interactable && g->interactable;
      s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
    }
    // Tested after the group, so one on the canvas itself counts.
    if (o.GetComponent<Canvas>() != nullptr) break;
  }
  return s;
}

}  // namespace gemshaft
