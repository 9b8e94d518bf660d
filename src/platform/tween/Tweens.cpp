/*
 * Runs the tweens from a pool of slots. Creating one fills a slot and lists its index in active_;
 * nothing on the target changes until Advance steps it through its delay, Begin, Apply and the
 * callbacks, ending in Finish. Callbacks may create or kill tweens at any point, so ending one
 * only marks its slot dead, and Advance frees dead slots after its loop. A Slot& is held across
 * those callbacks, so slots_ must keep its slots in place as it grows.
 */
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ColorTarget.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"

namespace gemshaft {
namespace {

// Deltas arrive as floats; a tween due at exactly this frame's time must not slip a frame to rounding.
constexpr double kDoneEpsilon = 1e-6;

Vector3 Xyz(Vector4 v) {
  return Vector3(v);
}

// Works per axis, so a turn from 350 to 10 degrees goes 20 forward instead of 340 back.
Vector3 ShortestChange(Vector3 from, Vector3 to) {
  return Vector3(math::DeltaAngle(from.x, to.x), math::DeltaAngle(from.y, to.y), math::DeltaAngle(from.z, to.z));
}

}  // namespace

// Relies on the order of Kind: the kinds before Fade are those created with a GameObject as
// target, which makes the cast valid. A new transform kind has to go before Fade.
Transform* Tweens::TransformOf(const Slot& s) {
  return s.kind < Kind::Fade ? &static_cast<GameObject*>(s.target.get())->transform() : nullptr;
}

// Only for Fade and Tint, whose target was given as a ColorTarget.
ColorTarget& Tweens::ColorOf(const Slot& s) {
  return *static_cast<ColorTarget*>(s.target.get());
}

// ---- creation ----------------------------------------------------------------------------------------------------

Tweens::Slot& Tweens::Add(Kind kind, Object& target, float duration) {
  const uint32_t index = slots_.Add(Slot{});
  Slot& s = slots_[index];
  s.index = index;
  s.state = State::Running;
  s.kind = kind;
  s.target = Ref<Object>(target);
  s.duration = duration;
  active_.push_back(index);
  return s;
}

Tween Tweens::Move(Transform& target, Vector3 end, float duration) {
  Slot& s = Add(Kind::Move, target.gameObject(), duration);
  s.to = Vector4(end, 0.0f);
  return HandleOf(s);
}

Tween Tweens::LocalMove(Transform& target, Vector3 end, float duration) {
  Slot& s = Add(Kind::LocalMove, target.gameObject(), duration);
  s.to = Vector4(end, 0.0f);
  return HandleOf(s);
}

// The end value sits in to.x whichever axis is moved.
Tween Tweens::MoveAxis(Transform& target, uint8_t axis, float end, float duration) {
  Slot& s = Add(Kind::MoveAxis, target.gameObject(), duration);
  s.axis = axis;
  s.to.x = end;
  return HandleOf(s);
}

Tween Tweens::Jump(Transform& target, Vector3 end, float power, int count, float duration) {
  return AddJump(Kind::Jump, target, end, power, count, duration);
}

Tween Tweens::LocalJump(Transform& target, Vector3 end, float power, int count, float duration) {
  return AddJump(Kind::LocalJump, target, end, power, count, duration);
}

Tween Tweens::AddJump(Kind kind, Transform& target, Vector3 end, float power, int count, float duration) {
  Slot& s = Add(kind, target.gameObject(), duration);
  s.to = Vector4(end, 0.0f);
  s.amount = power;
  s.count = count;
  return HandleOf(s);
}

Tween Tweens::Rotate(Transform& target, Vector3 end, float duration, RotateMode mode) {
  return AddRotate(Kind::Rotate, target, end, duration, mode);
}

Tween Tweens::LocalRotate(Transform& target, Vector3 end, float duration, RotateMode mode) {
  return AddRotate(Kind::LocalRotate, target, end, duration, mode);
}

Tween Tweens::AddRotate(Kind kind, Transform& target, Vector3 end, float duration, RotateMode mode) {
  Slot& s = Add(kind, target.gameObject(), duration);
  s.to = Vector4(end, 0.0f);
  s.mode = mode;
  return HandleOf(s);
}

// The strength takes the place of an end value in `to`. Vibrato is segments per second: 10 over
// 0.5 s gives 5. The last segment's waypoint is zero, so fewer than two segments would not move at
// all.
Tween Tweens::ShakeRotation(Transform& target, float duration, Vector3 strength, int vibrato, float randomness,
                            bool fadeOut) {
  Slot& s = Add(Kind::Shake, target.gameObject(), duration);
  s.to = Vector4(strength, 0.0f);
  s.count = std::max(2, static_cast<int>(std::floor(static_cast<float>(vibrato) * duration)));
  s.amount = randomness;
  s.fadeOut = fadeOut;
  return HandleOf(s);
}

Tween Tweens::Scale(Transform& target, Vector3 end, float duration) {
  Slot& s = Add(Kind::Scale, target.gameObject(), duration);
  s.to = Vector4(end, 0.0f);
  return HandleOf(s);
}

Tween Tweens::Fade(ColorTarget& target, float alpha, float duration) {
  Slot& s = Add(Kind::Fade, target, duration);
  s.to.x = alpha;
  return HandleOf(s);
}

Tween Tweens::ToColor(ColorTarget& target, Color end, float duration) {
  Slot& s = Add(Kind::Tint, target, duration);
  s.to = end;
  return HandleOf(s);
}

// The owner is never written to; it bounds the tween's life, since Step retires the tween once the
// owner is gone and so stops calling the getter and setter.
Tween Tweens::To(Object& owner, InplaceFunction<float()> getter, InplaceFunction<void(float)> setter, float end,
                 float duration) {
  Slot& s = Add(Kind::Number, owner, duration);
  s.getter = std::move(getter);
  s.setter = std::move(setter);
  s.to.x = end;
  return HandleOf(s);
}

// ---- ending and queries ------------------------------------------------------------------------------------------

Tweens::Slot* Tweens::FindRunning(TweenId id) {
  Slot* s = slots_.Find(id.index, id.generation);
  return s != nullptr && s->state == State::Running ? s : nullptr;
}

bool Tweens::IsActive(TweenId id) const {
  const Slot* s = slots_.Find(id.index, id.generation);
  return s != nullptr && (s->state == State::Running || s->state == State::Completing);
}

void Tweens::Reserve(size_t count) {
  slots_.Reserve(count);
  active_.reserve(count);
}

// active_ can still hold dead slots until the next Advance, so its size would count too many.
size_t Tweens::ActiveCount() const {
  return static_cast<size_t>(std::count_if(active_.begin(), active_.end(), [this](uint32_t i) {
    return slots_[i].state == State::Running || slots_[i].state == State::Completing;
  }));
}

void Tweens::Kill(TweenId id, bool complete) {
  Slot* s = FindRunning(id);
  if (s == nullptr) return;
  // With the target gone there is nowhere to write the end value, so the tween ends without its
  // completion callback.
  if (!complete || !s->target) {
    Retire(*s);
    return;
  }
  // A tween still waiting out its delay must begin first: that settles a relative end value and
  // runs onStart, which may itself kill the tween.
  if (!s->started) {
    Begin(*s);
    if (s->state != State::Running) return;
  }
  Apply(*s, 1.0f, true);
  Finish(*s);
}

void Tweens::KillAll(const Object& target, bool complete) {
  // Completion callbacks may append tweens, so the count is taken first and active_ is indexed
  // instead of iterated. Tweens added meanwhile survive.
  const size_t count = active_.size();
  for (size_t i = 0; i < count; ++i) {
    const Slot& s = slots_[active_[i]];
    if (s.state == State::Running && s.target.get() == &target) Kill(IdOf(s), complete);
  }
}

// Reaches the tweens whose target is the game object; fades and tints are held under their
// ColorTarget.
void Tweens::KillAll(const Transform& target, bool complete) {
  KillAll(target.gameObject(), complete);
}

void Tweens::Retire(Slot& s) {
  // The slot is reused only after the advance, since one of its callbacks may be running right now.
  s.state = State::Dead;
}

// ---- the advance -------------------------------------------------------------------------------------------------

void Tweens::Advance(float deltaTime) {
  // Tweens created by callbacks during this loop lie beyond count and take their first step in the
  // next Advance.
  const size_t count = active_.size();
  for (size_t i = 0; i < count; ++i) {
    Slot& s = slots_[active_[i]];
    if (s.state == State::Running) Step(s, deltaTime);
  }
  std::erase_if(active_, [this](uint32_t index) {
    if (slots_[index].state != State::Dead) return false;
    slots_.Remove(index);  // lets go of the callbacks' captures
    return true;
  });
}

void Tweens::Step(Slot& s, float deltaTime) {
  if (!s.target) {
    Retire(s);
    return;
  }
  if (s.delay > 0) {
    s.delay -= deltaTime;
    if (s.delay > 0) return;
    // The time left over after the delay counts toward the tween: a delay of 0.05 with steps of
    // 0.02 runs out on the third, which then plays 0.01.
    deltaTime = -s.delay;
    s.delay = 0;
  }
  if (!s.started) {
    Begin(s);
    if (s.state != State::Running) return;
  }
  s.elapsed += deltaTime;
  // A zero duration is done at once, so the division below is never reached with it. With a
  // duration of 0.5, an elapsed time of 0.4999995 already counts as done.
  const bool last = s.elapsed + kDoneEpsilon >= s.duration;
  Apply(s, last ? 1.0f : ApplyEase(s.ease, static_cast<float>(s.elapsed / s.duration)), last);
  if (s.onUpdate) {
    s.onUpdate();
    // The callback may have killed or completed the tween; going on would run onComplete after a
    // kill, or twice.
    if (s.state != State::Running) return;
  }
  if (last) Finish(s);
}

void Tweens::Finish(Slot& s) {
  // Set before the callback, so that the tween still reads as active there but can no longer be
  // killed or changed.
  s.state = State::Completing;
  if (s.onComplete) s.onComplete();
  Retire(s);
}

void Tweens::Begin(Slot& s) {
  // Set before onStart runs: a completing Kill from that callback would otherwise begin the tween
  // again, without end.
  s.started = true;
  Transform* t = TransformOf(s);
  switch (s.kind) {
    case Kind::Move:
    case Kind::Jump:
      s.from = Vector4(t->position(), 0.0f);
      break;
    case Kind::LocalMove:
    case Kind::LocalJump:
      s.from = Vector4(t->localPosition(), 0.0f);
      break;
    case Kind::MoveAxis:
      s.from.x = t->position()[s.axis];
      break;
    case Kind::Rotate:
      s.from = Vector4(t->eulerAngles(), 0.0f);
      // Only LocalAxisAdd builds on this; the other modes work from the Euler angles.
      s.startRotation = t->rotation();
      break;
    case Kind::LocalRotate:
      s.from = Vector4(t->localEulerAngles(), 0.0f);
      s.startRotation = t->localRotation();
      break;
    case Kind::Shake:
      s.from = Vector4(t->localEulerAngles(), 0.0f);
      // The reset comes first because ShakeWaypoint stores its angle in the same state.
      s.shake = Shake{};
      s.shake.next = ShakeWaypoint(s, 0);
      break;
    case Kind::Scale:
      s.from = Vector4(t->localScale(), 0.0f);
      break;
    case Kind::Fade:
      s.from.x = ColorOf(s).GetColor().a;
      break;
    case Kind::Tint:
      s.from = ColorOf(s).GetColor();
      break;
    case Kind::Number:
      s.from.x = s.getter();
      break;
  }
  // Shakes and local-axis turns are offsets by nature.
  const bool offset = s.kind == Kind::Shake || s.mode == RotateMode::LocalAxisAdd;
  // Turns the offset into an end value once: from 2 with an offset of 3 ends at 5. A shake keeps
  // its strength in `to`, and adding the start angles would spoil it.
  if (s.relative && !offset) s.to += s.from;
  if (s.onStart) s.onStart();
}

void Tweens::Apply(Slot& s, float eased, bool last) {
  Transform* t = TransformOf(s);
  // The last write uses the end value itself, so no rounding from the blend remains.
  const Vector4 value = last ? s.to : s.from + (s.to - s.from) * eased;
  switch (s.kind) {
    case Kind::Move:
      t->SetPosition(Xyz(value));
      break;
    case Kind::LocalMove:
      t->SetLocalPosition(Xyz(value));
      break;
    case Kind::MoveAxis: {
      // Read afresh each time, so other tweens can move the remaining axes meanwhile.
      Vector3 p = t->position();
      p[s.axis] = value.x;
      t->SetPosition(p);
      break;
    }
    case Kind::Jump:
    case Kind::LocalJump: {
      Vector3 p = Xyz(value);
      if (!last) {
        // Hops on top of an eased climb from the start height to the end height.
        const float tau = static_cast<float>(s.count) * eased - std::floor(static_cast<float>(s.count) * eased);
        p.y = s.from.y + s.amount * 4.0f * tau * (1.0f - tau) + (s.to.y - s.from.y) * eased * (2.0f - eased);
      }
      if (s.kind == Kind::Jump) {
        t->SetPosition(p);
      } else {
        t->SetLocalPosition(p);
      }
      break;
    }
    case Kind::Rotate:
    case Kind::LocalRotate: {
      const Vector3 from = Xyz(s.from);
      const Vector3 to = Xyz(s.to);
      Quaternion q;
      switch (s.mode) {
        case RotateMode::Shortest:
          q = math::Euler(last ? to : from + ShortestChange(from, to) * eased);
          break;
        case RotateMode::Beyond360:
          // The plain difference keeps whole turns: 0 to 720 spins twice.
          q = math::Euler(last ? to : from + (to - from) * eased);
          break;
        case RotateMode::LocalAxisAdd:
          // Built from the start rotation each time, so errors do not add up over frames; the turn
          // is about the object's own axes.
          q = s.startRotation * math::Euler(to * (last ? 1.0f : eased));
          break;
      }
      if (s.kind == Kind::Rotate) {
        t->SetRotation(q);
      } else {
        t->SetLocalRotation(q);
      }
      break;
    }
    case Kind::Shake:
      // Ends on the angles it started from.
      t->SetLocalEulerAngles(Xyz(s.from) + (last ? Vector3(0.0f) : ShakeOffset(s, eased)));
      break;
    case Kind::Scale:
      t->SetLocalScale(Xyz(value));
      break;
    case Kind::Fade: {
      // Only alpha is replaced, so changes made to the other channels during the fade are kept.
      Color color = ColorOf(s).GetColor();
      color.a = value.x;
      ColorOf(s).SetColor(color);
      break;
    }
    case Kind::Tint:
      ColorOf(s).SetColor(value);
      break;
    case Kind::Number:
      s.setter(value.x);
      break;
  }
}

// ---- shakes ------------------------------------------------------------------------------------------------------

// Fading shakes give each later segment more time (in proportion to its number) as the offsets shrink.
Vector3 Tweens::ShakeOffset(Slot& s, float eased) {
  const int n = s.count;
  // With 4 fading segments the total is 10 and the spans are 0.1, 0.2, 0.3 and 0.4. An eased
  // progress of 0.35 falls in the third, which starts at 0.3.
  const float total = s.fadeOut ? static_cast<float>(n * (n + 1)) / 2.0f : static_cast<float>(n);
  auto span = [&](int i) { return (s.fadeOut ? static_cast<float>(i + 1) : 1.0f) / total; };
  Shake& k = s.shake;
  // One long frame may cross several segments. Each waypoint is still made in turn, since its
  // angle builds on the one before. The state only moves forward, so eased progress must not fall.
  while (k.segment < n - 1 && eased >= k.segmentStart + span(k.segment)) {
    k.segmentStart += span(k.segment);
    ++k.segment;
    k.previous = k.next;
    k.next = ShakeWaypoint(s, k.segment);
  }
  const float f = std::clamp((eased - k.segmentStart) / span(k.segment), 0.0f, 1.0f);
  return k.previous + (k.next - k.previous) * f;
}

Vector3 Tweens::ShakeWaypoint(Slot& s, int index) {
  const int n = s.count;
  // The last waypoint is rest, so the shake settles before its end.
  if (index == n - 1) return Vector3(0.0f);
  const float r = s.amount;
  // Each waypoint swings to roughly the opposite side of the last, off by up to r degrees.
  s.shake.angle = index == 0 ? random_.Range(0.0f, 360.0f) : s.shake.angle - 180.0f + random_.Range(-r, r);
  const Vector3 strength = Xyz(s.to);
  // With 4 fading segments the strength goes 1, 0.75, 0.5, and then the zero waypoint.
  const Vector3 m = s.fadeOut ? strength * (1.0f - static_cast<float>(index) / static_cast<float>(n)) : strength;
  const float a = glm::radians(s.shake.angle);
  // The random turn about Y carries part of the x offset into z.
  return math::AngleAxis(random_.Range(-r, r), Vector3(0, 1, 0)) * (Vector3(std::cos(a), std::sin(a), 0.0f) * m);
}

}  // namespace gemshaft
