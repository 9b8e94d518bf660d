#include "expansion/SignFill.h"

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"

namespace gemshaft {

namespace {
// With a smoothing time this far below the frame, the speed cap (10 a second over 0.1 frames) is what limits
// the step: one frame's duration of fill per frame.
constexpr float kSmoothFrames = 0.1f;
constexpr float kMaxSpeed = 10.0f;
}  // namespace

Routine FillSignImage(Runtime& runtime, Ref<Image> image) {
  float velocity = 0;
  while (image && image->fillAmount < 1.0f) {
    float dt = runtime.time().deltaTime;
    image->fillAmount = math::SmoothDamp(image->fillAmount, 1.0f, velocity, kSmoothFrames * dt, dt, kMaxSpeed);
    co_await NextFrame{};
  }
}

}  // namespace gemshaft
