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
// The canvases drawn on their own, in scene order, kept until a canvas is switched or the hierarchy changes (which
// includes an object marked to go): the frame lays them out and the window draws and hits them, and a walk up
// every canvas's parents each time would cost a still level something every frame.
struct OwnCanvases {
  std::vector<Canvas*> list;
  uint64_t switches = 0;  // canvases switched on or off so far
  bool made = false;
  uint64_t madeAtHierarchy = 0;
  uint64_t madeAtSwitches = 0;
};
}  // namespace

const std::vector<Canvas*>& Canvas::DrawnOnTheirOwn(Runtime& runtime) {
  static const std::vector<Canvas*> kNone;
  OwnCanvases* found = runtime.FindExtension<OwnCanvases>();
  if (found == nullptr) return kNone;  // no canvas was ever switched on; asking makes nothing
  OwnCanvases& own = *found;
  if (!own.made || own.madeAtHierarchy != runtime.hierarchyVersion() || own.madeAtSwitches != own.switches) {
    own.list.clear();
    for (Canvas* c : EnabledList<Canvas>::EnabledIn(runtime)) {
      if (Outermost(*c)) own.list.push_back(c);
    }
    own.made = true;
    own.madeAtHierarchy = runtime.hierarchyVersion();
    own.madeAtSwitches = own.switches;
  }
  return own.list;
}

// A canvas drawn on its own: not going this frame, and not inside another enabled canvas (whose UI it then is).
bool Canvas::Outermost(const Canvas& canvas) {
  if (canvas.gameObject().destroyed()) return false;
  for (const Transform* t = canvas.transform().parent(); t != nullptr; t = t->parent()) {
    if (t->gameObject().destroyed()) return false;
    if (t->rect_ == nullptr) continue;  // not UI, so no canvas: an enabled one always has its rectangle
    if (const Canvas* outer = t->gameObject().GetComponent<Canvas>(); outer != nullptr && outer->enabled()) {
      return false;
    }
  }
  return true;
}

void Canvas::LayoutChildren(Transform& parent, const Rect& parentRect, bool onScreen, bool all) {
  for (Transform* child : parent.children()) {
    RectTransform* rt = child->rect_;
    if (rt == nullptr) continue;  // not a UI object: nothing below it is laid out
    if (!all && !rt->marked_ && !rt->markedBelow_) continue;
    // Left as it stands when nothing it is made from changed.
    const bool under = (all || rt->marked_) && rt->Layout(parentRect, onScreen);
    rt->marked_ = false;  // after the layout, which may move it
    if (under || rt->markedBelow_) LayoutChildren(*child, rt->rect(), onScreen, under);
    rt->markedBelow_ = false;
  }
}

// A canvas made with its level or copy has its rectangle from then on, so the frame that first shows it adds
// nothing; one added by code gets it as it wakes.
void Canvas::TakeRoom() {
  if (GetComponent<RectTransform>() == nullptr) gameObject().AddComponent<RectTransform>();
}

void Canvas::Awake() {
  TakeRoom();
}

void Canvas::OnEnable() {
  EnabledList<Canvas>::Of(runtime()).Add(*this);
  Switched();
}

void Canvas::OnDisable() {
  EnabledList<Canvas>::Of(runtime()).Remove(*this);
  Switched();
}

void Canvas::Switched() {
  OwnCanvases& own = runtime().Extension<OwnCanvases>();
  ++own.switches;
  // Room for every enabled canvas, taken now rather than in the frame that lists them again.
  own.list.reserve(EnabledList<Canvas>::Of(runtime()).Unordered().size());
  // The enabled canvases under this one are part of its UI while it is on and stand alone while it is off, so
  // they, and this one, are laid out afresh whatever they are made from.
  for (Canvas* c : EnabledList<Canvas>::Of(runtime()).Unordered()) {
    if (c->transform().rect_ != nullptr && c->transform().IsChildOf(transform())) c->transform().rect_->LayOutAgain();
  }
  if (RectTransform* rt = transform().rect_) rt->LayOutAgain();
}

void Canvas::Layout(const Screen& screen) {
  RectTransform* rt = transform().rect_;
  if (rt == nullptr) return;
  bool onScreen = renderMode == RenderMode::ScreenSpaceOverlay;
  if (onScreen) {
    Vector2 pixels(static_cast<float>(screen.width), static_cast<float>(screen.height));
    const Vector4 scaledFrom(referenceResolution, matchWidthOrHeight, 0.0f);
    if (!scaled_ || !math::SameBits(pixels, scaledPixels_) || !math::SameBits(scaledFrom, scaledFrom_)) {
      scaleFactor_ = 1.0f;
      if (referenceResolution.x > 0 && referenceResolution.y > 0) {
        float logWidth = std::log2(pixels.x / referenceResolution.x);
        float logHeight = std::log2(pixels.y / referenceResolution.y);
        scaleFactor_ = std::exp2(logWidth + (logHeight - logWidth) * matchWidthOrHeight);
      }
      scaled_ = true;
      scaledPixels_ = pixels;
      scaledFrom_ = scaledFrom;
    }
    rt->SetPivot(Vector2(0.5f));
    rt->SetSizeDelta(pixels / scaleFactor_);
    // Set only when they differ: a move of the canvas lays out every element under it again.
    const Vector3 centre(pixels * 0.5f, 0.0f), scale(scaleFactor_, scaleFactor_, 1.0f);
    if (transform().position() != centre) transform().SetPosition(centre);
    if (transform().rotation() != math::Identity()) transform().SetRotation(math::Identity());
    if (transform().localScale() != scale) transform().SetLocalScale(scale);
  }
  // Nothing under it asked for a layout and it is the same kind of canvas as last time: every rectangle stands (a
  // world canvas carried along by its parent keeps its rectangles in its own units).
  if (!rt->marked_ && !rt->markedBelow_ && rt->laidOutFrom_.made && rt->laidOutFrom_.onScreen == onScreen) return;
  const bool under = rt->LayoutRoot(onScreen);
  if (under || rt->markedBelow_) LayoutChildren(transform(), rt->rect(), onScreen, under);
  rt->marked_ = rt->markedBelow_ = false;
}

void Canvas::LayoutAll(Runtime& runtime) {
  // Canvases do not depend on each other: any order would do, and the list is kept in scene order anyway.
  for (Canvas* c : DrawnOnTheirOwn(runtime)) c->Layout(runtime.screen());
}

void Canvas::CollectCanvases(Runtime& runtime, std::vector<Canvas*>& out) {
  out = DrawnOnTheirOwn(runtime);
  // Insertion sort: stable and, unlike std::stable_sort, free of a temporary buffer; there are few canvases.
  for (size_t i = 1; i < out.size(); ++i) {
    Canvas* c = out[i];
    size_t j = i;
    for (; j > 0 && out[j - 1]->sortingOrder > c->sortingOrder; --j) out[j] = out[j - 1];
    out[j] = c;
  }
}

}  // namespace gemshaft
