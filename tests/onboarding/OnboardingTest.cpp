// The guided sequence on a hand-built player: when a step is shown and what it switches, which reports count,
// where the arrow points on each floor, the steps that wait for money or carried items, how a launch resumes, and
// how the sequence ends.
#include <gtest/gtest.h>

#include "economy/Moneys.h"
#include "expansion/BuyNewThing.h"
#include "onboarding/OnboardingAction.h"
#include "onboarding/OnboardingFixture.h"

namespace gemshaft {
namespace {

using Ground = JoystickControl::GroundStates;

class OnboardingTest : public OnboardingFixture {};

TEST_F(OnboardingTest, TheFirstStepShowsAfterTheDelayWithItsArrowHintAndObjects) {
  Build(3);
  Launch();
  EXPECT_FALSE(markers[0]->activeSelf());
  EXPECT_FALSE(markers[1]->activeSelf());
  Seconds(1.4);
  EXPECT_FALSE(guide->hasTarget);
  EXPECT_FALSE(ArrowShown());
  Seconds(0.2);
  // The first point lies at the world's origin: a target like any other.
  EXPECT_TRUE(guide->hasTarget);
  EXPECT_TRUE(ArrowShown());
  EXPECT_TRUE(markers[0]->activeSelf());
  EXPECT_TRUE(HintShown());
  EXPECT_EQ(hintText->text(), "Do A");
  Vector3 at = player->transform().position();
  EXPECT_GT(glm::dot(ArrowHeading(), Flat(at, Vector3(0))), 0.999f);
  // The arrow reaches from the player to the point at its own height: half its depth scale.
  Vector3 aim(0, guideObject->transform().position().y, 0);
  EXPECT_NEAR(guideObject->transform().localScale().z, 2 * glm::distance(aim, at), 1e-3f);

  Report(0);
  EXPECT_FALSE(HintShown());
  EXPECT_FALSE(guide->hasTarget);
  EXPECT_EQ(Showed("A"), 1);
  EXPECT_EQ(Finished("A"), 1);
  Frames(1);
  EXPECT_FALSE(points[0]);  // the point goes with its step
  EXPECT_FALSE(ArrowShown());
  Seconds(1.5);
  EXPECT_TRUE(markers[1]->activeSelf());
  EXPECT_EQ(hintText->text(), "Do B");
  EXPECT_EQ(guide->currentOnboardingNumber, 1);
}

TEST_F(OnboardingTest, OnlyAReportInTurnCountsAndOnlyOnce) {
  Build(3);
  points[2]->beforeTransform = points[1]->gameObject();
  Launch();
  Seconds(2);

  Report(2);  // its point waits for B: nothing changes, and the report can come again later
  EXPECT_EQ(Finished("C"), 0);
  Report(0);
  Report(0);  // a second report of a point changes nothing
  EXPECT_EQ(guide->currentOnboardingNumber, 1);
  Seconds(2);
  Report(1);
  Seconds(2);
  Report(2);
  EXPECT_EQ(Showed("C"), 1);
  EXPECT_EQ(runtime.prefs().GetInt(Key::AllTutorialsDone), 1);
}

TEST_F(OnboardingTest, AReportBetweenStepsCountsWhenItsStepIsShown) {
  Build(3);
  Launch();
  Seconds(2);
  Report(0);
  Seconds(0.5);
  Report(1);  // the player did B before B was shown: the point keeps the report
  EXPECT_EQ(Finished("B"), 1);
  EXPECT_EQ(Showed("B"), 0);
  Seconds(1.1);
  EXPECT_EQ(Showed("B"), 1);
  EXPECT_EQ(guide->currentOnboardingNumber, 2);
  Seconds(1.6);
  EXPECT_EQ(hintText->text(), "Do C");
}

TEST_F(OnboardingTest, TheSequenceEndsOnlyWhenEveryStepIsDone) {
  Build(3);
  Launch();
  Seconds(2);
  Report(2);  // the last step, out of turn: done for good, but the steps before it are not
  EXPECT_EQ(Showed("C"), 1);
  EXPECT_EQ(runtime.prefs().GetInt(Key::AllTutorialsDone), 0);
  Seconds(2);
  EXPECT_TRUE(guide->hasTarget);  // still guiding to A
  Report(0);
  Seconds(2);
  Report(1);
  EXPECT_EQ(runtime.prefs().GetInt(Key::AllTutorialsDone), 1);
  Ref<Onboarding> gone(*guide);
  Frames(1);
  EXPECT_FALSE(gone);
}

TEST_F(OnboardingTest, TheArrowShowsTheStairsWhenTheStepIsOnTheOtherFloor) {
  Build(2);
  Step(1).insideMine = true;
  Launch();
  Seconds(2);
  Vector3 at = player->transform().position();
  GameObject& body = Body();
  guide->mineArrowWidth = 0.25f;

  // A top-floor step seen from the mine: the stairs, over the head, narrowed for the mine camera's close view.
  control->groundStates = Ground::Mine;
  Frames(1);
  EXPECT_TRUE(ArrowShown());
  EXPECT_FLOAT_EQ(body.transform().localPosition().y, 2.2f);
  EXPECT_FLOAT_EQ(body.transform().localScale().x, 0.25f);
  EXPECT_GT(glm::dot(ArrowHeading(), Flat(at, stairs->transform().position())), 0.999f);
  control->groundStates = Ground::Stair;  // on the stair the way is plain
  Frames(1);
  EXPECT_FALSE(ArrowShown());
  control->groundStates = Ground::Top;
  Frames(1);
  EXPECT_TRUE(ArrowShown());
  EXPECT_FLOAT_EQ(body.transform().localPosition().y, 0.5f);
  EXPECT_FLOAT_EQ(body.transform().localScale().x, 1.0f);  // back to the width it was laid out with

  Report(0);
  Seconds(1.6);  // a step in the mine, seen from the top floor: the stairs
  EXPECT_TRUE(ArrowShown());
  EXPECT_GT(glm::dot(ArrowHeading(), Flat(at, stairs->transform().position())), 0.999f);
  control->groundStates = Ground::Mine;  // and none once down there
  Frames(1);
  EXPECT_FALSE(ArrowShown());
}

TEST_F(OnboardingTest, AStepThatWaitsForMoneyShowsOnceTheBalanceCoversIt) {
  struct Case {
    const char* gate;
    bool byPrice;  // the thing's remaining price instead of a fixed amount
  };
  for (Case c : {Case{"a fixed amount", false}, Case{"what is left of a thing's price", true}}) {
    SCOPED_TRACE(c.gate);
    Build(2);
    if (c.byPrice) {
      GameObject& sign = runtime.CreateGameObject("Sign");
      sign.SetActive(false);
      BuyNewThing& thing = sign.AddComponent<BuyNewThing>();
      thing.cost = 300;
      sign.SetActive(true);
      thing.openedPart = 200;
      Step(1).buyScript = thing;
    } else {
      Step(1).needMoney = true;
      Step(1).moneyNeed = 100;
    }
    SetBalance(50);
    Launch();
    Seconds(2);
    Report(0);
    Seconds(5);
    EXPECT_TRUE(guide->isWaitForMoney);
    EXPECT_FALSE(markers[1]->activeSelf());
    EXPECT_FALSE(ArrowShown());
    SetBalance(100);
    Seconds(1.4);
    EXPECT_FALSE(markers[1]->activeSelf());
    Seconds(0.2);
    EXPECT_TRUE(markers[1]->activeSelf());
    EXPECT_TRUE(ArrowShown());
    SetBalance(90);  // spent below the price again: the arrow goes until it is covered
    Frames(1);
    EXPECT_FALSE(ArrowShown());
    Forget();
  }
}

// A step short of its price that says where money lies: its line and an arrow to the nearest pile holding notes
// from the moment the step before it is done, no arrow while no pile holds any, and once the money is there the
// step itself as usual.
TEST_F(OnboardingTest, AStepShortOfMoneySendsThePlayerToTheNearestPileWithNotes) {
  Build(2);
  Step(1).needMoney = true;
  Step(1).moneyNeed = 100;
  Step(1).moneyHelperText = "Collect the money";
  Vector3 at = player->transform().position();
  std::vector<Moneys*> piles;
  for (Vector3 place : {Vector3(4, 2, -3), Vector3(-3, 2, -8), Vector3(10, 2, 6)}) {  // near, middle, far
    GameObject& pile = runtime.CreateGameObject("Pile");
    pile.transform().SetPosition(place);
    piles.push_back(&pile.AddComponent<Moneys>());
    guide->moneyPiles.emplace_back(*piles.back());
  }
  piles[1]->openMoneyCount = 4;
  piles[2]->openMoneyCount = 10;
  SetBalance(50);
  Launch();
  Seconds(2);
  Report(0);
  Frames(1);
  EXPECT_TRUE(HintShown());
  EXPECT_EQ(hintText->text(), "Collect the money");
  EXPECT_FALSE(markers[1]->activeSelf());
  ASSERT_TRUE(ArrowShown());  // the near pile is empty: the next nearest with notes
  EXPECT_GT(glm::dot(ArrowHeading(), Flat(at, piles[1]->transform().position())), 0.999f);
  piles[1]->gameObject().SetActive(false);  // a pile out of play is no way to money
  Frames(1);
  EXPECT_GT(glm::dot(ArrowHeading(), Flat(at, piles[2]->transform().position())), 0.999f);
  piles[2]->openMoneyCount = 0;
  Frames(1);
  EXPECT_FALSE(ArrowShown());
  EXPECT_EQ(hintText->text(), "Collect the money");

  SetBalance(100);
  Frames(1);
  EXPECT_FALSE(HintShown());
  Seconds(1.6);
  EXPECT_TRUE(markers[1]->activeSelf());
  EXPECT_EQ(hintText->text(), "Do B");
  ASSERT_TRUE(ArrowShown());
  EXPECT_GT(glm::dot(ArrowHeading(), Flat(at, Step(1).transform->transform().position())), 0.999f);
}

TEST_F(OnboardingTest, ACarryingStepRightAfterAnotherIsDoneByCarrying) {
  Build(3);
  Step(1).needMine = true;
  Step(1).mineCountNeed = 2;
  Launch();
  Seconds(2);
  Report(0);
  stack->TakeObjectToBack(&Item("MineObject"));
  Frames(1);
  EXPECT_EQ(Showed("B"), 0);
  stack->TakeObjectToBack(&Item("MineObject"));
  Frames(1);
  EXPECT_EQ(Showed("B"), 1);  // no display to wait for: the step counts as soon as the back holds enough
  Seconds(1.6);
  EXPECT_EQ(hintText->text(), "Do C");
}

TEST_F(OnboardingTest, BuyingTheFactoryCountsTheMineStepWhenTheBackIsAlreadyFull) {
  for (bool carrying : {false, true}) {
    SCOPED_TRACE(carrying ? "carrying" : "empty back");
    Build(2);
    auto& action = points[0]->gameObject().AddComponent<BuyFactoryOnboardingAction>();
    action.findMineTutorial = points[1];
    if (carrying) stack->TakeObjectToBack(&Item("MineObject"));
    Launch();
    Seconds(2);
    Report(0);
    Seconds(0.4);
    EXPECT_EQ(Finished("B"), 0);
    Seconds(0.2);
    EXPECT_EQ(Finished("B"), carrying ? 1 : 0);
    Seconds(1.5);
    EXPECT_EQ(Showed("B"), carrying ? 1 : 0);
    Forget();
  }
}

TEST_F(OnboardingTest, ALaunchResumesAtTheFirstStepNotDone) {
  struct Case {
    const char* what;
    bool replayC;  // D names C to be played again when a launch resumes at D
    int resumeAt;
  };
  for (Case c : {Case{"after three of five", false, 3}, Case{"replaying the step before", true, 2}}) {
    SCOPED_TRACE(c.what);
    for (const char* done : {"A", "B", "C"}) {
      runtime.prefs().SetInt(Key::IsShowed(done), 1);
      runtime.prefs().SetInt(Key::TutorialFinished(done), 1);
    }
    runtime.prefs().SetInt(Key::IsShowed("E"), 1);  // a later step's flag: it waits its turn all the same
    Build(5);
    GameObject& after = runtime.CreateGameObject("AfterB");
    Step(1).openGameObjectsAfter = {after};
    if (c.replayC) Step(3).resetIfLastPointOnBegin = {points[2]->gameObject()};
    Launch();
    EXPECT_EQ(guide->currentOnboardingNumber, c.resumeAt);
    EXPECT_FALSE(points[0]);
    EXPECT_FALSE(points[1]);
    EXPECT_EQ(static_cast<bool>(points[2]), c.replayC);
    EXPECT_TRUE(markers[1]->activeSelf());
    EXPECT_TRUE(after.activeSelf());
    EXPECT_FALSE(markers[3]->activeSelf());
    EXPECT_FALSE(Step(4).isShowed);
    EXPECT_EQ(Finished("C"), c.replayC ? 0 : 1);
    Seconds(1.6);
    EXPECT_EQ(hintText->text(), c.replayC ? "Do C" : "Do D");
    Forget();
  }
}

}  // namespace
}  // namespace gemshaft
