// The player's capsule: moved by the game with Move(motion), it collides with solid volumes and slides along them,
// steps onto ledges lower than stepOffset and won't walk up slopes steeper than slopeLimit. Trigger volumes never
// block it; it makes trigger messages like a body does. The capsule stays upright whatever the object's rotation.
// Loose bodies (a Rigidbody that is not kinematic) and the controller pass through each other: a small thing lying
// on the floor neither stops the walker nor is shoved by it, through a wall or off a ledge.
#pragma once

#include <vector>

#include "platform/physics/Collider.h"

namespace gemshaft {

class CharacterController final : public Collider {
 public:
  float slopeLimit = 45.0f;  // degrees
  float stepOffset = 0.3f;
  float skinWidth = 0.08f;  // how close below the feet ground still counts as under them

  static void Fields(auto& f) {
    Collider::Fields(f);
    FIELD(height_, kNonNegative);
    FIELD(radius_, kNonNegative);
    FIELD(slopeLimit, Between(0, 90));
    FIELD(stepOffset, kNonNegative);
    FIELD(skinWidth, kNonNegative);
  }

  // Moves by `motion` (a displacement: no gravity is added), colliding on the way. Moves shorter than 0.001 and
  // moves of a disabled or inactive controller do nothing. Teleport by disabling, moving the transform, enabling.
  void Move(Vector3 motion);
  bool isGrounded() const { return isGrounded_; }
  Vector3 velocity() const { return velocity_; }  // of the last move: its displacement over that frame's delta

  float height() const { return height_; }
  void SetHeight(float height) {
    height_ = height;
    Reshaped();
  }
  float radius() const { return radius_; }
  void SetRadius(float radius) {
    radius_ = radius;
    Reshaped();
  }

  LocalShape Describe() const override;

 protected:
  // Room for the solids a move meets among the level's busiest props, taken with the level.
  void TakeRoom() override { solids_.reserve(64); }

 private:
  enum Hit : uint8_t { kSides = 1, kAbove = 2, kBelow = 4 };
  // Moves the capsule (given by its centre) by `delta` in short steps, pushed out of what it meets.
  uint8_t Slide(Vector3& centre, Vector3 delta) const;
  bool Walkable(Vector3 normal) const;

  float height_ = 2.0f;
  float radius_ = 0.5f;
  bool isGrounded_ = false;
  Vector3 velocity_{0.0f};
  Shape capsule_;              // the capsule at the start of the current move
  float stepHeight_ = 0.0f;    // the step offset in world units, for the current move
  std::vector<Shape> solids_;  // the solid volumes near the current move
};

}  // namespace gemshaft
