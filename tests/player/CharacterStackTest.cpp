// The carried stacks: the take and give intervals, capacities and the full label, the jump onto a stack, every
// form of taking out, the carrying switch, the follower's sway and dropping the back stack.
#include <string>
#include <vector>

#include "frame/Tags.h"
#include "platform/level/ComponentTypes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneManager.h"
#include "player/PlayerFixture.h"
#include "player/PlayerHooks.h"
#include "player/StackObjectMovement.h"
#include "player/StairsManager.h"

namespace gemshaft {
namespace {

// A small back item: dropped, it gets a body and its pick-up volume (first child) is tagged again.
class TestMineItem final : public Component, public GroundDroppable {
 public:
  // GetChild(0) needs a child to be there already, so an item must get its pick-up volume before
  // it can be dropped.
  void FallToTheGround() override {
    gameObject().AddComponent<Rigidbody>();
    transform().GetChild(0)->gameObject().SetTag(std::string(Tags::MineObject));
  }
};

using CharacterStackTest = PlayerFixture;

// The volume starts as Untagged while the root already carries the MineObject tag, so a later
// MineObject tag on the child can only come from the drop.
GameObject& MineItem(Runtime& runtime, Vector3 at) {
  GameObject& item = runtime.CreateGameObject("MineObject");
  item.SetTag(std::string(Tags::MineObject));
  item.transform().SetPosition(at);
  GameObject& volume = runtime.CreateGameObject("PickUp", &item.transform());
  volume.SetTag(std::string(Tags::Untagged));
  item.AddComponent<TestMineItem>();
  return item;
}

TEST_F(CharacterStackTest, HandTakeWaitsStrictlyLongerThanTheTakeInterval) {
  runtime.mutableTime().time = 10.0;
  stack->ArrangeStackTime();
  // Exactly one interval after the stamp at 10 is still too early; the next step adds 0.0001 to
  // land just past it. The clock is set by hand, so no frame runs in between.
  runtime.mutableTime().time = 10.0 + stack->getObjectTime;
  EXPECT_FALSE(stack->CharacterHandStackable());
  runtime.mutableTime().time = 10.0 + stack->getObjectTime + 1e-4;
  EXPECT_TRUE(stack->CharacterHandStackable());
  // Giving keeps its own interval; the back has none.
  stack->setObjectTime = 0.5f;
  // The clock stands just past getObjectTime, so this refusal also relies on getObjectTime being
  // shorter than the 0.5 set for giving.
  EXPECT_FALSE(stack->CharacterCanSetItem());
  EXPECT_TRUE(stack->CharacterBackStackable());
}

TEST_F(CharacterStackTest, AFullStackRefusesAndShowsTheLabelForTwoSeconds) {
  stack->maxObjectCountInHand = 2;
  stack->TakeObjectToHand(&Item("Ring"));
  EXPECT_FALSE(fullText->activeSelf());
  stack->TakeObjectToHand(&Item("Ring"));  // never refused itself: the label tells it is now full
  EXPECT_TRUE(fullText->activeSelf());
  Seconds(1);
  EXPECT_FALSE(stack->CharacterHandStackable());
  EXPECT_TRUE(fullText->activeSelf());
  // This is 2.1 seconds after the label came up but only 1.1 after the refusal above, so being
  // refused while the label shows must not start its two seconds again.
  Seconds(1.1);
  EXPECT_FALSE(fullText->activeSelf());
  // With a capacity of 0 the back counts as full while nothing is on it, which brings the label up
  // without stacking anything.
  stack->maxObjectCountInBack = 0;
  EXPECT_FALSE(stack->CharacterBackStackable());
  EXPECT_TRUE(fullText->activeSelf());
}

TEST_F(CharacterStackTest, TheFourthItemJumpsHigherOntoItsSeat) {
  Floor(2);
  // Three items fill places 0 to 2, so the next one gets index 3. The half second that follows
  // lets their own jumps end first.
  for (int i = 0; i < 3; ++i) stack->TakeObjectToHand(&Item("Diamond"));
  Seconds(0.5);
  GameObject& fourth = Item("Diamond", Vector3(2, 2, 2));
  GameObject& point = *stack->handStackPoint;
  stack->TakeObjectToHand(&fourth);
  float start = 2.0f, highest = start;
  for (int frame = 0; frame < 15; ++frame) {
    Frames(1);
    highest = std::max(highest, fourth.transform().position().y);
  }
  // Power n + 1 = 4 above the straight path from the start to the seat 0.9 above the point.
  float seat = point.transform().position().y + 0.9f;
  EXPECT_NEAR(fourth.transform().position().y, seat, 0.01);
  // An arc that peaks midway reaches the mean of start and seat plus 4. With the seat a little
  // above the start, that lies over start + 3.8 and under seat + 4, so both bounds depend on the
  // seat being the higher end.
  EXPECT_GT(highest, start + 3.8f);
  EXPECT_LT(highest, seat + 4.0f);
  EXPECT_EQ(fourth.GetComponent<StackObjectMovement>()->index, 3);
  // The item is held in place by its movement component and not by parenting, so moving the player
  // does not carry it along by itself.
  EXPECT_EQ(fourth.transform().parent(), nullptr);
}

TEST_F(CharacterStackTest, TakingOutFindsTheRightItem) {
  // Bottom to top: Diamond, Ring, Diamond, Ring.
  std::vector<GameObject*> hand = {&Item("Diamond"), &Item("Ring"), &Item("Diamond"), &Item("Ring")};
  struct Case {
    const char* name;
    // The lambdas below capture nothing, so each converts to this plain function pointer. The hand
    // vector is passed in for the case that asks for one particular object.
    GameObject* (*take)(CharacterStack&, const std::vector<GameObject*>&);
    int expected;  // index into the stack, -1 for nothing
  };
  const Case cases[] = {
      {"tag", [](CharacterStack& s, const auto&) { return s.GetObjectFromHandAndRemove("Diamond"); }, 2},
      {"tag list",
       [](CharacterStack& s, const auto&) {
         // The search goes by the highest match: the Ring at 3 is not listed, so the Diamond at 2
         // wins over the one at 0.
         return s.GetObjectFromHandAndRemove({"Diamond", "Earring"});
       },
       2},
      {"tag list, top first",
       [](CharacterStack& s, const auto&) {
         // Diamond is listed first, yet the Ring at 3 is taken: the place in the stack decides,
         // not the order of the tags.
         return s.GetObjectFromHandAndRemove({"Diamond", "Ring"});
       },
       3},
      {"absent tag list", [](CharacterStack& s, const auto&) { return s.GetObjectFromHandAndRemove({"Earring"}); }, -1},
      {"absent tag", [](CharacterStack& s, const auto&) { return s.GetObjectFromHandAndRemove("Necklace"); }, -1},
      {"object", [](CharacterStack& s, const auto& h) { return s.GetObjectFromHandAndRemove(h[1]); }, 1},
      {"last", [](CharacterStack& s, const auto&) { return s.GetLastObjectFromHandAndRemove(); }, 3},
  };
  for (const Case& c : cases) {
    // The previous case may have taken an item out, so the list is emptied and the same four
    // objects are stacked again in order. Without this the expected indexes would no longer fit.
    stack->handStackingList.clear();
    for (GameObject* item : hand) stack->TakeObjectToHand(item);
    GameObject* taken = c.take(*stack, hand);
    if (c.expected < 0) {
      EXPECT_EQ(taken, nullptr) << c.name;
      // A search that finds nothing must leave all four items in place.
      EXPECT_EQ(stack->handCount(), 4) << c.name;
      continue;
    }
    EXPECT_EQ(taken, hand[static_cast<size_t>(c.expected)]) << c.name;
    EXPECT_EQ(stack->handCount(), 3) << c.name;
    EXPECT_FALSE(taken->GetComponent<StackObjectMovement>()->enabled()) << c.name;  // it no longer follows
  }
  stack->handStackingList.clear();
  // Nothing was ever put on the back here, so both ways of taking from it must answer an empty
  // stack with null.
  EXPECT_EQ(stack->GetLastObjectFromBackAndRemove(), nullptr);
  EXPECT_EQ(stack->GetObjectFromBackAndRemove("MineObject"), nullptr);
}

TEST_F(CharacterStackTest, TheFirstHandItemAndTheLastOneSwitchTheDoorCollider) {
  CapsuleCollider& door = *stack->doorPhysicCollider;
  GameObject& a = Item("Ring");
  GameObject& b = Item("Ring");
  stack->TakeObjectToHand(&a);
  EXPECT_EQ(door.radius(), 15.0f);
  // The value 1 is a marker that neither state uses: had the second take applied the carrying size
  // again, the radius would read 15.
  door.SetRadius(1);  // the second item changes nothing
  stack->TakeObjectToHand(&b);
  EXPECT_EQ(door.radius(), 1.0f);
  stack->GetObjectFromHandAndRemove(&b);  // down to one item: still carrying
  // Taking out, unlike the second take, does write the size again: the marker 1 turns back into 15
  // because one item is left.
  EXPECT_EQ(door.radius(), 15.0f);
  stack->GetObjectFromHandAndRemove(&a);
  // Emptying the hand shrinks the door collider and sets the character controller's own radius as
  // well.
  EXPECT_EQ(door.radius(), 3.7f);
  EXPECT_EQ(controller->radius(), 7.37f);
}

TEST_F(CharacterStackTest, StackedItemsSwayBehindAndFaceAwayFromTheCarrier) {
  Floor(2);
  GameObject& bottom = Item("Diamond");
  GameObject& top = Item("Diamond");
  stack->TakeObjectToHand(&bottom);
  stack->TakeObjectToHand(&top);
  Seconds(0.5);
  player->transform().SetEulerAngles(Vector3(0, 30, 0));
  Teleport(Vector3(1, 2, 0));
  Frames(1);
  Vector3 point = stack->handStackPoint->transform().position();
  EXPECT_NEAR(glm::length(bottom.transform().position() - point), 0, 1e-3);  // the bottom sticks to the point
  Vector3 seat = StackObjectMovement::Seat(*stack->handStackPoint, 1);
  // One frame after the teleport the upper item must still be well short of its seat, while the
  // bottom one is already within 0.001 of the point.
  EXPECT_GT(glm::length(top.transform().position() - seat), 0.1f);  // the one above lags
  Seconds(1);
  // The seat was worked out once, before this second passed, so the comparison holds only as long
  // as the player stays where it was teleported.
  EXPECT_NEAR(glm::length(top.transform().position() - seat), 0, 1e-3);
  // The carrier's heading of 30 plus half a turn gives 210.
  EXPECT_NEAR(top.transform().eulerAngles().y, 210, 1e-2);
}

TEST_F(CharacterStackTest, ReleaseAllStacksLeavesEveryBackItemOnTheGround) {
  Floor(2);
  std::vector<GameObject*> back;
  for (int i = 0; i < 3; ++i) {
    back.push_back(&MineItem(runtime, Vector3(2, 2, 2)));
    stack->TakeObjectToBack(back.back());
  }
  GameObject& ring = Item("Ring");
  stack->TakeObjectToHand(&ring);
  Seconds(0.5);
  std::vector<Vector3> before;
  // Recorded after the jumps have ended, so the distance measured later comes from the release and
  // not from an item still on its way to its seat.
  for (GameObject* item : back) before.push_back(item->transform().position());
  stack->ReleaseAllStacks();
  EXPECT_EQ(stack->backCount(), 0);
  EXPECT_EQ(stack->handCount(), 1);  // the hand is untouched
  Seconds(1);
  for (size_t i = 0; i < back.size(); ++i) {
    GameObject& item = *back[i];
    EXPECT_NE(item.GetComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(item.transform().GetChild(0)->gameObject().tag(), Tags::MineObject);
    // A follower left enabled would keep drawing the item back to its place on the stack.
    EXPECT_FALSE(item.GetComponent<StackObjectMovement>()->enabled());
    // The full distance is compared instead of the height alone, because items dropped together
    // can push each other sideways.
    EXPECT_GT(glm::length(item.transform().position() - before[i]), 0.05f) << i;  // it fell or was pushed
  }
}

TEST(StairsManagerTest, ThreeLevelsOfDepthAddThreeSegmentsBelowTheFirst) {
  Runtime runtime;
  runtime.MakeCurrent();
  GameObject& mine = runtime.CreateGameObject("Mine");
  auto& stairsManager = mine.AddComponent<StairsManager>();
  GameObject& segment = runtime.CreateGameObject("StairSegment");
  // The template is inactive, yet the added segments are expected to be active, so extending has
  // to switch each copy on.
  segment.SetActive(false);
  GameObject& stairs = runtime.CreateGameObject("Stairs");
  GameObject& bottom = runtime.CreateGameObject("BottomTrigger", &stairs.transform());
  bottom.transform().SetLocalPosition(Vector3(0.4f, -1, 1.5f));
  stairsManager.stairObject = segment;
  stairsManager.stairs = stairs;
  stairsManager.bottomTrigger = bottom;
  for (int depth = 0; depth < 3; ++depth) stairsManager.ExtendStairs();
  // Three calls give 4 because the count starts at 1 for the segment that the stairs begin with,
  // although this test lays none out.
  EXPECT_EQ(stairsManager.stairCount, 4);
  std::vector<float> heights;
  for (Transform* child : stairs.transform().children()) {
    // The trigger shares its parent with the segments and would otherwise add its own height to
    // the list.
    if (&child->gameObject() == &bottom) continue;
    EXPECT_TRUE(child->gameObject().activeSelf());
    heights.push_back(child->localPosition().y);
  }
  // Each segment lies 2 lower than the one before, in the order they were added.
  EXPECT_EQ(heights, (std::vector<float>{-2, -4, -6}));
  // The trigger drops by the same 3 times 2, from -1 to -7. Its x is reset from 0.4 to 0 and its z
  // is kept.
  EXPECT_EQ(bottom.transform().localPosition(), Vector3(0, -7, 1.5f));
}

}  // namespace
}  // namespace gemshaft

namespace gemshaft {
namespace {

// A player who cannot walk, or carry on the back or in the hand, could not take the first step of the game.
TEST(PlayerLevelDataTest, APlayerThatCouldNotWalkOrCarryIsRefusedWhenTheLevelLoads) {
  struct Case {
    // Holds just the inside of the component's JSON object; the braces around it are added where
    // the scene text is put together.
    const char* fields;  // the player's component and its field
    const char* error;   // the whole line after "w.json: /objects/0/components/0 "
  };
  const Case cases[] = {
      {R"("type": "JoystickControl", "fields": {"movSpeed": 0})",
       "(JoystickControl).movSpeed: must be a number above 0, got 0"},
      {R"("type": "IdleCharacterStack", "fields": {"maxObjectCountInBack": 0})",
       "(IdleCharacterStack).maxObjectCountInBack: must be at least 1: the player carries what it digs on its back"},
      {R"("type": "IdleCharacterStack", "fields": {"maxObjectCountInHand": 0})",
       "(IdleCharacterStack).maxObjectCountInHand: must be at least 1: the player carries the machines' products in "
       "its hand"},
  };
  for (const Case& c : cases) {
    // A new runtime for each case keeps component types and load errors from carrying over, so
    // both types are registered again each time.
    Runtime runtime;
    runtime.scenes().loader().components().Register<JoystickControl>();
    runtime.scenes().loader().components().Register<IdleCharacterStack>();
    auto errors = runtime.scenes().loader().LoadSceneText(
        std::string(R"({"objects": [{"name": "Player", "components": [{)") + c.fields + "}]}]}", "w.json");
    // Stops the test here on a wrong count, since reading errors[0] from an empty list would be
    // undefined.
    ASSERT_EQ(errors.size(), 1u) << c.fields;
    EXPECT_EQ(errors[0], std::string("w.json: /objects/0/components/0 ") + c.error);
  }
}

TEST(PlayerLevelDataTest, APlayerWithoutItsStackPointsIsRefused) {
  // Each round leaves out at least one of the two children, and the message is the same whichever
  // is absent.
  for (const char* point : {"BackStackPoint", "HandStackPoint", ""}) {
    SCOPED_TRACE(point);
    Runtime runtime;
    runtime.MakeCurrent();
    GameObject& player = runtime.CreateGameObject("Player");
    // The player is inactive while it is put together, so the stack does not look for its points
    // until the child is in place and the player is switched on.
    player.SetActive(false);
    player.AddComponent<IdleCharacterStack>();
    if (*point != 0) runtime.CreateGameObject(point, &player.transform());
    player.SetActive(true);
    EXPECT_EQ(runtime.scenes().loadErrors(),
              std::vector<std::string>{
                  "IdleCharacterStack 'Player': needs the children \"BackStackPoint\" and \"HandStackPoint\""});
  }
}

}  // namespace
}  // namespace gemshaft
