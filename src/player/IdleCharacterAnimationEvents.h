// Answers the animation events of the character's clips on the model: each footfall of the walk and run clips
// plays a footstep for the floor last touched (rock or water; nothing on an untyped floor), on the footstep
// channel, so it follows the sound-effects setting.
#pragma once

#include "platform/core/Component.h"
#include "player/IdleCharacterFloorTrigger.h"

namespace gemshaft {

class IdleCharacterAnimationEvents : public Component {
 public:
  Ref<IdleCharacterFloorTrigger> floorTrigger;  // on the child "FloorTrigger", found at initialisation

  void FootStep();

  bool OnAnimationEvent(std::string_view name, const AnimationEventArg& arg) override;

 protected:
  void Awake() override;
};

}  // namespace gemshaft
