#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/level/ComponentTypes.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace gemshaft {
namespace {

// Calls `visit` on every enabled canvas under `t` that is not inside another canvas.
template <class Visit>
void ForEachCanvas(Transform& t, Visit& visit) {
  GameObject& o = t.gameObject();
  if (!o.activeInHierarchy() || o.destroyed()) return;
  if (auto* c = o.GetComponent<Canvas>(); c != nullptr && c->enabled()) {
    visit(*c);
    return;
  }
  for (Transform* child : t.children()) ForEachCanvas(*child, visit);
}

}  // namespace

void Canvas::LayoutChildren(Transform& parent, const Rect& parentRect, bool onScreen) {
  for (Transform* child : parent.children()) {
    auto* rt = child->gameObject().GetComponent<RectTransform>();
    if (rt == nullptr) continue;  // not a UI object: nothing below it is laid out
    rt->Layout(parentRect);
    rt->UpdateScreenRect(onScreen);
    LayoutChildren(*child, rt->rect(), onScreen);
  }
}

void Canvas::Awake() {
  if (GetComponent<RectTransform>() == nullptr) gameObject().AddComponent<RectTransform>();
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
    transform().SetPosition(Vector3(pixels * 0.5f, 0.0f));
    transform().SetRotation(math::Identity());
    transform().SetLocalScale(Vector3(scaleFactor_, scaleFactor_, 1.0f));
  }
  rt->LayoutRoot();
  rt->UpdateScreenRect(onScreen);
  LayoutChildren(transform(), rt->rect(), onScreen);
}

void Canvas::LayoutAll(Runtime& runtime) {
  // Canvases do not depend on each other, so they are laid out as found, without collecting them first.
  auto layout = [&runtime](Canvas& c) { c.Layout(runtime.screen()); };
  runtime.ForEachScene([&](const Scene& scene) {
    for (Transform* root : scene.roots) ForEachCanvas(*root, layout);
    return false;
  });
}

void Canvas::CollectCanvases(Runtime& runtime, std::vector<Canvas*>& out) {
  out.clear();
  auto collect = [&out](Canvas& c) { out.push_back(&c); };
  runtime.ForEachScene([&](const Scene& scene) {
    for (Transform* root : scene.roots) ForEachCanvas(*root, collect);
    return false;
  });
  // Insertion sort: stable and, unlike std::stable_sort, free of a temporary buffer; there are few canvases.
  for (size_t i = 1; i < out.size(); ++i) {
    Canvas* c = out[i];
    size_t j = i;
    for (; j > 0 && out[j - 1]->sortingOrder > c->sortingOrder; --j) out[j] = out[j - 1];
    out[j] = c;
  }
}

}  // namespace gemshaft
