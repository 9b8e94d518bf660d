// Where a player can walk on one floor, as a grid made from the solid volumes standing on it, and the way from
// one point to another round them: the autoplay player plans its walks with it, so a machine bought in its way
// or a rail round the shaft never holds it up.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"

namespace gemshaft {

class GameObject;
class Runtime;

namespace autoplay {

class FloorMap {
 public:
  static constexpr float kCell = 0.25f;
  static constexpr float kHalfExtent = 20.0f;  // the map covers x and z in -20..20 round the world's centre

  // Marks every cell a body of `clearance` radius cannot stand in, from the enabled solid volumes of active
  // objects that reach into the body's height above `floorY` (the player's own volumes left out), and from the
  // trigger volumes tagged one of `avoid` other than those of `except` (zones that act on whoever walks in).
  void Build(Runtime& runtime, float floorY, float clearance, const GameObject* player,
             const std::vector<std::string_view>& avoid, const GameObject* except);

  // The corners of a walk from `from` to `to` (the last one is `to`, or the free cell nearest it when it stands
  // in a blocked cell); empty when no way exists.
  std::vector<Vector3> Path(Vector3 from, Vector3 to) const;

  bool Blocked(Vector3 p) const;

 private:
  int Size() const { return size_; }
  int Index(int x, int z) const { return z * size_ + x; }
  bool Cell(Vector3 p, int& x, int& z) const;
  Vector3 Centre(int x, int z) const;
  bool Free(int x, int z) const;
  bool Clear(int x0, int z0, int x1, int z1) const;  // a straight line between two cells crosses only free ones
  // Moves (x, z) to the nearest free cell, of equally near ones the one nearest (towardX, towardZ).
  bool NearestFree(int& x, int& z, int towardX, int towardZ) const;

  int size_ = 0;
  float y_ = 0;
  std::vector<uint8_t> blocked_;
};

}  // namespace autoplay
}  // namespace gemshaft
