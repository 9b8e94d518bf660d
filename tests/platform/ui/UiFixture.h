// Small screen-UI pieces for tests that tap and drag: a 200 x 200 image placed by its centre in pixels, on a
// canvas whose reference resolution matches the 1080 x 1920 test screen (one canvas unit is one pixel).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/level/ComponentTypes.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace gemshaft::testing {

inline GameObject& MakeImage(Runtime& runtime, const char* name, Transform& parent,
                             Vector2 centre = Vector2(540, 960)) {
  GameObject& o = runtime.CreateGameObject(name, &parent);
  auto& rt = o.AddComponent<RectTransform>();
  rt.SetAnchorMin(Vector2(0, 0));
  rt.SetAnchorMax(Vector2(0, 0));
  rt.SetSizeDelta(Vector2(200, 200));
  rt.SetAnchoredPosition(centre);
  o.AddComponent<Image>();
  return o;
}

}  // namespace gemshaft::testing
