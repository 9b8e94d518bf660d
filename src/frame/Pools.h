// The game's pools, one per kind of pooled thing. Each is its own class so the registry can hold and find each
// one by type. Each fills itself when it starts, with as many copies as the level asks for.
#pragma once

#include "frame/Pool.h"
#include "platform/render/Material.h"

namespace gemshaft {

class DiamondPool final : public Pool {};
class MeltedDiamondPool final : public Pool {};
class RingPool final : public Pool {};
class NecklacePool final : public Pool {};
class EarringPool final : public Pool {};
class MineObjectPool final : public Pool {};
class MineObjectPartsInSoilPool final : public Pool {};  // the mine parts shown inside soil blocks

// Debris of dug soil: three pieces in the block's look tumble out of each dug block and come back after a second.
class SoilPiecesPool final : public Pool {
 public:
  void Spawn(Vector3 position, const Asset<Material>& material) { StartCoroutine(SpawnPieces(position, material)); }
  Routine SpawnPieces(Vector3 position, Asset<Material> material);
};

// Dust of dug soil: one puff in the block's look, back after a second.
class SoilVFXPool final : public Pool {
 public:
  void Spawn(Vector3 position, const Asset<Material>& material) { StartCoroutine(SpawnAndClose(position, material)); }
  Routine SpawnAndClose(Vector3 position, Asset<Material> material);
};

}  // namespace gemshaft
