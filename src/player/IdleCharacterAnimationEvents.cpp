/*
 * Turns a clip's "FootStep" event into a random footstep sound, picked by the floor type that the
 * trigger on the "FloorTrigger" child holds at that moment.
 */
#include "player/IdleCharacterAnimationEvents.h"

#include "feedback/SoundManager.h"

namespace gemshaft {

void IdleCharacterAnimationEvents::Awake() {
  Transform* child = transform().Find("FloorTrigger");
  floorTrigger = child != nullptr ? child->gameObject().GetComponent<IdleCharacterFloorTrigger>() : nullptr;
}

bool IdleCharacterAnimationEvents::OnAnimationEvent(std::string_view name, const AnimationEventArg&) {
  if (name != "FootStep") return false;
  FootStep();
  return true;
}

void IdleCharacterAnimationEvents::FootStep() {
  SoundManager* manager = SoundManager::Instance();
  if (manager == nullptr || !floorTrigger || manager->Sounds() == nullptr) return;
  const Sounds& sounds = *manager->Sounds();
  switch (floorTrigger->type) {
    case FloorType::Types::Water:
      manager->PlayRandomFootstepSound(sounds.footStepSoundsOnWater);
      break;
    case FloorType::Types::Cocrete:
      manager->PlayRandomFootstepSound(sounds.footStepSoundsOnRock);
      break;
    // None is the default type, so steps stay silent until the trigger has taken over a typed
    // floor.
    case FloorType::Types::None:
      break;
  }
}

}  // namespace gemshaft
