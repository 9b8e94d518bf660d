// Sits on the character's "FloorTrigger" child: every physics step it touches a floor, it takes over that
// floor's type, which the footsteps then play by.
#pragma once

#include "player/FloorType.h"

namespace gemshaft {

class IdleCharacterFloorTrigger : public FloorType {
 public:
  void OnTriggerEnter(Collider& other) override { Touch(other); }
  void OnTriggerStay(Collider& other) override { Touch(other); }

 private:
  void Touch(Collider& other);
};

}  // namespace gemshaft
