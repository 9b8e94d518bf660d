// A burst of particles a host draws: every Play throws `burstCount` particles up and out from the object at
// `speed`, falling under `gravity` for `lifetime` seconds. Positions are a pure function of the burst's seed and
// age, so the effect costs nothing per frame and a replay with the same seed draws the same burst. Switching the
// object on plays it from the start (when `playOnAwake`); switching it off ends it.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Math.h"

namespace gemshaft {

class ParticleEffect : public Component {
 public:
  bool playOnAwake = true;
  float duration = 1;  // seconds the effect counts as playing, at least as long as its particles live
  int burstCount = 10;
  Color color{1, 1, 1, 1};
  float speed = 3;        // units per second at the burst
  float lifetime = 1;     // seconds each particle lives
  float gravity = 9.81f;  // downward acceleration, units per second squared

  static void Fields(auto& f) {
    FIELD(playOnAwake);
    FIELD(duration, kNonNegative);
    FIELD(burstCount, kCount);
    FIELD(color, kUnit);
    FIELD(speed, kNonNegative);
    FIELD(lifetime, kNonNegative);
    FIELD(gravity);
  }

  // Starts a new burst now (a burst still in the air is replaced). Nothing while the object is inactive.
  void Play();
  void Stop();
  bool isPlaying() const;

  // For the host: game time of the current burst, the particles alive now and where each one is.
  double startTime() const { return startTime_; }
  int ParticleCount() const;
  Vector3 ParticlePosition(int index) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float Age() const;

  bool playing_ = false;
  double startTime_ = 0;
  uint64_t seed_ = 0;
};

}  // namespace gemshaft
