/*
 * Turns the colliders standing on one floor into a square grid of blocked and free cells, then
 * finds walks across it with A* and cuts them down to their corners. Build has to run first: until
 * then the grid has size zero, so each point counts as blocked and Path returns nothing. Build
 * overwrites the size, height and cells that the const queries read, so a map is a snapshot of the
 * scene until it is built again. Cells depend on x and z alone; the height of a point passed in is
 * ignored.
 */
#include "autoplay/FloorMap.h"

#include <algorithm>
#include <cmath>
#include <queue>

#include "platform/core/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace gemshaft::autoplay {
namespace {

// The part of a body's height that bumps into things: above ankles and kerbs, below the head.
constexpr float kBodyFrom = 0.3f;
constexpr float kBodyTo = 1.8f;

}  // namespace

// The walker's radius is added to each volume's bounds here, so the searches below can treat the
// walker as a point.
void FloorMap::Build(Runtime& runtime, float floorY, float clearance, const GameObject* player,
                     const std::vector<std::string_view>& avoid, const GameObject* except) {
  // 2 * 20 / 0.25 gives 160 cells a side. Rounding keeps a float error from dropping the last
  // cell.
  size_ = static_cast<int>(std::lround(2 * kHalfExtent / kCell));
  y_ = floorY;
  blocked_.assign(static_cast<size_t>(size_) * static_cast<size_t>(size_), 0);
  std::vector<Collider*> found;
  // The query box is centred 1.05 above the floor with a half height of 0.75, so it spans 0.3 to
  // 1.8.
  Vector3 centre(0, floorY + (kBodyFrom + kBodyTo) / 2, 0);
  runtime.physics().OverlapBox(centre, Vector3(kHalfExtent, (kBodyTo - kBodyFrom) / 2, kHalfExtent),
                               Quaternion(1, 0, 0, 0), found);
  for (Collider* c : found) {
    if (!c->enabled() || !c->gameObject().activeInHierarchy()) continue;
    // Without this the player's own colliders would block the cells it stands in.
    if (player != nullptr && c->gameObject().transform().IsChildOf(player->transform())) continue;
    if (c->isTrigger()) {
      bool avoided = std::find(avoid.begin(), avoid.end(), c->gameObject().tag()) != avoid.end();
      // Parentage counts in both directions, so the trigger may sit above or below `except` in the
      // hierarchy.
      bool wanted = except != nullptr && (c->gameObject().transform().IsChildOf(except->transform()) ||
                                          except->transform().IsChildOf(c->gameObject().transform()));
      if (!avoided || wanted) continue;
    }
    Aabb b = c->bounds();
    if (b.max.y < floorY + kBodyFrom || b.min.y > floorY + kBodyTo) continue;
    // Bounds from x = 1 to 2 with a clearance of 0.3 give floor(82.8) = 82 and floor(89.2) = 89,
    // so columns 82 to 89 are blocked. The floor matters left of the map: a plain cast would turn
    // -0.4 into column 0.
    int x0 = static_cast<int>(std::floor((b.min.x - clearance + kHalfExtent) / kCell));
    int x1 = static_cast<int>(std::floor((b.max.x + clearance + kHalfExtent) / kCell));
    int z0 = static_cast<int>(std::floor((b.min.z - clearance + kHalfExtent) / kCell));
    int z1 = static_cast<int>(std::floor((b.max.z + clearance + kHalfExtent) / kCell));
    // Clamping marks just the part of a volume that lies on the map; one wholly outside leaves the
    // loops empty.
    for (int z = std::max(z0, 0); z <= std::min(z1, size_ - 1); ++z) {
      for (int x = std::max(x0, 0); x <= std::min(x1, size_ - 1); ++x) blocked_[Index(x, z)] = 1;
    }
  }
}

// Fills x and z even when it returns false, so check the result before indexing with them. An edge
// at -20 belongs to cell 0, while +20 gives 160 and is outside.
bool FloorMap::Cell(Vector3 p, int& x, int& z) const {
  x = static_cast<int>(std::floor((p.x + kHalfExtent) / kCell));
  z = static_cast<int>(std::floor((p.z + kHalfExtent) / kCell));
  return x >= 0 && z >= 0 && x < size_ && z < size_;
}

// The half cell moves from the cell's low edge to its middle: cell 80 gives 80.5 * 0.25 - 20 =
// 0.125.
Vector3 FloorMap::Centre(int x, int z) const {
  return Vector3((static_cast<float>(x) + 0.5f) * kCell - kHalfExtent, y_,
                 (static_cast<float>(z) + 0.5f) * kCell - kHalfExtent);
}

// Cells off the grid count as not free, so callers can probe neighbours without checking the range
// first.
bool FloorMap::Free(int x, int z) const {
  return x >= 0 && z >= 0 && x < size_ && z < size_ && blocked_[Index(x, z)] == 0;
}

bool FloorMap::Blocked(Vector3 p) const {
  int x = 0, z = 0;
  return !Cell(p, x, z) || !Free(x, z);
}

bool FloorMap::Clear(int x0, int z0, int x1, int z1) const {
  // Two samples per cell along the longer axis, each rounded to its nearest cell. When both ends
  // are the same cell there are no steps, and the loop tests that one cell with t = 0 instead of
  // dividing by zero.
  int steps = std::max(std::abs(x1 - x0), std::abs(z1 - z0)) * 2;
  for (int i = 0; i <= steps; ++i) {
    float t = steps == 0 ? 0.0f : static_cast<float>(i) / static_cast<float>(steps);
    int x = static_cast<int>(std::lround(static_cast<float>(x0) + t * static_cast<float>(x1 - x0)));
    int z = static_cast<int>(std::lround(static_cast<float>(z0) + t * static_cast<float>(z1 - z0)));
    if (!Free(x, z)) return false;
  }
  return true;
}

bool FloorMap::NearestFree(int& x, int& z, int towardX, int towardZ) const {
  if (Free(x, z)) return true;
  // Widens a square ring around the cell and stops at the first ring that holds a free one. From a
  // cell on the grid, radii below size_ reach every other cell. On failure x and z stay as they
  // were.
  for (int r = 1; r < size_; ++r) {
    int bestX = -1, bestZ = -1, best = 1 << 30, bestToward = 1 << 30;
    for (int dz = -r; dz <= r; ++dz) {
      for (int dx = -r; dx <= r; ++dx) {
        // Just the ring's border is looked at, since smaller radii have already covered its
        // inside.
        if (std::max(std::abs(dx), std::abs(dz)) != r || !Free(x + dx, z + dz)) continue;
        int d = dx * dx + dz * dz;
        int toward = (x + dx - towardX) * (x + dx - towardX) + (z + dz - towardZ) * (z + dz - towardZ);
        if (d < best || (d == best && toward < bestToward)) {
          best = d;
          bestToward = toward;
          bestX = x + dx;
          bestZ = z + dz;
        }
      }
    }
    if (bestX >= 0) {
      x = bestX;
      z = bestZ;
      return true;
    }
  }
  return false;
}

std::vector<Vector3> FloorMap::Path(Vector3 from, Vector3 to) const {
  int sx = 0, sz = 0, tx = 0, tz = 0;
  if (!Cell(from, sx, sz) || !Cell(to, tx, tz)) return {};
  // Taken before NearestFree may move tx and tz, because it decides whether the walk ends at the
  // exact point or at a cell's centre.
  bool targetFree = Free(tx, tz);
  // A body that brushes a wall stands in an inflated cell: it starts from the nearest free one.
  if (!NearestFree(sx, sz, tx, tz) || !NearestFree(tx, tz, sx, sz)) return {};
  Vector3 end = targetFree ? Vector3(to.x, y_, to.z) : Centre(tx, tz);
  // Besides saving the search, this handles a start and goal in the same cell, which the
  // `came[goal] < 0` test further down would report as no way.
  if (Clear(sx, sz, tx, tz)) return {end};

  // A* over the grid, eight neighbours, distances in cells.
  const int n = size_ * size_;
  // 1e30 marks a cell not reached yet, and -1 in `came` one without a predecessor.
  std::vector<float> cost(static_cast<size_t>(n), 1e30f);
  std::vector<int> came(static_cast<size_t>(n), -1);
  using Entry = std::pair<float, int>;
  // std::greater puts the lowest estimated total on top.
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  auto heuristic = [&](int x, int z) { return std::hypot(static_cast<float>(x - tx), static_cast<float>(z - tz)); };
  int start = Index(sx, sz), goal = Index(tx, tz);
  cost[start] = 0;
  open.push({heuristic(sx, sz), start});
  while (!open.empty()) {
    auto [f, at] = open.top();
    open.pop();
    if (at == goal) break;
    int x = at % size_, z = at / size_;
    // Entries in the queue can't be changed, so a cell reached more cheaply is pushed again.
    // Subtracting the heuristic gives back the cost at the time of the push; if that is above the
    // current cost the entry is stale. The margin absorbs float rounding.
    if (f - heuristic(x, z) > cost[at] + 1e-3f) continue;
    for (int dz = -1; dz <= 1; ++dz) {
      for (int dx = -1; dx <= 1; ++dx) {
        if ((dx == 0 && dz == 0) || !Free(x + dx, z + dz)) continue;
        if (dx != 0 && dz != 0 && (!Free(x + dx, z) || !Free(x, z + dz))) continue;  // no corner cutting
        int next = Index(x + dx, z + dz);
        float c = cost[at] + (dx != 0 && dz != 0 ? 1.4142f : 1.0f);
        if (c < cost[next]) {
          cost[next] = c;
          came[next] = at;
          open.push({c + heuristic(x + dx, z + dz), next});
        }
      }
    }
  }
  if (came[goal] < 0) return {};
  std::vector<int> cells;
  for (int at = goal; at != start; at = came[at]) cells.push_back(at);
  cells.push_back(start);
  std::reverse(cells.begin(), cells.end());
  // Keep only the corners: from each kept cell, the farthest cell still in plain sight.
  std::vector<Vector3> corners;
  // If the first cell sees as far as cell 6 of 0 to 9, and cell 6 sees cell 9, the corners are 6
  // and 9. The neighbour i + 1 is accepted without a sight test, so each round moves on. The
  // starting cell is not returned.
  size_t i = 0;
  while (i + 1 < cells.size()) {
    size_t j = cells.size() - 1;
    while (j > i + 1 && !Clear(cells[i] % size_, cells[i] / size_, cells[j] % size_, cells[j] / size_)) --j;
    corners.push_back(j + 1 == cells.size() ? end : Centre(cells[j] % size_, cells[j] / size_));
    i = j;
  }
  return corners;
}

}  // namespace gemshaft::autoplay
