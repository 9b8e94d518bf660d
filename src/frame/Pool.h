// A pool of inactive copies of one or more templates. Items are handed out and taken back instead of being made
// and destroyed during play. The level sizes each pool for its busiest moment, so play never copies a template;
// should a pool still run dry, handing out its last waiting object refills it by a batch.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"

namespace gemshaft {

class Pool : public Component {
 public:
  COMPONENT_BASE(Pool, Component);
  // Level data.
  std::vector<Ref<GameObject>> poolObjects;  // the templates, copied in this order
  Ref<GameObject> parent;                    // holds the waiting objects
  int rounds = 5;                            // copies of each template made when the pool is filled at the start
  static void Fields(auto& f) {
    FIELD(poolObjects);
    FIELD(parent);
    FIELD(rounds, Between(1, 10000));
  }
  // A pool hands out copies of its templates, so a level must give it at least one.
  static void Check(const Pool& pool, LevelChecks& problems) {
    if (pool.poolObjects.empty()) problems.push_back({"poolObjects", "must list at least one template"});
  }

  // Run-time state: the waiting objects, in hand-out order.
  std::vector<Ref<GameObject>> pool;

  // Adds `count` rounds of one copy per template, inactive under `parent`; with several templates the whole
  // waiting list is then shuffled. A missing template is reported on stderr and skipped.
  void Initialize(int count);
  // Fills the pool with the level's `rounds` unless it was filled before (by its maker, or by hand). Every pool
  // does this when it starts, so a machine bought late in the game finds its items made at the level's start.
  void Fill() {
    if (!filled_) Initialize(rounds);
  }
  // Makes sure `handOuts` objects can be handed out before the pool refills itself (it does as its last waiting
  // object goes), filling it first if it was not: for a caller that knows how many it may ask for before it can
  // make copies where no frame waits for them.
  void MakeRoomFor(int handOuts);
  // Hands out the first waiting object, active at `position` with Euler angles (0, 180, 0). A pool with no
  // template left to copy has nothing to hand out: it refuses the level and returns null.
  GameObject* SpawnAndGetObject(Vector3 position);
  // Takes `obj` back: under `parent` at the same world position, inactive, unrotated, last in line.
  void CloseObjectAndAddList(GameObject& obj);
  int Count() const { return static_cast<int>(pool.size()); }
  // How many objects the level's fill makes: the pool's size once filled, known before it is.
  int FillCount() const { return rounds * static_cast<int>(poolObjects.size()); }

  // Whether the level gave this pool at least one template and no missing one; for the level checks.
  bool HasTemplates() const;

 protected:
  Pool() = default;
  void Start() override { Fill(); }

 private:
  static constexpr int kRefillRounds = 5;
  bool filled_ = false;

  void Shuffle();
};

}  // namespace gemshaft
