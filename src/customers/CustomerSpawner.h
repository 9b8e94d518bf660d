// Where a counter's customers come from: after a random delay a spawner takes a customer of one of its templates
// from its stock, enrols it in its line and sets it walking from the spawn point. Every customer served asks for
// one or two more, and a request that finds six of the spawner's customers about gives up, which keeps each line
// supplied without overflowing it. Customers who have walked off go back into the stock for the next ones.
#pragma once

#include <optional>
#include <vector>

#include "customers/JewelleryType.h"
#include "platform/core/Component.h"
#include "platform/core/Runtime.h"

namespace gemshaft {

class CustomerManagerForLine;
class Line;

class CustomerSpawner : public Component {
 public:
  COMPONENT_BASE(CustomerSpawner, Component);
  // Level data.
  std::vector<Ref<GameObject>> customers;  // the templates; one is picked at random for each customer
  float minTimeForNewSpawn = 7;
  float maxTimeForNewSpawn = 15;
  Ref<GameObject> spawnPoint;
  Ref<GameObject> leavePoint;
  int spawnCounInStart = 0;  // spawn requests issued when the spawner starts
  static void Fields(auto& f) {
    FIELD(customers);
    FIELD(minTimeForNewSpawn, kNonNegative);
    FIELD(maxTimeForNewSpawn, kNonNegative);
    FIELD(spawnPoint);
    FIELD(leavePoint);
    FIELD(spawnCounInStart, kCount);
  }
  static void Check(const CustomerSpawner& s, LevelChecks& problems) {
    if (s.customers.empty()) problems.push_back({"customers", "must list at least one customer template"});
    if (s.maxTimeForNewSpawn < s.minTimeForNewSpawn)
      problems.push_back({"maxTimeForNewSpawn", "must be at least minTimeForNewSpawn"});
  }

  // Run-time state.
  int spawnedCustomers = 0;  // this spawner's customers in the world and not yet leaving
  Ref<CustomerManagerForLine> lastCustomerSpawned;
  static void StateFields(auto& f) { FIELD(spawnedCustomers); }

  // One spawn request: after its own delay it places at most one customer.
  virtual void SpawnCustomerInTime();
  // Places one customer at once, directly at its place in the line.
  virtual void SpawnCustomerImmediately();
  void SpawnNewCustomer() { SpawnCustomerInTime(); }
  // The two spawn operations by name, for an event or a play script ("send ... SpawnCustomerImmediately").
  bool OnAnimationEvent(std::string_view name, const AnimationEventArg& arg) override;
  // A customer starts to leave: it no longer counts, and walks here.
  GameObject* LeavingPoint();
  void ArrangeCustomerTransform(CustomerManagerForLine& customer);
  void SpawnCustormerIn(CustomerManagerForLine& customer, Vector3 position);
  GameObject* SpawnPoint() const { return spawnPoint.get(); }

  // A customer of this spawner at the end of its walk off: it waits inactive in the stock, put back as its
  // template made it, and no one in the line it left takes it for the customer in front any more.
  void GiveBack(CustomerManagerForLine& customer);
  // Customers waiting in the stock; copies made for the stock so far (those made with the level, and
  // each made later because no customer of the drawn template was waiting).
  int InStock() const { return static_cast<int>(stock_.size()); }
  int Copies() const { return copies_; }

 protected:
  void TakeRoom() override;
  void Start() override;

  // What each kind of spawner feeds: its line, the product it sets on its customers (none: the template's own
  // kind and counter stand) and whether it keeps to the limit of six.
  virtual Line* FedLine() const = 0;
  virtual std::optional<JewelleryType> Product() const = 0;
  virtual bool KeepsToTheLimit() const { return true; }

  Routine SpawnInTime();
  void SpawnImmediately();

 private:
  static constexpr int kMostCounted = 5;  // a request finding more than this many gives up
  // The stock made with the level: the six it may count at once and two walking off. Copying a customer costs
  // about a hundred allocations, so play takes them from here instead, from the frame the spawner is bought on.
  static constexpr int kStocked = kMostCounted + 3;

  struct Stocked {
    Ref<CustomerManagerForLine> customer;
    bool served = false;  // it has been out before: its Start will not run again
  };
  std::vector<Stocked> stock_;
  int copies_ = 0;

  CustomerManagerForLine* Create(bool placeAtSpawnPoint);
  // A waiting customer of template `model`, or a new copy of it; the flag tells a customer back from a walk.
  Stocked Take(int model);
  CustomerManagerForLine* Copy(int model);
};

// The spawners of the three counters' lines (each feeds the line of its product in the registry) and a plain one
// that feeds the ring line with its templates as they are, without a limit.
class CustomerSpawnerForNecklaceLine final : public CustomerSpawner {
 protected:
  Line* FedLine() const override;
  std::optional<JewelleryType> Product() const override { return JewelleryType::Necklace; }
};
class CustomerSpawnerForRingLine final : public CustomerSpawner {
 protected:
  Line* FedLine() const override;
  std::optional<JewelleryType> Product() const override { return JewelleryType::Ring; }
};
class CustomerSpawnerForEarringLine final : public CustomerSpawner {
 protected:
  Line* FedLine() const override;
  std::optional<JewelleryType> Product() const override { return JewelleryType::Earring; }
};
class CustomerSpawnerForLine final : public CustomerSpawner {
 protected:
  Line* FedLine() const override;
  std::optional<JewelleryType> Product() const override { return std::nullopt; }
  bool KeepsToTheLimit() const override { return false; }
};

}  // namespace gemshaft
