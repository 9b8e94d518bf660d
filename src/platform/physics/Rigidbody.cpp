/*
 * Turns explosions into velocity for the next physics step to carry out, and enters or withdraws
 * the body from the physics as it is enabled or disabled.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace gemshaft {

void Rigidbody::AddExplosionForce(float force, Vector3 position, float radius) {
  if (isKinematic || mass <= 0) return;
  Vector3 away = transform().position() - position;
  float distance = glm::length(away);
  if (radius > 0 && distance > radius) return;
  // With radius 5, a body 2 away gets 0.6 of the force; a radius of zero or less gives full force
  // at any distance.
  float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
  Vector3 direction = distance > 1e-6f ? away / distance : Vector3(0, 1, 0);
  // A sleeping body needs no wake call: Step moves it once its velocity isn't zero.
  velocity += direction * (force * falloff * Time::kFixedDeltaTime / mass);
}

// Counts unregistered colliders too, so registering them later need not grow the list.
void Rigidbody::TakeRoom() {
  size_t volumes = 0;
  for (const auto& c : gameObject().components()) volumes += ComponentCast<Collider>(c.get()) != nullptr ? 1 : 0;
  slots_.reserve(volumes);
}

void Rigidbody::OnEnable() {
  runtime().physics().Add(*this);
}

void Rigidbody::OnDisable() {
  runtime().physics().Remove(*this);
}

}  // namespace gemshaft
