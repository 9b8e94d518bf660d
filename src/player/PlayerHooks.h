// What the player's components need from folders built above them (the mine and its shovel). The player holds
// references to their classes, which it only declares, and calls them through these hooks; the folder that
// defines the classes fills the hooks of each runtime when it registers (runtime.Extension<PlayerHooks>()).
// An empty hook means the feature is not in this game.
#pragma once

#include "platform/core/Ref.h"

namespace gemshaft {

class CharacterShovel;
class MineManager;

struct PlayerHooks {
  // Shows (stepping onto the mine floor) or hides (back on the top floor) the shovel the character carries.
  void (*showShovel)(const Ref<CharacterShovel>& shovel, bool shown) = nullptr;
  // How much height one level of depth adds to the shaft.
  float (*setOfSoilHeight)(const Ref<MineManager>& mine) = nullptr;
};

// Implemented by the items carried on the back (mine objects): dropped, they become pick-ups on the ground
// again, with a body that the drop's blast can push.
class GroundDroppable {
 public:
  virtual ~GroundDroppable() = default;
  virtual void FallToTheGround() = 0;
};

}  // namespace gemshaft
