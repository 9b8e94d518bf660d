#include "platform/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Runtime.h"
#include "platform/math/Random.h"

namespace gemshaft {

void ParticleEffect::Play() {
  if (!gameObject().activeInHierarchy()) return;
  playing_ = true;
  startTime_ = runtime().time().time;
  // One draw per burst, whatever the burst count, so tuning an effect never shifts the game's own random draws.
  seed_ = runtime().random().NextU32();
}

void ParticleEffect::Stop() {
  playing_ = false;
}

float ParticleEffect::Age() const {
  return static_cast<float>(runtime().time().time - startTime_);
}

bool ParticleEffect::isPlaying() const {
  return playing_ && Age() < std::max(duration, lifetime);
}

int ParticleEffect::ParticleCount() const {
  return playing_ && Age() < lifetime ? std::max(burstCount, 0) : 0;
}

Vector3 ParticleEffect::ParticlePosition(int index) const {
  // Each particle's direction comes from its own stream, so reading one never depends on reading the others.
  Random stream(seed_ + static_cast<uint64_t>(index));
  float up = stream.Value();
  float angle = stream.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
  float out = std::sqrt(1.0f - up * up);
  Vector3 direction(out * std::cos(angle), up, out * std::sin(angle));
  float age = Age();
  return transform().position() + direction * (speed * age) + Vector3(0, -0.5f * gravity * age * age, 0);
}

void ParticleEffect::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleEffect::OnDisable() {
  Stop();
}

}  // namespace gemshaft
