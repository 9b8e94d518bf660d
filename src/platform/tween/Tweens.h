// The tween facility of one runtime: moves, jumps, turns, scalings, shakes, fades and free number tweens, advanced
// once a frame after the routines by the frame's scaled delta. Tweens live in pooled slots with inline callbacks,
// so a steady game starts and ends tweens without touching the heap.
//
// Every tween has a target (an object or a component) held by reference: once the target is destroyed the tween
// ends silently, without its completion callback; a deactivated target keeps tweening. The start value is read at
// the tween's first update, which already applies that frame's delta; the last update writes exactly the end value.
// Within one update the callbacks run: start (the first time), values applied, on-update, on-complete, then the
// tween ends. Callbacks may kill tweens and start new ones; a tween started during the advance first updates on
// the next frame.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/InplaceFunction.h"
#include "platform/core/Ref.h"
#include "platform/core/SlotTable.h"
#include "platform/math/Color.h"
#include "platform/math/Math.h"
#include "platform/tween/Tween.h"

namespace gemshaft {

class ColorTarget;
class Random;
class Transform;

enum class RotateMode : uint8_t {
  Shortest,      // each axis turns at most 180 degrees toward the end angles
  Beyond360,     // turns by the raw difference of the angles, so full turns happen
  LocalAxisAdd,  // the end angles are added about the object's own axes, starting from its rotation
};

class Tweens {
 public:
  explicit Tweens(Random& random) : random_(random) {}
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  // Positions: world or local; one world axis only (the other two follow whatever else moves the object).
  Tween Move(Transform& target, Vector3 end, float duration);
  Tween LocalMove(Transform& target, Vector3 end, float duration);
  Tween MoveX(Transform& target, float end, float duration) { return MoveAxis(target, 0, end, duration); }
  Tween MoveY(Transform& target, float end, float duration) { return MoveAxis(target, 1, end, duration); }
  Tween MoveZ(Transform& target, float end, float duration) { return MoveAxis(target, 2, end, duration); }
  // `count` hops of height `power` over `duration`, landing on `end`; the whole jump follows the tween's ease.
  Tween Jump(Transform& target, Vector3 end, float power, int count, float duration);
  Tween LocalJump(Transform& target, Vector3 end, float power, int count, float duration);

  // Rotations to Euler angles in degrees (world or local).
  Tween Rotate(Transform& target, Vector3 end, float duration, RotateMode mode = RotateMode::Shortest);
  Tween LocalRotate(Transform& target, Vector3 end, float duration, RotateMode mode = RotateMode::Shortest);
  // Shakes the local angles through random offsets of up to `strength` degrees, `vibrato` offsets a second, and
  // returns to the starting angles. `randomness` (degrees) spreads the directions.
  Tween ShakeRotation(Transform& target, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                      bool fadeOut = true);

  // Local scale.
  Tween Scale(Transform& target, float end, float duration) { return Scale(target, Vector3(end), duration); }
  Tween Scale(Transform& target, Vector3 end, float duration);

  // Colours: a fade changes only the alpha.
  Tween Fade(ColorTarget& target, float alpha, float duration);
  Tween ToColor(ColorTarget& target, Color end, float duration);

  // A free number: `getter` is read once at the start, `setter` gets every value. The tween belongs to `owner`
  // (usually the component whose state the callbacks touch) and ends silently with it.
  Tween To(Object& owner, InplaceFunction<float()> getter, InplaceFunction<void(float)> setter, float end,
           float duration);

  // Ends a tween; with `complete`, the end value is written and the completion callback runs first (not if the
  // target is gone). Unknown or stale ids are ignored.
  void Kill(TweenId id, bool complete = false);
  // Ends every running tween of this target (tweens a completion callback starts meanwhile keep running).
  void KillAll(const Object& target, bool complete = false);
  void KillAll(const Transform& target, bool complete = false);
  bool IsActive(TweenId id) const;
  size_t ActiveCount() const;
  // Makes room for `count` tweens running at once, so starting them in play never grows the tables.
  void Reserve(size_t count);

  // Called by the runtime once a frame with the frame's scaled delta.
  void Advance(float deltaTime);

 private:
  friend class Tween;

  // Kinds before Fade tween a transform (the target is its object); Fade and Tint a colour target.
  enum class Kind : uint8_t {
    Move,
    LocalMove,
    MoveAxis,
    Jump,
    LocalJump,
    Rotate,
    LocalRotate,
    Shake,
    Scale,
    Fade,
    Tint,
    Number
  };
  enum class State : uint8_t { Free, Running, Completing, Dead };

  // The two waypoints around the shake's current time; later ones are drawn when the shake reaches them, so a shake
  // needs no list of them.
  struct Shake {
    Vector3 previous{0.0f};
    Vector3 next{0.0f};
    float angle = 0;         // direction of the last waypoint drawn, degrees
    float segmentStart = 0;  // eased progress at which the segment toward `next` began
    int segment = 0;         // index of `next`
  };

  struct Slot {
    uint32_t index = 0;
    State state = State::Free;
    Kind kind = Kind::Move;
    Ease ease = Ease::OutQuad;
    RotateMode mode = RotateMode::Shortest;
    bool started = false;
    bool relative = false;
    bool fadeOut = false;
    uint8_t axis = 0;
    int count = 0;     // jumps, or the shake's vibrato
    float amount = 0;  // jump power, or the shake's randomness
    float duration = 0;
    float delay = 0;
    double elapsed = 0;
    Ref<Object> target;
    Vector4 from{0.0f};
    Vector4 to{0.0f};  // the end value (the offset for local-axis rotations, the strength for shakes)
    Quaternion startRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Shake shake;
    InplaceFunction<void()> onStart, onUpdate, onComplete;
    InplaceFunction<float()> getter;
    InplaceFunction<void(float)> setter;
  };

  Slot& Add(Kind kind, Object& target, float duration);
  TweenId IdOf(const Slot& slot) const { return TweenId{slot.index, slots_.generation(slot.index)}; }
  Tween HandleOf(const Slot& slot) { return Tween(*this, IdOf(slot)); }
  Slot* FindRunning(TweenId id);
  static Transform* TransformOf(const Slot& s);  // null for colour and number tweens
  static ColorTarget& ColorOf(const Slot& s);    // Fade and Tint only
  Tween MoveAxis(Transform& target, uint8_t axis, float end, float duration);
  Tween AddJump(Kind kind, Transform& target, Vector3 end, float power, int count, float duration);
  Tween AddRotate(Kind kind, Transform& target, Vector3 end, float duration, RotateMode mode);

  void Step(Slot& s, float deltaTime);
  void Begin(Slot& s);
  void Apply(Slot& s, float eased, bool last);
  void Finish(Slot& s);
  void Retire(Slot& s);
  Vector3 ShakeOffset(Slot& s, float eased);
  Vector3 ShakeWaypoint(Slot& s, int index);

  Random& random_;
  SlotTable<Slot, true> slots_;   // slots never move, so a running callback's slot stays put
  std::vector<uint32_t> active_;  // slots in the order their tweens began; ended ones are swept after each advance
};

}  // namespace gemshaft
