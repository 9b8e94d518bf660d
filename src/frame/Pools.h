// The game's pools, one per kind of pooled thing. They differ only in what their level data fills them with, and
// each is its own class so the registry can hold and find each one by type.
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
class SoilPiecesPool final : public Pool {};             // debris of dug soil
class SoilVFXPool final : public Pool {};                // dust of dug soil

}  // namespace gemshaft
