// The mine on a small hand-built shaft: the dig and what it yields, the two effects, the per-fill guarantee, the
// depth bands, the start-up restore, the shovel's shop and the level checks.
#include <algorithm>
#include <string>
#include <vector>

#include "frame/Key.h"
#include "mine/MineFixture.h"
#include "platform/level/ComponentTypes.h"
#include "platform/prefs/PrefStore.h"
#include "platform/scene/SceneManager.h"

namespace gemshaft {
namespace {

// Plays the mine through the calls the game itself makes and checks what they leave in the save,
// the volumes, the pools, the shop and the gauge. A dig is a block's collider handed to the
// player's trigger handler; the last dig of a set leads to the set change, which moves the depth,
// the stair and the sets' roles or, if the next set is too hard, sends the player to the shop.
// Most of these tests arrange the save first and call Start() after it, because the start reads
// it. The level checks further down mostly build a bare runtime instead and read the load errors.
class MineTest : public MineFixture {
 protected:
  // Digs block `i` of the current set as the player's hub does when its volume enters the block's.
  void Dig(int i) { collision->OnTriggerEnter(Volume(*mine->CurrentSetOfSoilScript(), i)); }
  void DigAll() {
    // Looked up once, so the four touches go to the set that was current at the beginning,
    // although the last of them can make the other set current.
    SetOfSoil* set = mine->CurrentSetOfSoilScript();
    for (int i = 0; i < kBlocks; ++i) collision->OnTriggerEnter(Volume(*set, i));
  }
};

TEST_F(MineTest, TheFirstDigSavesItAndPutsThePlayerInTheMine) {
  Start();
  Dig(0);
  PrefStore& prefs = runtime.prefs();
  EXPECT_EQ(prefs.GetInt(Key::JumpedMineOnce), 1);
  EXPECT_EQ(prefs.GetInt(Key::SoilName(Block(*upper, 0).transform())), 0);
  EXPECT_FALSE(Block(*upper, 0).activeSelf());
  EXPECT_EQ(upper->piecesOfSoilCount, kBlocks - 1);
  EXPECT_EQ(control->groundStates, JoystickControl::GroundStates::Mine);
  EXPECT_TRUE(mineCamera->activeSelf());
}

// Four touches take the count from 4 to 3 and no further: a block already gone, a solid block of
// the lower set and a block of a locked set are all passed over.
TEST_F(MineTest, OneBlockIsDugOnceWhateverTouchesIt) {
  Start();
  // Two enter messages in one step, and the player's trigger touching a solid block of the set underfoot.
  Dig(1);
  Dig(1);
  collision->OnTriggerEnter(Volume(*lower, 0));
  EXPECT_EQ(upper->piecesOfSoilCount, kBlocks - 1);
  EXPECT_EQ(lower->piecesOfSoilCount, kBlocks);
  EXPECT_TRUE(Block(*lower, 0).activeSelf());
  // A locked current set is solid: touching it digs nothing either.
  upper->CloseSoilForMining();
  Dig(2);
  EXPECT_EQ(upper->piecesOfSoilCount, kBlocks - 1);
}

TEST_F(MineTest, EachDigShowsThreePiecesAndOneDustForJustOverASecond) {
  Start();
  Dig(0);
  EXPECT_EQ(ActiveOf(*registry->soilPiecesPool), 3);
  EXPECT_EQ(ActiveOf(*registry->soilVFXPool), 1);
  Seconds(1.0);
  // Still out after 60 frames and gone two frames later, which puts the lifetime between 1 second
  // and about 1.03 seconds.
  EXPECT_EQ(ActiveOf(*registry->soilPiecesPool), 3);
  Frames(2);
  EXPECT_EQ(ActiveOf(*registry->soilPiecesPool), 0);
  EXPECT_EQ(ActiveOf(*registry->soilVFXPool), 0);
}

TEST_F(MineTest, AMineObjectGoesOnTheBackOrOntoTheGroundWhenTheBackIsFull) {
  Start();
  Frames(30);
  // Puts parts into both blocks by hand, so each of the two digs yields a find whatever the fill
  // rolled.
  for (int i = 0; i < 2; ++i) Block(*upper, i).GetComponent<Soil>()->AddMineParts();
  // Room for one: the first find takes it, and the second has to go to the ground.
  stack->maxObjectCountInBack = 1;
  Dig(0);
  ASSERT_EQ(stack->backCount(), 1);
  GameObject& carried = *stack->backStackingList[0];
  Dig(1);
  EXPECT_EQ(stack->backCount(), 1);
  // The carried find is active as well, so the one on the ground is picked out as the active copy
  // that is not the carried one.
  GameObject* lying = nullptr;
  const Transform& holder = registry->mineObjectPool->parent->transform();
  for (int i = 0; i < holder.childCount(); ++i) {
    GameObject& o = holder.GetChild(i)->gameObject();
    if (o.activeSelf() && &o != &carried) lying = &o;
  }
  ASSERT_NE(lying, nullptr);
  EXPECT_TRUE(lying->GetComponent<MineObject>()->lyingFree());
  EXPECT_TRUE(lying->GetComponent<Rigidbody>()->enabled());
  // Picked up later, once there is room.
  stack->maxObjectCountInBack = 2;
  collision->OnTriggerEnter(*lying->transform().GetChild(0)->gameObject().GetComponent<BoxCollider>());
  EXPECT_EQ(stack->backCount(), 2);
  EXPECT_FALSE(lying->GetComponent<MineObject>()->lyingFree());
}

// A find goes onto the back with room left there, from a pool whose copies are laid out as pick-ups: its own
// volume, carried inside the player's, is never taken for one lying free (it would stand twice in the stack).
TEST_F(MineTest, AFindPutOnTheBackIsNotPickedUpAgainByItsOwnVolume) {
  Start();
  const Transform& holder = registry->mineObjectPool->parent->transform();
  // Done after Start(), when the pool's copies exist. The fixture's own template leaves this child
  // untagged, which would hide the case.
  for (int i = 0; i < holder.childCount(); ++i) holder.GetChild(i)->GetChild(0)->gameObject().SetTag("MineObject");
  Frames(30);
  Block(*upper, 0).GetComponent<Soil>()->AddMineParts();
  Dig(0);
  ASSERT_EQ(stack->backCount(), 1);
  GameObject& carried = *stack->backStackingList[0];
  EXPECT_FALSE(carried.GetComponent<MineObject>()->lyingFree());
  // Sent by hand first; the frames that follow let the physics deliver the same message by itself.
  collision->OnTriggerEnter(*carried.transform().GetChild(0)->gameObject().GetComponent<BoxCollider>());
  Frames(60);  // carried along inside the player's volume as the physics steps
  EXPECT_EQ(stack->backCount(), 1);
  EXPECT_FALSE(carried.GetComponent<Rigidbody>()->enabled());
}

TEST_F(MineTest, ACompletedSetDropsUnderTheOtherAndTheStairGrows) {
  Start();
  DigAll();
  // From 0 to -4: the other set stands at -2, and the completed one goes one height of 2 below it.
  EXPECT_FLOAT_EQ(upper->transform().position().y, -4);
  EXPECT_EQ(upper->piecesOfSoilCount, kBlocks);
  EXPECT_EQ(mine->CurrentSetOfSoilScript(), lower);
  EXPECT_EQ(runtime.prefs().GetInt(Key::Depth), 1);
  // One stair more than the number of completed sets; a restart at depth 1 arrives at the same 2.
  EXPECT_EQ(stairs->stairCount, 2);
  // The height is saved under the set's own object name, where a restart finds it.
  EXPECT_FLOAT_EQ(runtime.prefs().GetFloat("SetA"), -4);
  for (int i = 0; i < kBlocks; ++i) {
    EXPECT_TRUE(Block(*upper, i).activeSelf());
    EXPECT_FALSE(Volume(*upper, i).isTrigger()) << "the refilled set waits solid";
    EXPECT_TRUE(Volume(*lower, i).isTrigger()) << "the new current set is diggable";
  }
}

class MinePossibilityTest : public MineFixture, public ::testing::WithParamInterface<int> {
 protected:
  // GetParam() can be used this early because googletest sets the parameter before it constructs
  // the fixture.
  MinePossibilityTest() : MineFixture(GetParam()) {}
};

TEST_P(MinePossibilityTest, EveryFillHoldsTheRolledPartsAndAtLeastOne) {
  Start();
  Seconds(0.5);
  int withParts = 0;
  for (const Ref<GameObject>& b : upper->piecesOfSoil) {
    auto& parts = b->GetComponent<Soil>()->parts;
    if (parts.empty()) continue;
    ++withParts;
    EXPECT_GE(parts.size(), 3u);
    EXPECT_LE(parts.size(), 4u);
  }
  // At 0 no block wins its roll, so the one block counted here comes from the guarantee alone. At
  // 100 all four win.
  EXPECT_EQ(withParts, GetParam() == 0 ? 1 : kBlocks);
  // Despite its name, minepartCount is the number of blocks that hold parts, not of the parts:
  // four blocks with three or four parts each give 4.
  EXPECT_EQ(upper->minepartCount, withParts);
}

// The two ends of the range, where the number of filled blocks does not depend on luck.
INSTANTIATE_TEST_SUITE_P(Chances, MinePossibilityTest, ::testing::Values(0, 100));

// The floor under the shaft: one step of 21.8 down per set made diggable before the start, and one more at each
// completion; its texture's vertical offset alternates so that the steps do not show the same stripe twice.
struct FloorCase {
  int depth;             // "Depth" at the start
  float atStart, after;  // the texture's vertical offset then, and once the current set is completed
};

class ShaftFloorTest : public MineFixture, public ::testing::WithParamInterface<FloorCase> {};

TEST_P(ShaftFloorTest, StepsDownWithTheDepthAndAlternatesItsTexture) {
  const FloorCase c = GetParam();
  // A child of the mine, so the local height checked below is measured from the mine's own origin.
  // It has to be assigned before Start(), which already lowers it by the saved depth.
  GameObject& floor = runtime.CreateGameObject("ShaftFloor", &mine->transform());
  floor.AddComponent<MeshRenderer>().material = Look("Dark0");
  mine->soilBottom = floor;
  runtime.prefs().SetInt(Key::Depth, c.depth);
  Start();
  auto offset = [&] { return floor.GetComponent<MeshRenderer>()->GetMaterial().textureOffset; };
  EXPECT_FLOAT_EQ(floor.transform().localPosition().y, -21.8f * static_cast<float>(c.depth));
  EXPECT_EQ(offset(), Vector2(0, c.atStart));
  // The strongest shovel, so the next set opens and the completion counts. A set too hard to dig
  // would hold the depth back.
  shovel->level = 3;
  // Reports the set as completed without digging its blocks one by one.
  mine->CurrentSetOfSoilScript()->AllSoilsDestroyed();
  // Starting at depth 2, the floor goes from -43.6 to -65.4.
  EXPECT_FLOAT_EQ(floor.transform().localPosition().y, -21.8f * static_cast<float>(c.depth + 1));
  EXPECT_EQ(offset(), Vector2(0, c.after));
}

// The offset after a completion is 1.5 from an even depth and 1.0 from an odd one. The offset at
// the start does not follow parity alone: depths 1 and 3 begin at 1.0 and 1.5.
INSTANTIATE_TEST_SUITE_P(Depths, ShaftFloorTest,
                         ::testing::Values(FloorCase{0, 1.0f, 1.5f}, FloorCase{1, 1.0f, 1.0f}, FloorCase{2, 1.0f, 1.5f},
                                           FloorCase{3, 1.5f, 1.0f}));

TEST_F(MineTest, DepthBandsGiveEachSetItsLookAndHardness) {
  Start();
  shovel->level = 3;  // digs everything, so every set opens and counts
  struct Row {
    int set;  // sets counted from 0 in the order they are dug
    int level;
    const char* look;
  };
  // Two bands: the second starts at set 26; in the last band one set of the pair gets one level more.
  const std::vector<Row> rows = {{1, 1, "Dark0"},  {2, 1, "Light0"},  {25, 1, "Dark0"}, {26, 2, "Light1"},
                                 {27, 2, "Dark1"}, {50, 2, "Light1"}, {51, 3, "Dark1"}, {52, 2, "Light1"},
                                 {53, 3, "Dark1"}, {90, 2, "Light1"}, {91, 3, "Dark1"}};
  // Moves on only when a row's set comes up, so the rows must stay in ascending order; a row out
  // of place would block those after it.
  size_t next = 0;
  // Set 0 is current after Start(), so after the nth completion set n is being dug. Even numbers
  // fall to the light set and odd ones to the dark set.
  for (int set = 1; set <= 91; ++set) {
    mine->CurrentSetOfSoilScript()->AllSoilsDestroyed();
    if (next < rows.size() && rows[next].set == set) {
      SetOfSoil& current = *mine->CurrentSetOfSoilScript();
      EXPECT_EQ(current.level, rows[next].level) << "set " << set;
      EXPECT_EQ(current.piecesOfSoil[0]->GetComponent<MeshRenderer>()->material.name, rows[next].look) << "set " << set;
      ++next;
    }
  }
  EXPECT_EQ(runtime.prefs().GetInt(Key::Depth), 91);
  // The saved number is the band's index, counted from 0, so 1 means the second of the two bands.
  EXPECT_EQ(runtime.prefs().GetInt(Key::MaterialNumber("SetA")), 1);
  EXPECT_EQ(runtime.prefs().GetInt(Key::MaterialNumber("SetB")), 1);
}

TEST_F(MineTest, ASetTooHardStaysSolidAndPointsToTheShopOnce) {
  runtime.prefs().SetInt(Key::Depth, 25);
  Start();
  // Written after Start(), so it is the hardness the first shovel is measured against when the
  // upper set is completed.
  lower->level = 2;
  DigAll();
  // The depth goes up when the next set opens, not when the last block of the old one is dug. It
  // stays at 25 here and becomes 26 once a better shovel unlocks the set.
  EXPECT_EQ(runtime.prefs().GetInt(Key::Depth), 25);
  // This flag and the next drive the shop: the second lifts the lock, and the first makes the
  // offer free to a player who cannot pay.
  EXPECT_EQ(runtime.prefs().GetInt(Key::CharacterCanDigCurrentSoil), 0);
  EXPECT_EQ(runtime.prefs().GetInt(Key::SoilChangedOnce), 1);
  EXPECT_TRUE(shovel->pointer->activeSelf());
  EXPECT_TRUE(shovel->shovelCantMine);
  EXPECT_FALSE(Volume(*lower, 0).isTrigger());
}

// The level's files may leave the volumes the wrong way round; the start gives each set the volumes of its role.
TEST_F(MineTest, TheSetBeingDugIsDiggableAndTheOneUnderItSolidWhateverTheLevelSays) {
  for (int i = 0; i < kBlocks; ++i) {
    Volume(*upper, i).SetTrigger(false);
    Volume(*lower, i).SetTrigger(true);
  }
  Start();
  for (int i = 0; i < kBlocks; ++i) {
    EXPECT_TRUE(Volume(*upper, i).isTrigger()) << i;
    EXPECT_FALSE(Volume(*lower, i).isTrigger()) << i;
  }
  // Digging works on trigger volumes only, so this would leave the count at 4 had the start not
  // turned the upper set's volumes round.
  Dig(0);
  EXPECT_EQ(upper->piecesOfSoilCount, kBlocks - 1);
}

TEST_F(MineTest, ARestartAfterAnOddNumberOfSetsSwapsTheRoles) {
  PrefStore& prefs = runtime.prefs();
  prefs.SetInt(Key::JumpedMineOnce, 1);
  prefs.SetInt(Key::Depth, 1);
  // Heights and depth are those a first completed set leaves behind: the upper set has gone below
  // the lower one, which is now being dug.
  prefs.SetFloat("SetA", -4);
  prefs.SetFloat("SetB", -2);
  // A stored 0 under a block's name means that it has been dug, so the lower set comes back with
  // three of its four blocks.
  prefs.SetInt(Key::SoilName(Block(*lower, 2).transform()), 0);
  // A saved band beyond this level's two wears the last one.
  prefs.SetInt(Key::MaterialNumber("SetB"), 7);
  Start();
  EXPECT_EQ(mine->CurrentSetOfSoilScript(), lower);
  EXPECT_EQ(lower->piecesOfSoilCount, kBlocks - 1);
  EXPECT_FALSE(Block(*lower, 2).activeSelf());
  EXPECT_TRUE(Volume(*lower, 0).isTrigger());
  EXPECT_FALSE(Volume(*upper, 0).isTrigger());
  EXPECT_EQ(stairs->stairCount, 2);
  // Index 7 is held to the last band, index 1, and the dark set takes that band's dark look.
  EXPECT_EQ(Block(*lower, 0).GetComponent<MeshRenderer>()->material.name, "Dark1");
}

TEST_F(MineTest, TheShopLocksUntilASetIsTooHardThenSellsOrGivesTheNextShovel) {
  struct Case {
    const char* what;
    int soilChangedOnce, canDig, shovelLevel;
    float money;
    bool buyable, locked;
    const char* price;
  };
  // The lock and the price are separate. A locked shop still shows a price: the next one in a
  // fresh game, or the last one (400) when no shovel is left to buy. FREE needs both a set too
  // hard to dig and a balance below the price: 50 against 100.
  const std::vector<Case> cases = {
      {"fresh game, rich", 0, 1, 1, 1000, false, true, "100"},
      {"priced offer, poor", 1, 1, 1, 50, false, false, "100"},
      {"priced offer, rich", 1, 1, 1, 150, true, false, "100"},
      {"stuck and poor: free", 1, 0, 1, 50, true, false, "FREE"},
      {"second offer", 1, 1, 2, 500, true, false, "400"},
      {"highest owned", 1, 0, 3, 5000, false, true, "400"},
      {"stored level 0 reads as the first", 1, 1, 0, 150, true, false, "100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PrefStore& prefs = runtime.prefs();
    prefs.SetInt(Key::SoilChangedOnce, c.soilChangedOnce);
    prefs.SetInt(Key::CharacterCanDigCurrentSoil, c.canDig);
    prefs.SetInt(Key::ShovelLevel, c.shovelLevel);
    // The mine is not started in this test, so the level is put into the field as well as the
    // save. A stored 0 becomes 1, for which the next shovel costs 100.
    shovel->level = std::max(1, c.shovelLevel);
    ShopMoney(c.money);
    shovel->OpenCanvas();
    EXPECT_TRUE(shovel->canvas->activeSelf());
    EXPECT_EQ(shovel->buybutton->interactable, c.buyable);
    EXPECT_EQ(shovel->lockImage->activeSelf(), c.locked);
    EXPECT_EQ(shovel->moneyAmount->text(), c.price);
    // The same shop serves each case, so it is closed before the next one opens it with new
    // values.
    shovel->CloseCanvas();
  }
}

// Coins still landing when the player walks in: the offer follows the balance, but one made free stays free.
TEST_F(MineTest, AnOpenShopOffersTheShovelOnceTheBalanceCoversItAndAFreeOneStaysFree) {
  Start();
  PrefStore& prefs = runtime.prefs();
  prefs.SetInt(Key::SoilChangedOnce, 1);
  ShopMoney(50);
  shovel->OpenCanvas();
  ASSERT_FALSE(shovel->buybutton->interactable);
  ShopMoney(80);
  Frames(1);
  EXPECT_FALSE(shovel->buybutton->interactable) << "still short of 100";
  ShopMoney(120);
  // The canvas stays open: one frame is enough for the button to follow the new balance.
  Frames(1);
  EXPECT_TRUE(shovel->buybutton->interactable);
  EXPECT_EQ(shovel->moneyAmount->text(), "100");
  shovel->CloseCanvas();

  // The set is now too hard and 50 does not cover 100, so this opening makes the offer free.
  prefs.SetInt(Key::CharacterCanDigCurrentSoil, 0);
  ShopMoney(50);
  shovel->OpenCanvas();
  ASSERT_EQ(shovel->moneyAmount->text(), "FREE");
  ShopMoney(500);
  Frames(1);
  EXPECT_EQ(shovel->moneyAmount->text(), "FREE");
  shovel->buybutton->onClick.Invoke();
  // The balance is untouched although 500 would have covered the price: what was offered free is
  // not charged later.
  EXPECT_EQ(money->money, 500);
  EXPECT_EQ(shovel->level, 2);
}

TEST_F(MineTest, AFreeShovelUnlocksTheSetAndTheLastLeavesTheShopLocked) {
  runtime.prefs().SetInt(Key::Depth, 25);
  Start();
  lower->level = 2;
  DigAll();
  ShopMoney(0);
  shovel->OpenCanvas();
  ASSERT_EQ(shovel->moneyAmount->text(), "FREE");
  // Buying also retries the set that was refused: the depth moves from 25 to 26, its volumes turn
  // into triggers and the pointer to the shop goes away.
  shovel->buybutton->onClick.Invoke();
  EXPECT_EQ(runtime.prefs().GetInt(Key::ShovelLevel), 2);
  EXPECT_EQ(runtime.prefs().GetInt(Key::Depth), 26);
  EXPECT_EQ(runtime.prefs().GetInt(Key::CharacterCanDigCurrentSoil), 1);
  EXPECT_TRUE(Volume(*lower, 0).isTrigger());
  EXPECT_FALSE(shovel->pointer->activeSelf());
  // The canvas is still open and already shows the price of the third shovel.
  EXPECT_EQ(shovel->moneyAmount->text(), "400");
  // Exactly the price is enough; nothing has to be left over.
  ShopMoney(400);
  shovel->OpenCanvas();
  // Level 3 is the last of the three shovels, so there is no further price to offer and the lock
  // comes back.
  shovel->buybutton->onClick.Invoke();
  EXPECT_EQ(shovel->level, 3);
  EXPECT_TRUE(shovel->lockImage->activeSelf());
  EXPECT_FALSE(shovel->buybutton->interactable);
}

TEST_F(MineTest, TheOxygenDrainsAwayFromTheStartRefillsNearItAndPausesOnTheStair) {
  Start();
  float drain = oxygen->valueDecreasingEveryFrame;
  Teleport(Vector3(0, -6, 0));
  Floor(-6);
  Frames(10);
  EXPECT_NEAR(oxygen->FillAmount(), 1 - 10 * drain, 1e-4);
  EXPECT_TRUE(oxygen->oxygenBarObject->activeSelf());
  // On the stair the gauge neither drains nor fills, although the player is still at the same
  // depth.
  control->groundStates = JoystickControl::GroundStates::Stair;
  Frames(10);
  EXPECT_NEAR(oxygen->FillAmount(), 1 - 10 * drain, 1e-4);
  control->groundStates = JoystickControl::GroundStates::Top;
  Teleport(Vector3(0, 2, 0));
  Frames(3);
  // Refilling runs at three times the drain: 10 frames lost and 3 x 3 regained leave the gauge one
  // frame's drain short of full.
  EXPECT_NEAR(oxygen->FillAmount(), 1 - 10 * drain + 3 * 3 * drain, 1e-4);
  Frames(2);
  // Two more frames would add six drains where one is missing, so the gauge stops at exactly 1.
  EXPECT_FLOAT_EQ(oxygen->FillAmount(), 1);
  // The bar goes one frame after the gauge is full, so the player sees it reach the end.
  Frames(1);
  EXPECT_FALSE(oxygen->oxygenBarObject->activeSelf());
}

// A dive lasts as long whatever pace the host draws at: a phone at 120 frames a second or a page drawn in software
// at a few must not halve or multiply the time the gauge gives.
TEST_F(MineTest, TheGaugeDrainsAndRefillsByGameTimeWhateverTheFrameRate) {
  Start();
  // The amount is per sixtieth of a second, despite the name: two seconds cost 120 of it at any of
  // these rates.
  float drain = oxygen->valueDecreasingEveryFrame;
  for (int rate : {60, 120, 30, 5}) {
    SCOPED_TRACE(std::to_string(rate) + " frames a second");
    // Each round ends below full (120 drains lost, 72 regained), so the next one has to begin with
    // a filled gauge.
    oxygen->fillingImage->fillAmount = 1;
    Teleport(Vector3(0, -6, 0));
    Floor(-6);
    // Both spans divide into whole steps at all four rates; at 5 frames a second they are 10 steps
    // and 2 steps.
    testing::Seconds(runtime, 2, 1.0 / rate);
    EXPECT_NEAR(oxygen->FillAmount(), 1 - 120 * drain, 1e-4) << "two seconds down";
    Teleport(Vector3(0, 2, 0));
    Floor(2);
    testing::Seconds(runtime, 0.4, 1.0 / rate);
    EXPECT_NEAR(oxygen->FillAmount(), 1 - 120 * drain + 3 * 24 * drain, 1e-4) << "0.4 s back up";
  }
}

TEST_F(MineTest, RunningOutSpillsTheBackAndThrowsThePlayerHomeOnTheTopFloor) {
  Start();
  for (int i = 0; i < 2; ++i) Block(*upper, i).GetComponent<Soil>()->AddMineParts();
  Dig(0);
  Dig(1);
  ASSERT_EQ(stack->backCount(), 2);
  GameObject& ring = Item("Ring");
  // Something in the hands as well, to show that running out empties the back and leaves the hands
  // alone.
  stack->TakeObjectToHand(&ring);
  Floor(2);  // home
  Teleport(Vector3(0, -6, 0));
  Floor(-6);
  // So little that the next frame's drain uses it up, without waiting for a whole dive.
  oxygen->fillingImage->fillAmount = 0.0005f;
  Frames(1);
  EXPECT_TRUE(oxygen->oxygenFinishedOnce);
  EXPECT_EQ(stack->backCount(), 0);
  EXPECT_EQ(stack->handCount(), 1);
  // During the throw the player can neither steer nor touch the stacks; steering comes back on
  // landing.
  EXPECT_FALSE(control->moveable);
  EXPECT_FALSE(collision->stackColisionAvailable);
  // Long enough for the whole throw, after which the player stands within 0.05 of the home
  // position.
  Seconds(4.2);
  EXPECT_FALSE(oxygen->oxygenFinishedOnce);
  EXPECT_TRUE(control->moveable);
  EXPECT_NEAR(glm::distance(player->transform().position(), Vector3(0, 2, 0)), 0, 0.05);
  // Filled at the throw, drained a little at the top of the arc, full again once home.
  Frames(5);
  EXPECT_FLOAT_EQ(oxygen->FillAmount(), 1);
  EXPECT_EQ(control->groundStates, JoystickControl::GroundStates::Top);
  EXPECT_TRUE(stack->handStacksOpen);
  EXPECT_TRUE(topCamera->activeSelf());
  EXPECT_FALSE(shovel->shovels[0]->activeSelf());
}

TEST(SoilNameTest, NamesThatRunTogetherAreFound) {
  Runtime runtime;
  runtime.MakeCurrent();
  GameObject& set = runtime.CreateGameObject("S");
  auto block = [&](Vector3 at) -> Ref<GameObject> {
    GameObject& b = runtime.CreateGameObject("B", &set.transform());
    b.transform().SetLocalPosition(at);
    return b;
  };
  EXPECT_TRUE(SetOfSoil::CollidingSoilNames({block({1, 0, 2}), block({2, 0, 1}), block({-1, 0, 1.5f})}).empty());
  // The name is the set's name, then x, then z, with nothing between them: (1, 11) and (11, 1)
  // both give "S111". The blocks above give "S12", "S21" and "S-11.5", which stay apart.
  std::vector<std::string> found = SetOfSoil::CollidingSoilNames({block({1, 0, 11}), block({11, 0, 1})});
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NE(found[0].find("\"S111\""), std::string::npos) << found[0];
}

TEST(SoilNameTest, BlocksThatCouldNeverBeDugAreFound) {
  Runtime runtime;
  runtime.MakeCurrent();
  GameObject& set = runtime.CreateGameObject("SoilA");
  GameObject& elsewhere = runtime.CreateGameObject("Elsewhere");
  auto block = [&](const char* name, Transform* parent, bool soil, bool volume) -> Ref<GameObject> {
    GameObject& b = runtime.CreateGameObject(name, parent);
    if (soil) b.AddComponent<Soil>();
    if (volume) b.AddComponent<BoxCollider>();
    return b;
  };
  // A sound block takes index 0 in every list below, which is why the missing one is reported as
  // piecesOfSoil[1].
  Ref<GameObject> good = block("Good", &set.transform(), true, true);
  struct Case {
    Ref<GameObject> block;
    const char* problem;
  };
  // One fault per block, so that each produces exactly one message.
  const Case cases[] = {
      {Ref<GameObject>(), "piecesOfSoil[1] names no block"},
      {block("Outside", &elsewhere.transform(), true, true), "Outside is not a child of the set"},
      {block("Bare", &set.transform(), false, true), "Bare has no Soil"},
      {block("Ghost", &set.transform(), true, false), "Ghost has no volume to walk into"},
  };
  EXPECT_TRUE(SetOfSoil::UndiggableBlocks(set, {good}).empty());
  for (const Case& c : cases) {
    std::vector<std::string> found = SetOfSoil::UndiggableBlocks(set, {good, c.block});
    ASSERT_EQ(found.size(), 1u) << c.problem;
    EXPECT_EQ(found[0], c.problem);
  }
}

TEST(MineChecksTest, LevelDataThatCouldStrandAPlayerIsRefused) {
  // No game object or runtime is needed, since the check reads the component's own fields.
  CharacterShovel shovel;
  auto problems = [&] {
    LevelChecks found;
    CharacterShovel::Check(shovel, found);
    return found.size();
  };
  EXPECT_EQ(problems(), 1u) << "no shovels (and so no price is missing)";
  shovel.shovels.resize(3);
  // Three shovels mean two purchases, so the number of prices has to be one less than the number
  // of shovels.
  shovel.prices = {100};
  EXPECT_EQ(problems(), 1u) << "one price for two purchases";
  shovel.prices = {100, 400};
  EXPECT_EQ(problems(), 0u);
  MineManager mine;
  LevelChecks found;
  MineManager::Check(mine, found);
  EXPECT_EQ(found.size(), 2u) << "no bands, no wall ring";
}

}  // namespace
}  // namespace gemshaft

namespace gemshaft {
namespace {

TEST(SoilNameTest, ASetWhoseBlocksShareANameIsRefused) {
  Runtime runtime;
  runtime.MakeCurrent();
  GameObject& setObject = runtime.CreateGameObject("S");
  // Kept off while the list is filled, because the set is checked when it wakes and the blocks are
  // not there yet.
  setObject.SetActive(false);
  auto& set = setObject.AddComponent<SetOfSoil>();
  for (Vector3 at : {Vector3(1, 0, 11), Vector3(11, 0, 1)}) {
    GameObject& b = runtime.CreateGameObject("B", &setObject.transform());
    b.transform().SetLocalPosition(at);
    b.AddComponent<Soil>();
    b.AddComponent<BoxCollider>();
    set.piecesOfSoil.emplace_back(b);
  }
  setObject.SetActive(true);
  // Compares the whole list, so a second complaint about the same two blocks would fail here too.
  EXPECT_EQ(runtime.scenes().loadErrors(),
            std::vector<std::string>{"SetOfSoil 'S': B (1, 11) and B (11, 1) share the soil "
                                     "name \"S111\""});
  EXPECT_FALSE(runtime.prefs().HasKey("S")) << "a refused set saves no position";
}

TEST(SoilNameTest, AMineWithoutTwoSoilSetsIsRefused) {
  for (const char* upper : {"SoilA", "", "Plain"}) {
    SCOPED_TRACE(upper);
    // A runtime for each round, so that neither errors nor saved keys carry over from the one
    // before.
    Runtime runtime;
    runtime.MakeCurrent();
    GameObject& setObject = runtime.CreateGameObject("SoilA");
    setObject.AddComponent<SetOfSoil>();
    GameObject& plain = runtime.CreateGameObject("Plain");
    GameObject& mineObject = runtime.CreateGameObject("Mine");
    mineObject.SetActive(false);
    auto& mine = mineObject.AddComponent<MineManager>();
    if (upper == std::string("SoilA")) mine.currentSetOfSoil = setObject;  // the same set twice
    if (upper == std::string("Plain")) mine.currentSetOfSoil = plain;      // an object without a set
    mine.belowSetOfSoil = setObject;
    mineObject.SetActive(true);
    EXPECT_EQ(runtime.scenes().loadErrors(),
              std::vector<std::string>{"MineManager 'Mine': currentSetOfSoil and belowSetOfSoil must name two soil "
                                       "sets"});
    EXPECT_FALSE(runtime.prefs().HasKey(Key::Depth)) << "a refused mine starts no depth";
  }
}

// Its image holds the oxygen left: without it a dive would never run out.
TEST(MineChecksTest, AGaugeWithoutItsImageRefusesTheLevel) {
  Runtime runtime;
  runtime.MakeCurrent();
  // The object is active, so the gauge wakes as it is added, with its image still unset.
  runtime.CreateGameObject("Player").AddComponent<CharacterOxygen>();
  EXPECT_EQ(runtime.scenes().loadErrors(),
            std::vector<std::string>{"CharacterOxygen 'Player': fillingImage must name the gauge's image"});
}

TEST(SoilNameTest, ASetListingABlockOfAnotherSetIsRefused) {
  Runtime runtime;
  runtime.MakeCurrent();
  GameObject& other = runtime.CreateGameObject("SoilB");
  GameObject& stray = runtime.CreateGameObject("Block00", &other.transform());
  // The block has its soil and its volume, so its parent is the one thing left to complain about.
  stray.AddComponent<Soil>();
  stray.AddComponent<BoxCollider>();
  GameObject& setObject = runtime.CreateGameObject("SoilA");
  setObject.SetActive(false);
  setObject.AddComponent<SetOfSoil>().piecesOfSoil.emplace_back(stray);
  setObject.SetActive(true);
  EXPECT_EQ(runtime.scenes().loadErrors(),
            std::vector<std::string>{"SetOfSoil 'SoilA': Block00 is not a child of the set"});
}

}  // namespace
}  // namespace gemshaft
