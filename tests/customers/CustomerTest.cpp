// A customer's visit: walking to its place, ordering at the front, taking products from the counter, paying,
// leaving and sending for successors.
#include "alloc_counter/AllocationCounter.h"
#include "customers/SalesFixture.h"
#include "platform/level/ComponentTypes.h"

namespace gemshaft {
namespace {

class CustomerTest : public SalesFixture {
 protected:
  // Each customer orders exactly `n` products.
  void Orders(int n) {
    auto* logic = customerTemplate->GetComponent<CustomerManagerForLine>();
    logic->minimumOrderCount = n;
    logic->maximumOrderCount = n + 1;
  }
  // Successors asked for by served customers come only long after the test.
  void NoSuccessors() { spawner->minTimeForNewSpawn = spawner->maxTimeForNewSpawn = 1000; }
};

TEST_F(CustomerTest, ProductsLyingOnTheCounterAreTakenAtTheOrderInOrderAndTheCustomerLeavesHalfASecondLater) {
  Orders(2);
  GameObject& first = OnCounter("Ring");
  GameObject& second = OnCounter("Ring");
  GameObject& third = OnCounter("Ring");
  CustomerManagerForLine& customer = CustomerAtItsPlace();
  Frames(2);
  ASSERT_TRUE(customer.ordered);
  ASSERT_EQ(customer.boughtCount(), 2);
  EXPECT_EQ(customer.itemsBought[0].get(), &first);
  EXPECT_EQ(customer.itemsBought[1].get(), &second);
  ASSERT_EQ(reception->itemCount(), 1);
  EXPECT_EQ(reception->items[0].get(), &third);  // left for the next customer, moved down to the bottom
  Seconds(0.1);
  EXPECT_NEAR(third.transform().position().y, reception->itemsPlace->transform().position().y, 1e-4);
  Seconds(0.35);
  EXPECT_EQ(customer.state, CustomerManagerForLine::States::GetInLine);
  OnCounter("Ring");  // put down in the last moment before it goes: not taken
  Seconds(0.1);
  EXPECT_EQ(customer.state, CustomerManagerForLine::States::Leave);
  EXPECT_EQ(customer.boughtCount(), 2);
  EXPECT_EQ(reception->itemCount(), 2);
}

TEST_F(CustomerTest, AProductPutDownBeforeTheOrderWaitsAndIsCountedWhenTheCustomerOrders) {
  Orders(2);
  spawner->gameObject().SetActive(true);
  spawner->SpawnCustomerInTime();  // walks from the spawn point, 7 to 15 s away in time
  CustomerManagerForLine* customer = nullptr;
  for (int i = 0; i < 60 * 16 && customer == nullptr; ++i) {
    Frames(1);
    customer = spawner->lastCustomerSpawned.get();
  }
  ASSERT_NE(customer, nullptr);
  EXPECT_FALSE(customer->amIWaitingInLine);
  OnCounter("Ring");
  EXPECT_EQ(reception->itemCount(), 1);  // no front customer yet: it waits on the counter
  for (int i = 0; i < 600 && !customer->ordered; ++i) Frames(1);
  ASSERT_TRUE(customer->ordered);
  EXPECT_EQ(customer->orderCount, 1);
  EXPECT_EQ(reception->itemCount(), 0);
  OnCounter("Ring");
  EXPECT_EQ(customer->orderCount, 0);
  EXPECT_EQ(customer->state, CustomerManagerForLine::States::Leave);  // a product completing the order: at once
}

TEST_F(CustomerTest, APaymentIsFourNotesAProductAndTheBoughtProductsGoBackToTheirPool) {
  NoSuccessors();
  for (int n : {1, 2}) {
    CustomerManagerForLine& customer = CustomerAtItsPlace();
    customer.minimumOrderCount = n;  // the second comes out of the spawner's stock, made before this loop
    customer.maximumOrderCount = n + 1;
    Frames(2);
    ASSERT_TRUE(customer.ordered);
    const int waiting = registry->ringPool->Count();
    for (int i = 0; i < n; ++i) OnCounter("Ring");
    EXPECT_EQ(registry->ringPool->Count(), waiting);  // handed out, and back with the leaving buyer
    Seconds(2);
    EXPECT_EQ(pile->openMoneyCount, 4 * n) << n << " bought";
    pile->GetMoney();
    Seconds(20);  // collected, and the customer gone at the leave point
  }
}

TEST_F(CustomerTest, ACustomerWhoseFrontCustomerIsLeavingOrGoneActsAsTheFront) {
  Orders(1);
  NoSuccessors();
  CustomerManagerForLine& front = CustomerAtItsPlace();
  CustomerManagerForLine& second = CustomerAtItsPlace();
  ASSERT_EQ(second.CustomerInFrontInLine(), &front);
  Frames(2);
  EXPECT_TRUE(front.ordered);
  EXPECT_FALSE(second.ordered);  // it faces the customer in front
  OnCounter("Ring");
  ASSERT_EQ(front.state, CustomerManagerForLine::States::Leave);
  Seconds(1.5);  // moved up to place 1 while the front customer walks off
  EXPECT_TRUE(second.ordered);
  // A customer placed after its predecessor has vanished has nobody in front at all.
  OnCounter("Ring");
  Seconds(25);
  EXPECT_EQ(spawner->lastCustomerSpawned.get(), nullptr);
  CustomerManagerForLine& late = CustomerAtItsPlace();
  EXPECT_EQ(late.CustomerInFrontInLine(), nullptr);
  Frames(2);
  EXPECT_TRUE(late.ordered);
}

// A customer at the end of its walk off goes back into its spawner's stock and comes out again for a later
// request as if newly copied: no order, no bag, no bubble, nothing bought, and the customer it stood in front of
// no longer waits for it, even though it is in line again (behind that customer).
TEST_F(CustomerTest, ACustomerBackFromTheStockComesOutAsNewAndNobodyWaitsBehindItsFormerSelf) {
  Orders(1);
  NoSuccessors();
  CustomerManagerForLine& first = CustomerAtItsPlace();
  CustomerManagerForLine& second = CustomerAtItsPlace();
  const int copies = spawner->Copies();
  Frames(2);
  OnCounter("Ring");
  ASSERT_EQ(first.state, CustomerManagerForLine::States::Leave);
  ASSERT_TRUE(first.cardboardBag->activeSelf());
  // Back at once, and sent out again while the second still walks up to the counter.
  spawner->GiveBack(first);
  EXPECT_FALSE(first.gameObject().activeSelf());
  spawner->SpawnCustomerImmediately();
  ASSERT_EQ(spawner->lastCustomerSpawned.get(), &first) << "the waiting customer is taken, not a new copy";
  EXPECT_EQ(spawner->Copies(), copies);
  EXPECT_FALSE(first.ordered);
  EXPECT_EQ(first.orderCount, 0);
  EXPECT_TRUE(first.itemsBought.empty());
  EXPECT_FALSE(first.cardboardBag->activeSelf());
  EXPECT_FALSE(first.GetComponent<CustomerUI>()->bubble->activeSelf());
  EXPECT_EQ(first.CustomerInFrontInLine(), &second);
  Seconds(1.5);
  EXPECT_TRUE(second.ordered) << "the second waits for the customer it followed, now behind it";
  EXPECT_EQ(first.state, CustomerManagerForLine::States::GetInLine);
  EXPECT_FALSE(first.ordered);
  // Its second visit goes as the first did: it orders at the front, takes one ring and leaves with it.
  OnCounter("Ring");
  Seconds(1.5);
  EXPECT_TRUE(first.ordered);
  OnCounter("Ring");
  EXPECT_EQ(first.state, CustomerManagerForLine::States::Leave);
  EXPECT_EQ(first.boughtCount(), 1);
  EXPECT_TRUE(first.cardboardBag->activeSelf());
}

// A counter bought in play: its spawner's stock is made with the level, inactive as the spawner is, so the frame it
// is bought in and its first customers copy nothing.
TEST_F(CustomerTest, TheStockIsMadeWithTheLevelAndABoughtSpawnerSendsItsFirstCustomersWithoutAllocating) {
  // As the loader does for every object of a level.
  runtime.TakeRoomIn(spawner->gameObject());
  runtime.TakeRoomIn(*counter);
  const int stocked = spawner->InStock();
  EXPECT_GE(stocked, 6);
  EXPECT_EQ(spawner->Copies(), stocked);
  Frames(1);
  alloc::CountAllocations counter;
  spawner->gameObject().SetActive(true);
  for (int i = 0; i < 3; ++i) spawner->SpawnCustomerImmediately();
  Frames(3);
  EXPECT_EQ(counter.count(), 0u);
  EXPECT_EQ(spawner->Copies(), stocked);
  EXPECT_EQ(spawner->InStock(), stocked - 3);
}

TEST_F(CustomerTest, ArrivalIsMeasuredOnTheFloorPlaneOnly) {
  CustomerManagerForLine& customer = CustomerAtItsPlace();
  Frames(1);
  auto* legs = customer.GetComponent<CustomerMovement>();
  const Vector3 at = customer.transform().position();
  struct Case {
    Vector3 offset;
    float distance;
    bool arrived;
  } cases[] = {
      {{0, 5, 0}, 0.01f, true},     {{0.009f, -3, 0}, 0.01f, true}, {{0.011f, 0, 0}, 0.01f, false},
      {{0.6f, 40, 0.79f}, 1, true}, {{0.6f, 0, 0.81f}, 1, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(legs->AmIArrivePosition(at + c.offset, c.distance), c.arrived) << glm::length(c.offset);
}

TEST_F(CustomerTest, ACustomerDestroyedWhileItsNotesAreStillDroppingHasEveryNotePaid) {
  Orders(2);
  CustomerManagerForLine& customer = CustomerAtItsPlace();
  Frames(2);
  OnCounter("Ring");
  OnCounter("Ring");
  Frames(3);  // two of eight notes out
  runtime.Destroy(customer.gameObject());
  Seconds(2);
  EXPECT_EQ(pile->openMoneyCount, 8);
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(pile->moneys[static_cast<size_t>(i)].note->activeSelf());
}

TEST_F(CustomerTest, ServedCustomersBringOneOrTwoSuccessorsAndASpawnerStopsAtSixCounted) {
  Orders(1);
  spawner->gameObject().SetActive(true);
  for (int i = 0; i < 6; ++i) spawner->SpawnCustomerImmediately();
  EXPECT_EQ(spawner->spawnedCustomers, 6);
  spawner->SpawnCustomerInTime();
  Seconds(16);
  EXPECT_EQ(line->enrolled(), 6);  // the request found six counted and was lost
  EXPECT_EQ(spawner->spawnedCustomers, 6);
  // Serving the front customer uncounts it and brings one or two requests, so the line fills up again.
  Frames(2);
  OnCounter("Ring");
  EXPECT_EQ(spawner->spawnedCustomers, 5);
  Seconds(16);
  EXPECT_GE(spawner->spawnedCustomers, 6);
  EXPECT_LE(spawner->spawnedCustomers, 7);
}

TEST_F(CustomerTest, TwoRequestsArriveInTheOrderOfTheirDelaysAndTheSecondFollowsTheFirst) {
  spawner->gameObject().SetActive(true);
  spawner->SpawnCustomerInTime();
  spawner->SpawnCustomerInTime();
  std::vector<CustomerManagerForLine*> arrivals;
  for (int i = 0; i < 60 * 16; ++i) {
    Frames(1);
    CustomerManagerForLine* last = spawner->lastCustomerSpawned.get();
    if (last != nullptr && (arrivals.empty() || arrivals.back() != last)) arrivals.push_back(last);
  }
  ASSERT_EQ(arrivals.size(), 2u);
  EXPECT_EQ(arrivals[1]->CustomerInFrontInLine(), arrivals[0]);
  EXPECT_EQ(line->customersAll[0].get(), arrivals[0]);
}

// The plain spawner feeds the ring line with its templates' own counter and kind: it counts its customers on
// itself and they must be uncounted there again, and leave the very line they joined.
TEST_F(CustomerTest, APlainSpawnersCustomerIsUncountedOnItAndLeavesTheLineItJoined) {
  GameObject& other = runtime.CreateGameObject("PlainSpawner");
  other.SetActive(false);
  auto& plain = other.AddComponent<CustomerSpawnerForLine>();
  plain.customers = {*customerTemplate};
  plain.leavePoint = spawner->leavePoint;
  auto* logic = customerTemplate->GetComponent<CustomerManagerForLine>();
  logic->type = JewelleryType::Necklace;  // the template's own kind, served at the ring counter of its line
  logic->reception = *reception;
  Orders(1);
  other.SetActive(true);
  plain.SpawnCustomerImmediately();
  CustomerManagerForLine& customer = *plain.lastCustomerSpawned;
  Frames(2);
  ASSERT_TRUE(customer.ordered);
  customer.Leaveline();
  EXPECT_EQ(plain.spawnedCustomers, 0);
  EXPECT_EQ(spawner->spawnedCustomers, 0);
  EXPECT_EQ(line->enrolled(), 0);
}

}  // namespace
}  // namespace gemshaft
