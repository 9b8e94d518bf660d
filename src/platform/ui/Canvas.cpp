#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/Component.h"
#include "platform/core/EnabledList.h"
#include "platform/core/Runtime.h"
#include "platform/level/ComponentTypes.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace gemshaft {
namespace {

// A canvas drawn on its own: not going this frame, and not inside another enabled canvas (whose UI it then is).
bool Outermost(const Canvas& canvas) {
  if (canvas.gameObject().destroyedInHierarchy()) return false;
  for (const Transform* t = canvas.transform().parent(); t != nullptr; t = t->parent()) {
    if (const Canvas* outer = t->gameObject().GetComponent<Canvas>(); outer != nullptr && outer->enabled()) {
      return false;
    }
  }
  return true;
}

}  // namespace

void Canvas::LayoutChildren(Transform& parent, const Rect& parentRect, bool onScreen) {
  for (Transform* child : parent.children()) {
    auto* rt = child->gameObject().GetComponent<RectTransform>();
    if (rt == nullptr) continue;       // not a UI object: nothing below it is laid out
    rt->Layout(parentRect, onScreen);  // left as it stands when nothing it is made from changed
    LayoutChildren(*child, rt->rect(), onScreen);
  }
}

void Canvas::Awake() {
  if (GetComponent<RectTransform>() == nullptr) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
  EnabledList<Canvas>::Of(runtime()).Add(*this);
}

void Canvas::OnDisable() {
  EnabledList<Canvas>::Of(runtime()).Remove(*this);
}

void Canvas::Layout(const Screen& screen) {
  auto* rt = GetComponent<RectTransform>();
  if (rt == nullptr) return;
  bool onScreen = renderMode == RenderMode::ScreenSpaceOverlay;
  if (onScreen) {
    Vector2 pixels(static_cast<float>(screen.width), static_cast<float>(screen.height));
    scaleFactor_ = 1.0f;
    if (referenceResolution.x > 0 && referenceResolution.y > 0) {
      float logWidth = std::log2(pixels.x / referenceResolution.x);
      float logHeight = std::log2(pixels.y / referenceResolution.y);
      scaleFactor_ = std::exp2(logWidth + (logHeight - logWidth) * matchWidthOrHeight);
    }
    rt->pivot = Vector2(0.5f);
    rt->sizeDelta = pixels / scaleFactor_;
    // Set only when they differ: a move of the canvas lays out every element under it again.
    const Vector3 centre(pixels * 0.5f, 0.0f), scale(scaleFactor_, scaleFactor_, 1.0f);
    if (transform().position() != centre) transform().SetPosition(centre);
    if (transform().rotation() != math::Identity()) transform().SetRotation(math::Identity());
    if (transform().localScale() != scale) transform().SetLocalScale(scale);
  }
  rt->LayoutRoot(onScreen);
  LayoutChildren(transform(), rt->rect(), onScreen);
}

void Canvas::LayoutAll(Runtime& runtime) {
  // Canvases do not depend on each other: any order would do, and the list is kept in scene order anyway.
  for (Canvas* c : EnabledList<Canvas>::EnabledIn(runtime)) {
    if (Outermost(*c)) c->Layout(runtime.screen());
  }
}

void Canvas::CollectCanvases(Runtime& runtime, std::vector<Canvas*>& out) {
  out.clear();
  for (Canvas* c : EnabledList<Canvas>::EnabledIn(runtime)) {
    if (Outermost(*c)) out.push_back(c);
  }
  // Insertion sort: stable and, unlike std::stable_sort, free of a temporary buffer; there are few canvases.
  for (size_t i = 1; i < out.size(); ++i) {
    Canvas* c = out[i];
    size_t j = i;
    for (; j > 0 && out[j - 1]->sortingOrder > c->sortingOrder; --j) out[j] = out[j - 1];
    out[j] = c;
  }
}

}  // namespace gemshaft
