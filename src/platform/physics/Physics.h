// The runtime's physics: the registered volumes, a uniform-grid broad phase, the fixed step (bodies move,
// overlaps are found, trigger messages are sent) and overlap queries. Owned by the runtime (`runtime.physics()`).
//
// Trigger messages go to every component of both objects (disabled ones too): enter once, stay every step while
// the pair overlaps, exit after they separate. A pair needs a trigger on one side and a body or a character
// controller on one of the two objects. A volume that leaves (disabled, deactivated, destroyed) ends its pairs
// without an exit; coming back while still overlapping makes a new enter.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SlotTable.h"
#include "platform/physics/CellMap.h"
#include "platform/physics/Geometry.h"

namespace gemshaft {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

class Physics {
 public:
  static constexpr float kGravity = -9.81f;

  Physics();
  ~Physics();
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  // One fixed step of `dt` seconds. Called by the runtime right after FixedUpdate.
  void Step(float dt);

  // Registered volumes (solid and trigger) that overlap the sphere or box now. Appends to `out`; the pointers are
  // only good until the next frame.
  void OverlapSphere(Vector3 centre, float radius, std::vector<Collider*>& out);
  void OverlapBox(Vector3 centre, Vector3 halfExtents, Quaternion rotation, std::vector<Collider*>& out);

  size_t VolumeCount() const { return records_.LiveCount(); }

  // Whether the last step found the two volumes overlapping as a pair that will get an exit when they part. A pair
  // that ended silently (a volume disabled, deactivated or destroyed) is no longer one.
  bool Touching(const Collider& a, const Collider& b) const;

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class CharacterController;
  friend class Transform;

  static constexpr float kCell = 2.0f;  // metres; about the size of the game's props
  // Cells a volume or a query may cover before it goes on the list every query visits instead (a floor, a wall
  // of the shaft), or before a query visits every volume instead of that many cells.
  static constexpr int64_t kMaxCells = 64;
  static uint64_t CellKey(int x, int y, int z) {
    constexpr uint64_t kMask = (1u << 21) - 1;
    return (uint64_t(x) & kMask) << 42 | (uint64_t(y) & kMask) << 21 | (uint64_t(z) & kMask);
  }
  // The box of grid cells that a box in space touches; empty (covers no cell) when made by default.
  struct CellRange {
    glm::ivec3 lo{0}, hi{-1};
    static CellRange Of(const Aabb& box) {
      return {{Cell(box.min.x), Cell(box.min.y), Cell(box.min.z)}, {Cell(box.max.x), Cell(box.max.y), Cell(box.max.z)}};
    }
    // The cell a coordinate falls in: floor(v / kCell), truncated and stepped down below zero (a library floor
    // is not inlined). Coordinates beyond a thousand kilometres, and invalid ones, count as that far, so a range's
    // cell count cannot overflow.
    static int Cell(float v) {
      constexpr float kFar = 1e6f;
      v = (v < kFar ? (v > -kFar ? v : -kFar) : kFar) / kCell;
      const int i = static_cast<int>(v);
      return i - (static_cast<float>(i) > v ? 1 : 0);
    }
    int64_t Count() const {
      const glm::ivec3 span = glm::max(hi - lo + 1, glm::ivec3(0));
      return int64_t(span.x) * span.y * span.z;
    }
    bool operator==(const CellRange&) const = default;
    // visit(key) for each cell.
    template <class F>
    void ForEach(F&& visit) const {
      for (int x = lo.x; x <= hi.x; ++x) {
        for (int y = lo.y; y <= hi.y; ++y) {
          for (int z = lo.z; z <= hi.z; ++z) visit(CellKey(x, y, z));
        }
      }
    }
  };

  struct Record {
    Collider* collider = nullptr;  // null while the slot is free
    GameObject* object = nullptr;
    Rigidbody* body = nullptr;  // a registered body on the same object
    bool controller = false;
    uint64_t stamp = 0;
    LocalShape local;
    Shape shape;
    Aabb bounds;
    // The world rotation and scale the shape was made at, and for a box the reach of its bounds: a box that only
    // moved keeps its axes and reach.
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 scale{0.0f};
    Vector3 reach{0.0f};
    bool placed = false;
    CellRange cells;   // the grid cells it is filed under
    bool big = false;  // too large for the grid: on the list every query visits
    uint32_t mark = 0;
    // Where it is filed among the sleeping volumes while its body sleeps (as `cells` and `big` are for all).
    CellRange sleepCells;
    bool sleepBig = false;
    bool changed = false;  // placed or reshaped since the last search for pairs (on `changed_`)
  };
  enum class Event : uint8_t { Enter, Stay, Exit };
  struct Message {
    Event event;
    Ref<Collider> a, b;
  };

  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);

  // A transform with volumes, or one of its parents, changed; or a volume's fields did (Collider::Reshaped).
  void Moved(Transform& transform);
  // Brings the cached world volumes of the transforms listed as moved up to date.
  void Refresh();
  void Refresh(int slot);
  // Places the volume where its transform now stands, as `local` describes it (by default as it describes itself).
  void Update(Record& r);
  void Update(Record& r, const LocalShape& local);
  void File(int slot);
  void Unfile(int slot);
  void Refile(int slot);
  void Wake(const Aabb& around);  // sleeping bodies near `around`
  // Puts the body to sleep or wakes it; sleeping bodies' volumes are filed in a grid of their own, so a change
  // looks only at the sleepers near it.
  void SetAsleep(Rigidbody& body, bool asleep);
  bool Mover(const Record& r) const { return r.body != nullptr || r.controller; }
  void MoveBody(Rigidbody& body, float dt);
  // The trigger pairs overlapping now: those of the volumes that changed since the last search, and of the movers
  // that are awake, are tested again; the others stand as they were.
  void FindPairs();
  bool TriggerPair(int a, int b) const;
  void MarkChanged(Record& r);
  void Send(const Message& m);
  // Calls visit(slot) for each registered volume whose bounds overlap `box`.
  template <class F>
  void Query(const Aabb& box, F&& visit);
  // Calls visit(slot) for each sleeping body's volume filed in a cell that `box` touches (some more than once).
  template <class F>
  void QuerySleepers(const Aabb& box, F&& visit);
  void Overlap(const Shape& shape, std::vector<Collider*>& out);
  // The solid volumes near `box` that are not on `self`'s object and not on a body that moves on its own, for the
  // character controller's moves.
  void SolidsAround(const Aabb& box, const GameObject& self, std::vector<Shape>& out);

  SlotTable<Record> records_;
  CellMap grid_;
  std::vector<int> big_;
  uint32_t queryMark_ = 0;
  std::vector<Rigidbody*> bodies_;
  std::vector<int> controllers_;         // the character controllers' volumes
  std::vector<uint64_t> pairs_, found_;  // overlapping trigger pairs (lower slot << 32 | higher slot), sorted
  std::vector<int> changed_;
  std::vector<Message> messages_;
  std::vector<int> scratch_;
  std::vector<Transform*> moved_;  // each with movedListed_ set
  CellMap sleepers_;               // the volumes of sleeping bodies
  std::vector<int> bigSleepers_;
  size_t asleepCount_ = 0;  // sleeping bodies
  std::vector<Rigidbody*> waking_;
};

}  // namespace gemshaft
namespace gemshaft {

template <class F>
void Physics::Query(const Aabb& box, F&& visit) {
  ++queryMark_;
  auto consider = [&](int slot) {
    Record& r = records_[static_cast<size_t>(slot)];
    if (r.mark == queryMark_) return;
    r.mark = queryMark_;
    if (r.bounds.Overlaps(box)) visit(slot);
  };
  for (int slot : big_) consider(slot);
  const CellRange range = CellRange::Of(box);
  if (range.Count() > kMaxCells) {
    for (uint32_t i = 1; i < records_.end(); ++i) {
      if (records_[i].collider != nullptr) consider(static_cast<int>(i));
    }
    return;
  }
  range.ForEach([&](uint64_t key) {
    if (const CellMap::Cell* cell = grid_.Find(key)) {
      for (int slot : *cell) consider(slot);
    }
  });
}

}  // namespace gemshaft
