// A simple moving body: gravity, velocity, resting on and sliding along solid volumes (not other loose bodies, nor
// a character controller), and pushes. Its own volumes are the solid colliders on its object. Having one on an object
// is also what lets that object's volumes exchange trigger messages.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"

namespace gemshaft {

class Rigidbody final : public Component {
 public:
  float mass = 1.0f;
  bool useGravity = true;
  bool isKinematic = false;  // moved only by its transform; still makes trigger messages
  Vector3 velocity{0.0f};

  static void Fields(auto& f) {
    FIELD(mass, kPositive);
    FIELD(useGravity);
    FIELD(isKinematic);
  }

  // A blast at `position`: bodies within `radius` are pushed away from it, fully at the centre and not at all at
  // the rim (1 - distance / radius). The force acts for one fixed step, so a change of speed of
  // force * falloff * 0.02 / mass. A radius of 0 or less reaches everywhere at full strength.
  void AddExplosionForce(float force, Vector3 position, float radius);

 protected:
  // Room for the slots of its object's volumes, so that the frame it first moves in (a find dropped) adds none.
  void TakeRoom() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics;
  bool registered_ = false;
  bool asleep_ = false;
  uint64_t sleepStamp_ = 0;  // its transform's stamp when it fell asleep
  std::vector<int> slots_;   // the physics slots of this object's registered volumes
};

}  // namespace gemshaft
