// A busy shop on the shipped level: all three lines full and the truck coming and going with orders of mine
// objects. Once the customers stand in line (they are the one thing the game makes by copying), frames allocate
// nothing, however many trips the truck makes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "alloc_counter/AllocationCounter.h"
#include "customers/CustomerSpawner.h"
#include "customers/SellingTruck.h"
#include "customers/SellingTruckUI.h"
#include "frame/GameComponents.h"
#include "game/Boot.h"
#include "platform/core/Component.h"
#include "platform/core/Runtime.h"

namespace gemshaft {
namespace {

class BusyShopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime.MakeCurrent();
    const char* source = std::getenv("GEMSHAFT_SOURCE_DIR");
    std::vector<std::string> errors = game::Boot(runtime, std::string(source != nullptr ? source : ".") + "/data");
    ASSERT_TRUE(errors.empty()) << errors.front();
    Seconds(6.5);
    registry = GameComponents::Instance();
    ASSERT_NE(registry, nullptr);
    ASSERT_TRUE(registry->sellingTruck && registry->mineObjectPool);
  }
  // Runs `s` seconds and returns the allocations made inside those frames.
  size_t Seconds(double s) {
    size_t counted = 0;
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) {
      size_t before = alloc::AllocationCount();
      runtime.Tick(1.0 / 60.0);
      counted += alloc::AllocationCount() - before;
    }
    return counted;
  }
  // Sells the truck its whole order of mine objects, taken from the mine's pool, and waits for it to come back.
  size_t OneTrip() {
    SellingTruck& truck = *registry->sellingTruck;
    size_t counted = 0;
    while (truck.IsItemRequired("MineObject")) {
      GameObject& item = registry->mineObjectPool->SpawnAndGetObject(Vector3(-11, 2.5f, 2));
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
};

TEST_F(BusyShopTest, FullLinesAndTheTruckComingAndGoingAllocateNothing) {
  CustomerSpawner* spawners[] = {registry->spawnerRingLine.get(), registry->spawnerNecklaceLine.get(),
                                 registry->spawnerEarringLine.get()};
  for (CustomerSpawner* spawner : spawners) {
    ASSERT_NE(spawner, nullptr);
    while (spawner->spawnedCustomers < 6) spawner->SpawnCustomerImmediately();
  }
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

}  // namespace
}  // namespace gemshaft
