// What the player's components need from subsystems built above them (the mine, the shovel, the tutorial hints).
// Those subsystems implement these interfaces on their own components or fill the hooks, so the player never
// includes them; an absent implementation simply means the feature is not in the level.
#pragma once

#include <string_view>

namespace gemshaft {

// Implemented by the shovel the character carries in the mine (on the player object).
class PlayerShovel {
 public:
  virtual ~PlayerShovel() = default;
  virtual void OpenShovel() = 0;
  virtual void CloseShovel() = 0;
};

// Implemented by the mine manager: how much height one level of depth adds to the shaft.
class PlayerMineDepth {
 public:
  virtual ~PlayerMineDepth() = default;
  virtual float SetOfSoilHeight() const = 0;
};

// Implemented by the items carried on the back (mine objects): dropped, they become pick-ups on the ground
// again, with a body that the drop's blast can push.
class GroundDroppable {
 public:
  virtual ~GroundDroppable() = default;
  virtual void FallToTheGround() = 0;
};

struct PlayerHooks {
  PlayerHooks() = delete;
  // Filled by the tutorial hints: show the named hint for `remaining` seconds, starting after `starting` seconds.
  static inline void (*openTutorial)(std::string_view name, float remaining, float starting) = nullptr;
};

}  // namespace gemshaft
