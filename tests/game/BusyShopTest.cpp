// A busy shop on the shipped level, its three makers bought: all three lines full, their front customers served
// as fast as they order, and the truck coming and going with orders of mine objects. Customers who have walked
// off come back out of their spawner's stock, so once the stocks hold what the lines need, frames allocate
// nothing, however many customers come and go and however many trips the truck makes.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "alloc_counter/AllocationCounter.h"
#include "customers/CustomerManagerForLine.h"
#include "customers/CustomerSpawner.h"
#include "customers/Line.h"
#include "customers/Reception.h"
#include "customers/SellingTruck.h"
#include "customers/SellingTruckUI.h"
#include "frame/GameComponents.h"
#include "frame/Pools.h"
#include "game/Boot.h"
#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/PrefStore.h"
#include "player/CharacterStack.h"

namespace gemshaft {
namespace {

class BusyShopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime.MakeCurrent();
    runtime.prefs().SetInt("AllTutorialsDone", 1);
    runtime.prefs().SetFloat("IsBoughtRingMakerAreaRingMaker", 1000);
    runtime.prefs().SetFloat("IsBoughtNecklaceMakerAreaNecklaceMaker", 6000);
    runtime.prefs().SetFloat("IsBoughtEarringMakerAreaEarringMaker", 24000);
    const char* source = std::getenv("GEMSHAFT_SOURCE_DIR");
    std::vector<std::string> errors = game::Boot(runtime, std::string(source != nullptr ? source : ".") + "/data");
    ASSERT_TRUE(errors.empty()) << errors.front();
    Seconds(6.5);
    registry = GameComponents::Instance();
    ASSERT_NE(registry, nullptr);
    ASSERT_TRUE(registry->sellingTruck && registry->mineObjectPool);
    spawners = {registry->spawnerRingLine.get(), registry->spawnerNecklaceLine.get(),
                registry->spawnerEarringLine.get()};
    lines = {registry->ringLine.get(), registry->necklaceLine.get(), registry->earringLine.get()};
    pools = {registry->ringPool.get(), registry->necklacePool.get(), registry->earringPool.get()};
    for (size_t i = 0; i < 3; ++i) {
      ASSERT_TRUE(spawners[i] && lines[i] && pools[i]);
      ASSERT_TRUE(spawners[i]->gameObject().activeInHierarchy()) << "the maker is bought: its spawner is on";
      counters[i] = lines[i]->GetComponent<Reception>();
      ASSERT_NE(counters[i], nullptr);
    }
    hands = game::Player(runtime)->GetComponent<CharacterStack>();
    ASSERT_NE(hands, nullptr);
  }
  void FillTheLines() {
    for (CustomerSpawner* spawner : spawners)
      while (spawner->spawnedCustomers < 6) spawner->SpawnCustomerImmediately();
  }
  // Runs `s` seconds and returns the allocations made inside those frames. While serving, a front customer
  // waiting for a product gets one of its kind on its counter, handed over as the player does, every 0.2 s.
  size_t Seconds(double s) {
    size_t counted = 0;
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) {
      size_t before = alloc::AllocationCount();
      if (serving && ++frame % 12 == 0) Serve();
      runtime.Tick(1.0 / 60.0);
      counted += alloc::AllocationCount() - before;
    }
    return counted;
  }
  void Serve() {
    for (size_t i = 0; i < 3; ++i) {
      CustomerManagerForLine* front = lines[i]->FirstCustomer();
      if (front != fronts[i]) {
        if (fronts[i] != nullptr) ++served;  // the one before has left the line
        fronts[i] = front;
      }
      if (front == nullptr || front->orderCount == 0 || counters[i]->itemCount() > 0) continue;
      GameObject& product = *pools[i]->SpawnAndGetObject(counters[i]->transform().position());
      hands->TakeObjectToHand(&product);
      counters[i]->AddItem(*hands, product);
    }
  }
  int Copies() const {
    int copies = 0;
    for (CustomerSpawner* spawner : spawners) copies += spawner->Copies();
    return copies;
  }
  // Sells the truck its whole order of mine objects, taken from the mine's pool, and waits for it to come back.
  size_t OneTrip() {
    SellingTruck& truck = *registry->sellingTruck;
    size_t counted = 0;
    while (truck.IsItemRequired("MineObject")) {
      GameObject& item = *registry->mineObjectPool->SpawnAndGetObject(Vector3(-11, 2.5f, 2));
      truck.BuyItem(item, false);
      counted += Seconds(0.1);
    }
    EXPECT_EQ(truck.state, SellingTruck::States::Driving);
    counted += Seconds(14);
    EXPECT_EQ(truck.state, SellingTruck::States::Waiting);
    return counted;
  }

  Runtime runtime;
  GameComponents* registry = nullptr;
  std::array<CustomerSpawner*, 3> spawners{};
  std::array<Line*, 3> lines{};
  std::array<Pool*, 3> pools{};
  std::array<Reception*, 3> counters{};
  std::array<CustomerManagerForLine*, 3> fronts{};
  CharacterStack* hands = nullptr;
  bool serving = false;
  int served = 0;
  int frame = 0;
};

TEST_F(BusyShopTest, FullLinesAndTheTruckComingAndGoingAllocateNothing) {
  FillTheLines();
  // The start's own requests end while six are counted and are lost; two trips warm the truck, its pile and the
  // coins up.
  Seconds(16);
  OneTrip();
  OneTrip();
  size_t counted = 0;
  for (int trip = 0; trip < 3; ++trip) counted += OneTrip();
  EXPECT_EQ(counted, 0u);
  for (CustomerSpawner* spawner : spawners) EXPECT_EQ(spawner->spawnedCustomers, 6);
}

TEST_F(BusyShopTest, CustomersComingAndGoingAtFullLinesAllocateNothingOnceTheStocksHoldWhatTheLinesNeed) {
  FillTheLines();
  serving = true;
  // Warm-up: the truck's first trips, and customers enough that each stock has grown to the most its line has
  // had out at once.
  OneTrip();
  OneTrip();
  Seconds(120);
  const int copies = Copies();
  const int servedBefore = served;
  size_t counted = 0;
  for (int trip = 0; trip < 6; ++trip) counted += OneTrip();
  EXPECT_GE(served - servedBefore, 100) << "customers served while counting";
  EXPECT_EQ(counted, 0u);
  EXPECT_EQ(Copies(), copies) << "every customer came out of a stock";
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_GE(spawners[i]->spawnedCustomers, 3) << "line " << i << " stays supplied";
    EXPECT_GT(spawners[i]->InStock(), 0);
  }
}

// The navigation agents steer in straight lines, so it is the layout that keeps customers clear of things: from
// the spawn point to each place in line and on to the leave point, no customer's body ever stands in a desk, a
// machine, a fence or a wall, whichever counter it queues at and however often the lines move up.
TEST_F(BusyShopTest, CustomersWalkToTheirPlacesAndOffAgainClearOfEverythingSolid) {
  serving = true;
  for (CustomerSpawner* spawner : spawners)
    for (int i = 0; i < 4; ++i) spawner->SpawnCustomerInTime();
  std::vector<Collider*> touched;
  int looks = 0;
  for (int step = 0; step < 900; ++step) {  // 90 s, looked at every 0.1 s
    Seconds(0.1);
    for (CustomerSpawner* spawner : spawners) {
      for (Transform* child : spawner->transform().children()) {
        if (!child->gameObject().activeInHierarchy() || !child->gameObject().GetComponent<CustomerManagerForLine>())
          continue;
        ++looks;
        touched.clear();
        // The body between the knees and the shoulders, a little narrower than the figure.
        for (float up : {0.5f, 1.0f, 1.5f})
          runtime.physics().OverlapSphere(child->position() + Vector3(0, up, 0), 0.2f, touched);
        for (Collider* solid : touched) {
          if (solid->isTrigger()) continue;
          ADD_FAILURE() << child->gameObject().name() << " of " << spawner->gameObject().name() << " stands in "
                        << solid->gameObject().name() << " at (" << child->position().x << ", " << child->position().z
                        << ")";
          return;
        }
      }
    }
  }
  EXPECT_GT(looks, 3000);
  EXPECT_GE(served, 20);
}

}  // namespace
}  // namespace gemshaft
