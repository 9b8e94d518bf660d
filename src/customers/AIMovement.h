// A walking figure's legs: sends its navigation agent to points on the floor, turns it slowly toward a point and
// tells whether it has arrived, measuring on the floor plane only (height never counts).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/nav/NavMeshAgent.h"

namespace gemshaft {

class AIMovement : public Component {
 public:
  COMPONENT_BASE(AIMovement, Component);
  static constexpr float rotationSpeed = 25;

  // Found on creation.
  Ref<NavMeshAgent> agent;

  void GoToPosition(Vector3 position);
  void RotateToPosition(Vector3 position, float speed);
  // The rotation that turns `t` a step (frame time x speed) toward looking at `target`, about the vertical only.
  Quaternion LookAtSlowly(const Transform& t, Vector3 target, float speed) const;
  bool AmIArrivePosition(Vector3 position, float distance) const;

 protected:
  void Awake() override;
};

// A customer's movement.
class CustomerMovement final : public AIMovement {};

}  // namespace gemshaft
