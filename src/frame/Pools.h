// The game's pools, one per kind of pooled thing. Each is its own class so the registry can hold and find each
// one by type. The item pools are filled by the components that make their items; the two soil effect pools have
// no such owner and fill themselves when they start.
#pragma once

#include "frame/Pool.h"

namespace gemshaft {

class DiamondPool final : public Pool {};
class MeltedDiamondPool final : public Pool {};
class RingPool final : public Pool {};
class NecklacePool final : public Pool {};
class EarringPool final : public Pool {};
class MineObjectPool final : public Pool {};
class MineObjectPartsInSoilPool final : public Pool {};  // the mine parts shown inside soil blocks

// Debris of dug soil.
class SoilPiecesPool final : public Pool {
 protected:
  void Start() override { Initialize(5); }
};

// Dust of dug soil.
class SoilVFXPool final : public Pool {
 protected:
  void Start() override { Initialize(5); }
};

}  // namespace gemshaft
