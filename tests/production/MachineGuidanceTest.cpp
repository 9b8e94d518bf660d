// The guidance points the machines report: the first melted diamond made, a product taken, and the melting
// machine's check when the guidance opens the worker area (what the player holds or the machine has made decides).
#include <string>

#include "ProductionFixture.h"
#include "frame/Tags.h"

namespace gemshaft {
namespace {

class MachineGuidanceTest : public ProductionFixture {
 protected:
  // Each point saves its report under its name: cases of one test name theirs apart.
  OnboardingPoint& Point(const std::string& name) {
    return runtime.CreateGameObject(name).AddComponent<OnboardingPoint>();
  }
};

TEST_F(MachineGuidanceTest, TheFirstMeltedDiamondReportsTheFirstWaitingPointOrElseTheSecond) {
  for (bool withFirst : {true, false}) {
    SCOPED_TRACE(withFirst ? "both points" : "second point only");
    OnboardingPoint& first = Point(withFirst ? "WaitA" : "WaitB");
    OnboardingPoint& second = Point(withFirst ? "WaitA2" : "WaitB2");
    MeltedJewelleryMachine& machine = Melter(1);
    if (withFirst) machine.waitMeltedDimamondOnboarding = first;
    machine.waitMeltedDimamondOnboarding2 = second;
    Frames(1);
    machine.TakeItemsToMachine(&FromPool(*registry->diamondPool), false);
    Seconds(0.4);
    EXPECT_FALSE(first.isShowed || second.isShowed);  // not before the melted diamond appears
    Seconds(0.2);
    EXPECT_EQ(first.isShowed, withFirst);
    EXPECT_EQ(second.isShowed, !withFirst);
    runtime.Destroy(machine.gameObject());
  }
}

TEST_F(MachineGuidanceTest, TakingAProductReportsTheFirstTakingPointOrElseTheSecond) {
  RingMaker& maker = Maker(1);
  OnboardingPoint& first = Point("Take");
  OnboardingPoint& second = Point("Take2");
  maker.getOnboarding2 = second;
  Frames(1);
  maker.GiveItemToPlayersHand(*stack);  // nothing made yet: nothing taken, nothing reported
  EXPECT_FALSE(second.isShowed);
  maker.TakeItemsToMachine(&FromPool(*registry->meltedDiamondPool), false);
  Seconds(1);
  maker.getOnboarding = first;
  maker.GiveItemToPlayersHand(*stack);
  EXPECT_TRUE(first.isShowed);
  EXPECT_FALSE(second.isShowed);
}

TEST_F(MachineGuidanceTest, OpeningTheWorkerAreaReportsWhatTheMeltingMachineAlreadyGaveOrMade) {
  enum class Has { Nothing, MeltedInHand, MeltedOnTheWay, MeltedOnTheMachine, DiamondInHand };
  struct Case {
    const char* name;
    Has has;
    bool waitReported;
    bool takeReported;  // a second after the check
  };
  const Case cases[] = {
      {"nothing made", Has::Nothing, false, false},
      {"a melted diamond in hand", Has::MeltedInHand, true, true},
      {"a melted diamond on its way out", Has::MeltedOnTheWay, true, false},
      {"a melted diamond on the machine", Has::MeltedOnTheMachine, true, false},
      {"only a plain diamond in hand", Has::DiamondInHand, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OnboardingPoint& wait = Point(std::string(c.name) + " wait");
    OnboardingPoint& take = Point(std::string(c.name) + " take");
    MeltedJewelleryMachine& machine = Melter(1);
    machine.getOnboarding2 = take;
    Frames(1);
    if (c.has == Has::MeltedOnTheWay || c.has == Has::MeltedOnTheMachine) {
      machine.TakeItemsToMachine(&FromPool(*registry->diamondPool), false);
      Seconds(c.has == Has::MeltedOnTheWay ? 0.2 : 1.2);
    } else if (c.has != Has::Nothing) {
      Pool& pool = c.has == Has::MeltedInHand ? static_cast<Pool&>(*registry->meltedDiamondPool)
                                              : static_cast<Pool&>(*registry->diamondPool);
      stack->TakeObjectToHand(&FromPool(pool));
      Seconds(0.5);
    }
    // The points are wired only now, so making the melted diamond above reported neither.
    machine.waitMeltedDimamondOnboarding2 = wait;
    machine.CheckIfThereIsProcessedWhenWorkerAreaOpened();
    EXPECT_EQ(wait.isShowed, c.waitReported);
    Seconds(0.9);
    EXPECT_FALSE(take.isShowed);
    Seconds(0.2);
    EXPECT_EQ(take.isShowed, c.takeReported);
    while (GameObject* item = stack->GetObjectFromHandAndRemove({Tags::MeltedDiamond, Tags::Diamond}))
      runtime.Destroy(*item);
    runtime.Destroy(machine.gameObject());
  }
}

}  // namespace
}  // namespace gemshaft
