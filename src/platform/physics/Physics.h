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
  static uint64_t CellKey(int x, int y, int z) {
    constexpr uint64_t kMask = (1u << 21) - 1;
    return (uint64_t(x) & kMask) << 42 | (uint64_t(y) & kMask) << 21 | (uint64_t(z) & kMask);
  }

  struct Record {
    Collider* collider = nullptr;  // null while the slot is free
    GameObject* object = nullptr;
    Rigidbody* body = nullptr;  // a registered body on the same object
    bool controller = false;
    uint64_t stamp = 0;
    LocalShape local;
    Shape shape;
    Aabb bounds;
    int cells[6] = {0, 0, 0, -1, -1, -1};  // grid cell range it is filed under (min xyz, max xyz); empty if max < min
    bool big = false;                      // too large for the grid: on the list every query visits
    uint32_t mark = 0;
    // Where it is filed among the sleeping volumes while its body sleeps (as `cells` and `big` are for all).
    int sleepCells[6] = {0, 0, 0, -1, -1, -1};
    bool sleepBig = false;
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
  void Update(Record& r);
  void File(int slot);
  void Unfile(int slot);
  void Refile(int slot);
  void Wake(const Aabb& around);  // sleeping bodies near `around`
  // Puts the body to sleep or wakes it; sleeping bodies' volumes are filed in a grid of their own, so a change
  // looks only at the sleepers near it.
  void SetAsleep(Rigidbody& body, bool asleep);
  bool Mover(const Record& r) const { return r.body != nullptr || r.controller; }
  void MoveBody(Rigidbody& body, float dt);
  void FindPairs();
  void Send(const Message& m);
  // Calls visit(slot) for each registered volume whose bounds overlap `box`.
  template <class F>
  void Query(const Aabb& box, F&& visit);
  void Overlap(const Shape& shape, std::vector<Collider*>& out);
  // The solid volumes near `box` that are not on `self`'s object and not on a body that moves on its own, for the
  // character controller's moves.
  void SolidsAround(const Aabb& box, const GameObject& self, std::vector<Shape>& out);

  SlotTable<Record> records_;
  CellMap grid_;
  std::vector<int> big_;
  uint32_t queryMark_ = 0;
  std::vector<Rigidbody*> bodies_;
  std::vector<uint64_t> pairs_, found_;  // overlapping trigger pairs (lower slot << 32 | higher slot), sorted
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
  glm::ivec3 lo(glm::floor(box.min / kCell)), hi(glm::floor(box.max / kCell));
  glm::ivec3 span = hi - lo + 1;
  if (static_cast<int64_t>(span.x) * span.y * span.z > 64) {
    for (uint32_t i = 1; i < records_.end(); ++i) {
      if (records_[i].collider != nullptr) consider(static_cast<int>(i));
    }
    return;
  }
  for (int x = lo.x; x <= hi.x; ++x) {
    for (int y = lo.y; y <= hi.y; ++y) {
      for (int z = lo.z; z <= hi.z; ++z) {
        const CellMap::Cell* cell = grid_.Find(CellKey(x, y, z));
        if (cell == nullptr) continue;
        for (int slot : *cell) consider(slot);
      }
    }
  }
}

}  // namespace gemshaft
