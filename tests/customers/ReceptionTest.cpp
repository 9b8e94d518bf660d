// The counter as the player meets it: standing in its zone with the stick released hands matching products over
// one per give interval, and they pile up on the counter until the front customer takes them.
#include "customers/SalesFixture.h"

namespace gemshaft {
namespace {

class ReceptionTest : public SalesFixture {
 protected:
  void StandAtTheCounter() {
    Teleport(Vector3(0, 2, -3));
    Frames(2);
  }
};

TEST_F(ReceptionTest, OnlyTheCountersKindLeavesTheHandOnePerGiveInterval) {
  reception->type = JewelleryType::Necklace;
  ToHand("Necklace");
  ToHand("Ring");
  ToHand("Necklace");
  Seconds(0.5);
  StandAtTheCounter();
  Seconds(0.3);
  ASSERT_EQ(stack->handCount(), 1);
  EXPECT_TRUE(stack->handStackingList[0]->CompareTag("Ring"));  // the ring stays in the hand
  EXPECT_EQ(reception->itemCount(), 2);
  // Only products of other kinds left: nothing moves, but each try restarts the give interval.
  const double before = stack->lastCollectionTime;
  Seconds(0.5);
  EXPECT_EQ(stack->handCount(), 1);
  EXPECT_GT(stack->lastCollectionTime, before);
}

TEST_F(ReceptionTest, NothingIsGivenWhileTheStickIsHeld) {
  ToHand("Ring");
  Seconds(0.5);
  Stick(0.01f, 0);  // held, barely moving
  StandAtTheCounter();
  Seconds(0.5);
  Release();
  EXPECT_EQ(stack->handCount(), 1);
  Seconds(0.3);
  EXPECT_EQ(stack->handCount(), 0);
}

TEST_F(ReceptionTest, WithoutAFrontCustomerProductsPileUpAndTheFrontCustomerTakesThemWhenItOrders) {
  for (int i = 0; i < 3; ++i) ToHand("Ring");
  Seconds(0.5);
  StandAtTheCounter();
  Seconds(1);
  ASSERT_EQ(reception->itemCount(), 3);
  const float base = reception->itemsPlace->transform().position().y;
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(reception->items[static_cast<size_t>(i)]->transform().position().y, base + 0.3f * static_cast<float>(i),
                1e-4);
  auto* logic = customerTemplate->GetComponent<CustomerManagerForLine>();
  logic->minimumOrderCount = 2;
  logic->maximumOrderCount = 3;
  CustomerManagerForLine& customer = CustomerAtItsPlace();
  Frames(2);
  EXPECT_EQ(customer.boughtCount(), 2);
  ASSERT_EQ(reception->itemCount(), 1);
  Frames(2);  // the one left drops to the bottom of the pile within 0.01 s
  EXPECT_NEAR(reception->items[0]->transform().position().y, base, 1e-4);
}

// The guidance hears of a sale the moment the product leaves the hand, while it is still in the air.
TEST_F(ReceptionTest, AProductInFlightIsNotYetOnTheCounterButTheSaleIsAlreadyReported) {
  OnboardingPoint& sold = runtime.CreateGameObject("SellRing").AddComponent<OnboardingPoint>();
  reception->sellOnboarding = sold;
  ToHand("Ring");
  Seconds(0.5);
  StandAtTheCounter();
  Frames(1);
  ASSERT_EQ(stack->handCount(), 0);
  EXPECT_EQ(reception->itemCount(), 0);  // 0.1 s in the air
  EXPECT_TRUE(sold.isShowed);
  Seconds(0.15);
  EXPECT_EQ(reception->itemCount(), 1);
}

}  // namespace
}  // namespace gemshaft
