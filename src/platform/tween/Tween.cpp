/*
 * Forwards each call on a tween handle to the pool that owns the tween, looking the slot up by id
 * each time. Inside onComplete a tween still counts as active, yet its setters change nothing,
 * because FindRunning no longer returns it.
 */
#include "platform/tween/Tween.h"

#include "platform/tween/Tweens.h"

namespace gemshaft {

bool Tween::IsActive() const {
  return tweens_->IsActive(id_);
}

void Tween::Kill(bool complete) {
  tweens_->Kill(id_, complete);
}

Tween& Tween::SetEase(Ease ease) {
  if (auto* s = tweens_->FindRunning(id_)) s->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (auto* s = tweens_->FindRunning(id_)) s->delay = seconds;
  return *this;
}

// Takes effect only if set before the tween begins, when the end value is settled.
Tween& Tween::SetRelative(bool relative) {
  if (auto* s = tweens_->FindRunning(id_)) s->relative = relative;
  return *this;
}

Tween& Tween::OnStart(InplaceFunction<void()> callback) {
  if (auto* s = tweens_->FindRunning(id_)) s->onStart = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(InplaceFunction<void()> callback) {
  if (auto* s = tweens_->FindRunning(id_)) s->onUpdate = std::move(callback);
  return *this;
}

Tween& Tween::OnComplete(InplaceFunction<void()> callback) {
  if (auto* s = tweens_->FindRunning(id_)) s->onComplete = std::move(callback);
  return *this;
}

}  // namespace gemshaft
