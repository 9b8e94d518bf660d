// What a purchase brings into play. A bought thing's first child may carry one of these; the sign calls
// Bought() when a launch finds the thing already paid for and NewBought() the moment it is paid, so whatever the
// purchase unlocks (a customer line's spawner, a kind the truck buys) is in place either way.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"

namespace gemshaft {

class SellingTruck;

// The truck is built above this folder: its folder fills these when it registers. An empty hook means this game
// has no truck to tell.
struct BuyableHooks {
  // The truck moves on to buying diamonds, or melted diamonds.
  void (*addDiamondToItems)(const Ref<SellingTruck>& truck) = nullptr;
  void (*addMeltedDiamondToItems)(const Ref<SellingTruck>& truck) = nullptr;
};

class Buyable : public Component {
 public:
  COMPONENT_BASE(Buyable, Component);
  virtual void Bought() = 0;
  virtual void NewBought() = 0;
};

// The three kinds that bring an object into play (the spawner of a customer line, a worker's place).
class BuyableWithSpawner : public Buyable {
 public:
  COMPONENT_BASE(BuyableWithSpawner, Buyable);
  Ref<GameObject> spawner;  // shown once bought
  static void Fields(auto& f) { FIELD(spawner); }

  void Bought() override { ShowSpawner(); }
  void NewBought() override { ShowSpawner(); }

 private:
  void ShowSpawner() {
    if (spawner) spawner->SetActive(true);
  }
};

class BuyableEarringMachine final : public BuyableWithSpawner {};
class BuyableNecklaceMachine final : public BuyableWithSpawner {};
class BuyableWorkerArea final : public BuyableWithSpawner {};

// The two kinds that change what the registry's selling truck buys: the factory makes diamonds to sell, the
// melting machine melted diamonds. Both tell the truck at every launch too, since its order is not saved.
class BuyableFactory final : public Buyable {
 public:
  void Bought() override { TellTruck(); }
  void NewBought() override { TellTruck(); }

 private:
  void TellTruck();
};

class BuyableMeltingmachine final : public Buyable {
 public:
  void Bought() override { TellTruck(); }
  void NewBought() override { TellTruck(); }

 private:
  void TellTruck();
};

}  // namespace gemshaft
