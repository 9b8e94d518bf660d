/*
 * Copies a touched floor's type; a collider without a Floor leaves the last type standing.
 */
#include "player/IdleCharacterFloorTrigger.h"

#include "platform/physics/Collider.h"
#include "player/Floor.h"

namespace gemshaft {

void IdleCharacterFloorTrigger::Touch(Collider& other) {
  if (const Floor* floor = other.GetComponent<Floor>(); floor != nullptr && floor->type != type) type = floor->type;
}

}  // namespace gemshaft
