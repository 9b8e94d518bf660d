#include "gemshaft/CanvasPainter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "gemshaft/Renderer.h"
#include "gemshaft/TextRenderer.h"
#include "gemshaft/UiBatch.h"
#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/input/FloatingJoystick.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

namespace gemshaft {
namespace {

// How a world canvas `half` pixels either side of `centre` shows in a span of the screen `size` wide (or high)
// from its edge: a board cut by an end of the span is held whole against it while its middle is inside, then
// fades as its middle leaves, so the narrow portrait view's edges show whole signs or none, never their last
// letters. Returns the centre to draw at and the opacity.
std::pair<float, float> HeldOnScreen(float centre, float half, float size) {
  if (half <= 0 || 2 * half >= size) return {centre, 1.0f};
  if (centre >= size + half || centre <= -half) return {centre, 0.0f};  // wholly past an end
  if (centre > size - half && centre < size + half)
    return {size - half, centre <= size ? 1.0f : 1.0f - (centre - size) / half};
  if (centre < half && centre > -half) return {half, centre >= 0 ? 1.0f : 1.0f + centre / half};
  return {centre, 1.0f};
}

Color Faded(Color color, float opacity) {
  color.a *= opacity;
  return color;
}

// Horizontal then vertical placement of each text anchor: 0 left/bottom, 1 right/top.
Vector2 Alignment(TextAnchor a) {
  int i = static_cast<int>(a);
  return Vector2(static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f);
}

}  // namespace

void CanvasPainter::Paint(Runtime& runtime, UiBatch& batch, TextRenderer& text) {
  camera_ = Camera::main(runtime);
  joystick_ = runtime.input().joystick();
  Canvas::CollectCanvases(runtime, canvases_);
  worldCanvases_.clear();
  for (Canvas* c : canvases_) {  // laid out by the frame just before its render slot
    if (c->renderMode != RenderMode::WorldSpace || camera_ == nullptr) continue;
    float z = camera_->WorldToScreenPoint(c->transform().position()).z;
    if (z > camera_->nearClipPlane) worldCanvases_.push_back({z, c});
  }
  std::sort(worldCanvases_.begin(), worldCanvases_.end(),
            [](const Far& a, const Far& b) { return a.distance > b.distance; });
  const View view = camera_ != nullptr ? CameraView(*camera_) : View{};
  float topBar = static_cast<float>(runtime.screen().height);
  for (Canvas* c : canvases_) {
    if (c->renderMode == RenderMode::ScreenSpaceOverlay) TopBar(c->transform(), topBar);
  }
  for (const Far& f : worldCanvases_) {
    Projection p;
    p.world = true;
    p.worldCentre = f.canvas->transform().position();
    Vector3 screen = camera_->WorldToScreenPoint(p.worldCentre);
    p.centre = Vector2(screen);
    float halfHeight = std::tan(glm::radians(camera_->fieldOfView) * 0.5f) * screen.z;
    p.pixelsPerUnit = static_cast<float>(runtime.screen().height) / (2.0f * halfHeight);
    Vector2 low = p.centre, high = p.centre;
    Span(f.canvas->transform(), p, low, high);
    const Vector2 middle = (low + high) * 0.5f;
    const auto [acrossAt, acrossOpacity] =
        HeldOnScreen(middle.x, (high.x - low.x) * 0.5f, static_cast<float>(runtime.screen().width));
    // The top of the screen is the money counters' and the hint's: a board is held whole below them, never under.
    const auto [upAt, upOpacity] = HeldOnScreen(middle.y, (high.y - low.y) * 0.5f, topBar);
    p.centre += Vector2(acrossAt, upAt) - middle;
    p.opacity = acrossOpacity * upOpacity;
    if (p.opacity <= 0) continue;
    // A board is hidden only by what stands wholly in front of it: it is tested at the near side of the ball round
    // it, so the slab, wall or machine it stands on or against never cuts into it, while a player in front of it
    // does.
    const float radius = 0.5f * glm::length(high - low) / p.pixelsPerUnit;
    batch.SetDepth(DepthAt(view, f.distance - radius));
    PaintTree(f.canvas->transform(), p, batch, text);
  }
  batch.SetDepth(UiBatch::kOnTop);
  for (Canvas* c : canvases_) {
    if (c->renderMode == RenderMode::ScreenSpaceOverlay) PaintTree(c->transform(), Projection{}, batch, text);
  }
}

bool CanvasPainter::PixelBox(Transform& t, const Projection& projection, Vector2& min, Vector2& size) const {
  auto* rt = t.gameObject().GetComponent<RectTransform>();
  if (rt == nullptr) return false;
  if (!projection.world) {
    min = rt->screenRect().min;
    size = rt->screenRect().size;
    return true;
  }
  // A world canvas faces the camera (the scene billboards the ones that must turn); its elements are placed by
  // their offset from the canvas's centre, at the scale of that distance.
  Rect r = rt->rect();
  Vector3 scale = t.lossyScale();
  Vector3 centre = t.TransformPoint(Vector3(r.center(), 0.0f));
  Vector3 offset = glm::inverse(camera_->transform().rotation()) * (centre - projection.worldCentre);
  Vector2 c = projection.centre + Vector2(offset) * projection.pixelsPerUnit;
  size = r.size * Vector2(std::abs(scale.x), std::abs(scale.y)) * projection.pixelsPerUnit;
  min = c - size * 0.5f;
  return true;
}

void CanvasPainter::PaintTree(Transform& t, const Projection& projection, UiBatch& batch, TextRenderer& text) {
  GameObject& object = t.gameObject();
  if (!object.activeInHierarchy() || object.destroyed()) return;
  if (joystick_ != nullptr && joystick_->background.get() != nullptr && &joystick_->background->transform() == &t) {
    PaintJoystick(*joystick_, projection, batch);
    return;
  }
  Vector2 min, size;
  if (PixelBox(t, projection, min, size)) {
    float unit = projection.world ? std::abs(t.lossyScale().x) * projection.pixelsPerUnit : std::abs(t.lossyScale().x);
    for (const auto& c : object.components()) {
      if (c->destroyed() || !c->enabled()) continue;
      if (auto* image = dynamic_cast<Image*>(c.get())) {
        Color color = Faded(image->drawColor(), projection.opacity);
        if (const Sprite* shaped = image->sprite.get(); shaped != nullptr && shaped->shape != SpriteShape::Panel) {
          PaintShape(t, shaped->shape, projection, min, size, color, batch);
          continue;
        }
        float radius = 0;
        if (image->type == ImageType::Sliced) {
          const Sprite* sprite = image->sprite.get();
          float border = sprite != nullptr
                             ? std::max({sprite->border.x, sprite->border.y, sprite->border.z, sprite->border.w}) /
                                   (sprite->pixelsPerUnit / 100.0f)
                             : 24.0f;
          radius = border * unit / std::max(image->pixelsPerUnitMultiplier, 0.01f);
        }
        float fill = std::clamp(image->fillAmount, 0.0f, 1.0f);
        Vector2 at = min, extent = size;
        float radial = 1;
        if (image->type == ImageType::Filled) {
          if (image->fillMethod == FillMethod::Horizontal) {
            extent.x *= fill;
          } else if (image->fillMethod == FillMethod::Vertical) {
            extent.y *= fill;
          } else {
            radial = fill;
          }
        }
        batch.Rect(at.x, at.y, extent.x, extent.y, color, radius, radial);
      } else if (auto* label = dynamic_cast<Text*>(c.get())) {
        Vector2 align = Alignment(label->alignment);
        text.Draw(batch, label->text(), min.x, min.y, size.x, size.y, static_cast<float>(label->fontSize) * unit,
                  align.x, align.y, label->bold, Faded(label->drawColor(), projection.opacity));
      }
    }
  }
  for (Transform* child : t.children()) PaintTree(*child, projection, batch, text);
}

void CanvasPainter::TopBar(Transform& t, float& bottom) const {
  GameObject& object = t.gameObject();
  if (!object.activeInHierarchy() || object.destroyed()) return;
  const auto* rt = object.GetComponent<RectTransform>();
  const auto* image = object.GetComponent<Image>();
  const RectTransform* parent =
      t.parent() != nullptr ? t.parent()->gameObject().GetComponent<RectTransform>() : nullptr;
  // What hangs from the screen's top edge: anchored to the top of a parent that reaches it.
  if (rt != nullptr && image != nullptr && image->enabled() && image->drawColor().a > 0 && parent != nullptr &&
      rt->anchorMin().y == 1 && rt->anchorMax().y == 1 &&
      parent->screenRect().max().y >= static_cast<float>(object.runtime().screen().height)) {
    bottom = std::min(bottom, rt->screenRect().min.y);
  }
  for (Transform* child : t.children()) TopBar(*child, bottom);
}

void CanvasPainter::Span(Transform& t, const Projection& projection, Vector2& low, Vector2& high) const {
  if (!t.gameObject().activeInHierarchy() || t.gameObject().destroyed()) return;
  Vector2 min, size;
  if (PixelBox(t, projection, min, size)) {
    low = glm::min(low, min);
    high = glm::max(high, min + size);
  }
  for (Transform* child : t.children()) Span(*child, projection, low, high);
}

void CanvasPainter::PaintShape(Transform& t, SpriteShape shape, const Projection& projection, Vector2 min, Vector2 size,
                               Color color, UiBatch& batch) const {
  Vector2 centre = min + size * 0.5f;
  float angle = 0;  // world canvases face the camera
  if (!projection.world) {
    // A turned picture's screen box bounds its turned corners; the shape is drawn in its own box, turned.
    Rect r = t.gameObject().GetComponent<RectTransform>()->rect();
    Vector3 scale = t.lossyScale();
    centre = Vector2(t.TransformPoint(Vector3(r.center(), 0.0f)));
    size = r.size * Vector2(std::abs(scale.x), std::abs(scale.y));
    Vector3 across = t.rotation() * Vector3(1, 0, 0);
    angle = std::atan2(across.y, across.x);
  }
  if (shape == SpriteShape::Arrow) {
    batch.Arrow(centre.x, centre.y, size.x, size.y, angle, color);
  } else {
    batch.Pin(centre.x, centre.y, size.x, size.y, color);
  }
}

void CanvasPainter::PaintJoystick(FloatingJoystick& stick, const Projection& projection, UiBatch& batch) {
  Vector2 min, size;
  if (!PixelBox(stick.background->transform(), projection, min, size)) return;
  Vector2 centre = min + size * 0.5f;
  float radius = std::min(size.x, size.y) * 0.5f;
  batch.Ring(centre.x, centre.y, radius, std::max(3.0f, radius * 0.08f), Color(1, 1, 1, 0.75f));
  Vector2 knob = centre;
  float knobRadius = radius * 0.42f;
  if (RectTransform* k = stick.knob.get(); k != nullptr && k->gameObject().activeInHierarchy()) {
    Vector2 kmin, ksize;
    if (PixelBox(k->transform(), projection, kmin, ksize)) {
      knob = kmin + ksize * 0.5f;
      knobRadius = std::min(ksize.x, ksize.y) * 0.5f;
    }
  }
  batch.Rect(knob.x - knobRadius, knob.y - knobRadius, 2 * knobRadius, 2 * knobRadius, Color(1, 1, 1, 0.9f),
             knobRadius);
}

}  // namespace gemshaft
