/*
 * Computes a graphic's draw colour afresh on each call.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace gemshaft {

Color Graphic::drawColor() const {
  Color c = color * tint;
  // Groups scale alpha only: 0.5 under 0.5 gives 0.25.
  c.a *= CanvasGroup::Above(transform()).alpha;
  return c;
}

RectTransform* Graphic::rectTransform() const {
  return GetComponent<RectTransform>();
}

}  // namespace gemshaft
