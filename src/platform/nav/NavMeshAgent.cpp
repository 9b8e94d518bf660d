#include "platform/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Runtime.h"

namespace gemshaft {
namespace {

Vector3 Horizontal(Vector3 v) {
  return Vector3(v.x, 0, v.z);
}

}  // namespace

bool NavMeshAgent::SetDestination(Vector3 target) {
  if (!isActiveAndEnabled()) return false;
  destination_ = target;
  hasPath_ = true;
  return true;
}

float NavMeshAgent::remainingDistance() const {
  return hasPath_ ? glm::length(Horizontal(destination_ - transform().position())) : 0.0f;
}

void NavMeshAgent::OnDisable() {
  hasPath_ = false;
  velocity_ = Vector3(0.0f);
}

void NavMeshAgent::Arrive() {
  hasPath_ = false;
  velocity_ = Vector3(0.0f);
}

void NavMeshAgent::Update() {
  const float dt = runtime().time().deltaTime;
  if (dt <= 0) return;
  const Vector3 position = transform().position();
  const bool steering = hasPath_ && !isStopped;

  Vector3 direction(0.0f);
  float reach = 0;  // how far it may still go before it is at the stopping distance
  Vector3 wanted(0.0f);
  if (steering) {
    const Vector3 toGoal = Horizontal(destination_ - position);
    const float distance = glm::length(toGoal);
    reach = distance - stoppingDistance;
    if (reach <= 0) {
      Arrive();
      return;
    }
    direction = toGoal / distance;
    // The speed from which braking at `acceleration` ends exactly on the goal.
    const float top = autoBraking ? std::min(speed, std::sqrt(2 * acceleration * reach)) : speed;
    wanted = direction * top;
  }
  velocity_ = math::MoveTowards(velocity_, wanted, acceleration * dt);

  const Vector3 step = velocity_ * dt;
  // A step that would reach or pass the goal ends on it: no overshoot, no circling back.
  if (steering && glm::dot(step, direction) >= reach) {
    transform().SetPosition(position + direction * reach);
    Arrive();
    return;
  }
  transform().SetPosition(position + step);

  const Vector3 heading = Horizontal(velocity_);
  if (glm::length(heading) > 1e-4f) {
    transform().SetRotation(
        math::RotateTowards(transform().rotation(), math::LookRotation(heading), angularSpeed * dt));
  }
}

}  // namespace gemshaft
