// A running tween as its creator sees it: an id that goes stale once the tween ends, and builder-style setters
// for the ease, a delay and the callbacks. Setters on a tween that has already ended do nothing.
#pragma once

#include <cstdint>

#include "platform/core/InplaceFunction.h"
#include "platform/tween/Ease.h"

namespace gemshaft {

class Tweens;

// A pool slot plus the generation it had when the tween began; a killed or finished tween's id never matches again.
struct TweenId {
  uint32_t index = 0;
  uint32_t generation = 0;  // slots start at 1, so a default id is never active
  bool operator==(const TweenId&) const = default;
};

class Tween {
 public:
  Tween(Tweens& tweens, TweenId id) : tweens_(&tweens), id_(id) {}

  TweenId id() const { return id_; }
  bool IsActive() const;
  // Ends the tween now; with `complete`, the end value is written and the completion callback runs first.
  void Kill(bool complete = false);

  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);            // the tween starts (and reads its start value) once the delay has passed
  Tween& SetRelative(bool relative = true);  // the end value is an offset from the start value
  Tween& OnStart(InplaceFunction<void()> callback);
  Tween& OnUpdate(InplaceFunction<void()> callback);
  Tween& OnComplete(InplaceFunction<void()> callback);

 private:
  Tweens* tweens_;
  TweenId id_;
};

}  // namespace gemshaft
