// The raw item of the production chain, dug out of soil blocks and carried on the back, and the small gem pieces
// that show inside a block which holds one. Both are pooled; the mine object becomes a pick-up when it lies free.
#pragma once

#include "frame/PooledItem.h"
#include "player/PlayerHooks.h"

namespace gemshaft {

class MineObject final : public PooledItem<&GameComponents::mineObjectPool>, public GroundDroppable {
 public:
  // Lying free: a body (so it falls and rolls), its box volume on, and its first child's volume tagged as a
  // pick-up. The body and box live on the template from the start and are only switched, so nothing is made here.
  void FallToTheGround() override;
  // Carried: no body, no box, and a first child that the player's volume no longer reacts to.
  void TookByPlayer();
  void SendBackToPool() override;
  bool lyingFree() const;
};

class MineObjectPartInSoil final : public PooledItem<&GameComponents::mineObjectPartsInSoilPool> {};

}  // namespace gemshaft
