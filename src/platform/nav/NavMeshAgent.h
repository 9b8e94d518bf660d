// Walks its object to a destination on the floor plane: straight-line steering that accelerates to `speed`,
// turns the object toward its motion at `angularSpeed` and brakes so it comes to rest on the goal (within
// `stoppingDistance` of it, or on it to well under 0.01 when that is 0). Moves in its own Update, with the
// frame's game time, so game code updating after it sees where it has gone this frame.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace gemshaft {

class NavMeshAgent : public Component {
 public:
  float speed = 3.5f;        // top speed, units per second
  float angularSpeed = 120;  // degrees per second
  float acceleration = 8;    // units per second squared, speeding up and braking alike
  float stoppingDistance = 0;
  bool autoBraking = true;  // off: runs at full speed up to the goal and stops dead there
  float radius = 0.5f;      // the agent's size; straight-line steering does not avoid others yet
  bool isStopped = false;   // keeps the path but brakes to a stand until cleared

  static void Fields(auto& f) {
    FIELD(speed, kNonNegative);
    FIELD(angularSpeed, kNonNegative);
    FIELD(acceleration, kNonNegative);
    FIELD(stoppingDistance, kNonNegative);
    FIELD(autoBraking);
    FIELD(radius, kNonNegative);
  }

  // Starts the move. Returns false and changes nothing while the agent is disabled or its object inactive.
  bool SetDestination(Vector3 target);
  Vector3 destination() const { return destination_; }
  Vector3 velocity() const { return velocity_; }
  // Replaces the current velocity; steering carries on from it.
  void SetVelocity(Vector3 velocity) { velocity_ = velocity; }
  // Horizontal distance still to go; 0 without a path (arrived, never sent, or disabled).
  float remainingDistance() const;
  bool hasPath() const { return hasPath_; }
  bool pathPending() const { return false; }  // straight paths are known at once

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void Arrive();

  Vector3 destination_{0.0f};
  Vector3 velocity_{0.0f};
  bool hasPath_ = false;
};

}  // namespace gemshaft
