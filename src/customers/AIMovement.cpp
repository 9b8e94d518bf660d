/*
 * Passes floor targets to the navigation agent at the figure's own height, and turns the figure by
 * a fraction per frame instead of a fixed angle.
 */
#include "customers/AIMovement.h"

namespace gemshaft {

void AIMovement::Awake() {
  agent = GetComponent<NavMeshAgent>();
}

void AIMovement::GoToPosition(Vector3 position) {
  if (agent) agent->SetDestination(Vector3(position.x, transform().position().y, position.z));
}

void AIMovement::RotateToPosition(Vector3 position, float speed) {
  transform().SetRotation(LookAtSlowly(transform(), position, speed));
}

Quaternion AIMovement::LookAtSlowly(const Transform& t, Vector3 target, float speed) const {
  Quaternion look = math::LookRotation(target - t.position());
  // At speed 25, a frame of 0.02 s goes 0.5 of the way to the target rotation.
  Quaternion turned = math::Slerp(t.rotation(), look, runtime().time().deltaTime * speed);
  // Keeping only w and y drops any tilt, and normalising restores the unit length.
  return glm::normalize(Quaternion(turned.w, 0, turned.y, 0));
}

bool AIMovement::AmIArrivePosition(Vector3 position, float distance) const {
  Vector3 here = transform().position();
  Vector2 d(position.x - here.x, position.z - here.z);
  return glm::length(d) <= distance;
}

}  // namespace gemshaft
