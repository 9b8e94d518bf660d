// The processing cycle of each machine, fed directly: where handed-over items wait and products land in the one-
// and two-column geometries, which item is worked next, and when each product lands against the machines' timings.
#include <vector>

#include "ProductionFixture.h"
#include "alloc_counter/AllocationCounter.h"

namespace gemshaft {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr float kH = 0.3f;  // the registry's stack height

void ExpectAt(const GameObject& item, Vector3 expected, const char* what) {
  Vector3 p = item.transform().position();
  EXPECT_NEAR(p.x, expected.x, 1e-4) << what;
  EXPECT_NEAR(p.y, expected.y, 1e-4) << what;
  EXPECT_NEAR(p.z, expected.z, 1e-4) << what;
}

class MachineCycleTest : public ProductionFixture {};

// A machine bought in play starts in the frame after it is bought: its lists took their room, sized from its
// product pool through the registry, as its level was made.
TEST_F(MachineCycleTest, AMachineBoughtInPlayStartsWithoutAllocating) {
  runtime.Tick(kFrame);                 // the level's first frame: every pool fills itself
  registry->meltedDiamondPool->Fill();  // (this one has no machine in the fixture until now)
  MeltedJewelleryMachine& melter = Melter();
  alloc::CountAllocations counter;
  runtime.Tick(kFrame);
  EXPECT_EQ(counter.count(), 0u);
  EXPECT_GE(melter.processedItems.capacity(), static_cast<size_t>(registry->meltedDiamondPool->Count()));
  EXPECT_GE(melter.unProcessedItems.capacity(), static_cast<size_t>(registry->meltedDiamondPool->Count()));
}

TEST_F(MachineCycleTest, FiveItemsHandedToAnIdleMakerWaitInTwoColumnsAndTheLastIsWorkedNext) {
  RingMaker& maker = Maker(2);
  Frames(1);
  std::vector<GameObject*> items;
  for (int i = 0; i < 5; ++i) {
    items.push_back(&FromPool(*registry->meltedDiamondPool));
    maker.TakeItemsToMachine(items.back(), false);
  }
  Seconds(0.3);                                                               // past the flight onto the input
  EXPECT_EQ(items[0]->transform().parent(), &maker.workerHand->transform());  // went to work at once
  const Vector3 in0 = At(*maker.firstStackPoint0), in1 = At(*maker.firstStackPoint1);
  struct Waiting {
    int item;
    Vector3 column;
    int level;
  };
  for (Waiting w : {Waiting{1, in1, 0}, Waiting{2, in0, 0}, Waiting{3, in1, 1}, Waiting{4, in0, 1}})
    ExpectAt(*items[w.item], Vector3(w.column.x, in0.y + kH * w.level, w.column.z), "waiting item");

  // The first piece lands after 0.75 x 2 s; then the item handed over last goes to the worker.
  TimeUntil([&] { return maker.ProcessedItemCount() == 1; });
  Frames(1);
  EXPECT_EQ(items[4]->transform().parent(), &maker.workerHand->transform());
  for (int i = 1; i < 4; ++i) EXPECT_EQ(items[i]->transform().parent(), nullptr) << "item " << i << " still waits";
}

TEST_F(MachineCycleTest, AMakersProductsAlternateColumnsAndThePlayerTakesTheTopOneFirst) {
  RingMaker& maker = Maker(0.4f);
  Frames(1);
  for (int i = 0; i < 3; ++i) maker.TakeItemsToMachine(&FromPool(*registry->meltedDiamondPool), false);
  ASSERT_GT(TimeUntil([&] { return maker.ProcessedItemCount() == 3; }), 0);
  Seconds(0.3);  // the last re-arrangement settles
  const Vector3 out0 = At(*maker.lastStackPoint0), out1 = At(*maker.lastStackPoint1);
  ExpectAt(*maker.processedItems[0], out1, "first piece");
  ExpectAt(*maker.processedItems[1], out0, "second piece");
  ExpectAt(*maker.processedItems[2], out1 + Vector3(0, kH, 0), "third piece");
  for (const Ref<GameObject>& piece : maker.processedItems) EXPECT_TRUE(piece->CompareTag("Ring"));
  GameObject* top = maker.processedItems[2].get();
  maker.GiveItemToPlayersHand(*stack);
  ASSERT_EQ(stack->handCount(), 1);
  EXPECT_EQ(stack->handStackingList[0].get(), top);
  EXPECT_EQ(maker.processedItemCountTemp, 2);
}

// The landing of each product against the machine's own formula, for default and other timings.
TEST_F(MachineCycleTest, EachMachineLandsItsProductAtItsFormulasTime) {
  struct Case {
    const char* machine;
    float p, b, t;
    double lands;  // seconds after the hand-over
  };
  const Case cases[] = {
      {"jewellery", 1, 0.5f, 1, 1.9 * 0.5 + 0.75 * 1 + 0.5 * 1},
      {"jewellery", 2, 0.3f, 0.6f, 1.9 * 0.3 + 0.75 * 2 + 0.5 * 0.6},
      {"jewellery", 0.6f, 1, 2, 1.9 * 1 + 0.75 * 0.6 + 0.5 * 2},
      {"melting", 1, 0, 0, 1.0},
      {"melting", 1.7f, 0, 0, 1.7},
      {"ring maker", 1, 0, 0, 0.75},
      {"ring maker", 2.4f, 0, 0, 0.75 * 2.4},
  };
  for (const Case& c : cases) {
    MachineBase* machine = nullptr;
    Pool* input = nullptr;
    std::string kind = c.machine;
    if (kind == "jewellery") {
      machine = &Jewellery(c.p, c.b, c.t);
      input = registry->mineObjectPool.get();
    } else if (kind == "melting") {
      machine = &Melter(c.p);
      input = registry->diamondPool.get();
    } else {
      machine = &Maker(c.p);
      input = registry->meltedDiamondPool.get();
    }
    Frames(1);
    double start = runtime.time().time;
    machine->TakeItemsToMachine(&FromPool(*input), false);
    double landed = TimeUntil([&] { return machine->ProcessedItemCount() == 1; });
    // Waits end in the first frame at or past their time, and a move started in a frame already takes that frame
    // in: a chain of them lands within a few frames of the formula.
    EXPECT_GE(landed - start, c.lands - 2 * kFrame) << c.machine << " P=" << c.p << " B=" << c.b << " T=" << c.t;
    EXPECT_LE(landed - start, c.lands + 4 * kFrame) << c.machine << " P=" << c.p << " B=" << c.b << " T=" << c.t;
    machine->gameObject().SetActive(false);
  }
}

TEST_F(MachineCycleTest, TenMineObjectsEnterTheBandOnePerBandTimeAndGiveTenDiamondsInOneColumn) {
  const float b = 0.4f;
  JewelleryMachine& machine = Jewellery(1.2f, b, 0.8f);
  Frames(1);
  std::vector<GameObject*> mines;
  for (int i = 0; i < 10; ++i) {
    mines.push_back(&FromPool(*registry->mineObjectPool));
    machine.TakeItemsToMachine(mines.back(), false);
  }
  Transform* firstPallet = &machine.palet1->transform();
  EXPECT_EQ(mines[0]->transform().parent(), firstPallet);  // on the band at once
  // Then, every band time, the most recently handed-over waiting mine object gets on.
  double start = runtime.time().time;
  for (int k = 1; k < 10; ++k) {
    GameObject* next = mines[static_cast<size_t>(10 - k)];
    double entered = TimeUntil([&] { return next->transform().parent() == firstPallet; });
    EXPECT_NEAR(entered - start, k * b, 2 * kFrame) << "entry " << k;
  }
  ASSERT_GT(TimeUntil([&] { return machine.ProcessedItemCount() == 10; }), 0);
  Seconds(0.3);
  for (int i = 0; i < 10; ++i) {
    EXPECT_TRUE(machine.processedItems[static_cast<size_t>(i)]->CompareTag("Diamond"));
    ExpectAt(*machine.processedItems[static_cast<size_t>(i)], At(*machine.lastStackPoint) + Vector3(0, kH * i, 0),
             "diamond");
  }
  for (GameObject* mine : mines) EXPECT_FALSE(mine->activeSelf()) << "every mine object went back to its pool";
  EXPECT_EQ(machine.processedItemCountTemp, 10);
}

TEST_F(MachineCycleTest, TakingDiamondsWhileOthersAreOnTheirWayLeavesNoGapInTheColumn) {
  JewelleryMachine& machine = Jewellery();
  Frames(1);
  for (int i = 0; i < 5; ++i) machine.TakeItemsToMachine(&FromPool(*registry->mineObjectPool), false);
  TimeUntil([&] { return machine.ProcessedItemCount() == 2; });
  machine.GiveItemToPlayersHand(*stack);
  machine.GiveItemToPlayersHand(*stack);
  ASSERT_GT(TimeUntil([&] { return machine.ProcessedItemCount() == 3; }), 0);
  Seconds(0.3);
  for (int i = 0; i < 3; ++i)
    ExpectAt(*machine.processedItems[static_cast<size_t>(i)], At(*machine.lastStackPoint) + Vector3(0, kH * i, 0),
             "diamond after two were taken");
  EXPECT_EQ(stack->handCount(), 2);
  EXPECT_EQ(machine.processedItemCountTemp, 3);
}

TEST_F(MachineCycleTest, AMeltingMachineUsesADiamondUpAtOnceAndMeltsQueuedOnesEveryHalfProcessTime) {
  const float p = 1.6f;
  MeltedJewelleryMachine& machine = Melter(p);
  Frames(1);
  GameObject& first = FromPool(*registry->diamondPool);
  machine.TakeItemsToMachine(&first, false);
  EXPECT_FALSE(first.activeSelf());  // vanished in the hand-over's own step
  EXPECT_EQ(machine.unProcessedItems.size(), 0u);
  // Four more while it is busy: they pile at the mouth, not stacked up.
  std::vector<GameObject*> queued;
  for (int i = 0; i < 4; ++i) {
    queued.push_back(&FromPool(*registry->diamondPool));
    machine.TakeItemsToMachine(queued.back(), false);
  }
  Seconds(0.25);
  for (GameObject* d : queued) ExpectAt(*d, At(*machine.firstStackPoint), "diamond in the mouth");
  // One melted diamond lands every half process time; the one handed over last goes first.
  double start = runtime.time().time - 0.25;
  for (int k = 0; k < 5; ++k) {
    double landed = TimeUntil([&] { return machine.ProcessedItemCount() == k + 1; });
    EXPECT_NEAR(landed - start, p * (1 + 0.5 * k), 3 * kFrame) << "melted diamond " << k;
    if (k < 4) {
      EXPECT_FALSE(queued[static_cast<size_t>(3 - k)]->activeSelf());
      if (k < 3) {
        EXPECT_TRUE(queued[static_cast<size_t>(2 - k)]->activeSelf());
      }
    }
  }
}

TEST_F(MachineCycleTest, ADiamondUsedUpMidJumpStillLightsTheMouthWhenItWouldHaveLanded) {
  MeltedJewelleryMachine& machine = Melter(2);
  Frames(1);
  machine.TakeItemsToMachine(&FromPool(*registry->diamondPool), false);
  EXPECT_FALSE(machine.workingVFX->activeSelf());
  Seconds(0.25);
  EXPECT_TRUE(machine.workingVFX->activeSelf());
}

TEST_F(MachineCycleTest, AMakerWorksOnePieceAtATimeAndStartsTheNextOnlyOnceTheLastHasLanded) {
  const float p = 1.2f;
  NecklaceMaker& maker = Maker<NecklaceMaker>(p);
  Frames(1);
  double start = runtime.time().time;
  maker.TakeItemsToMachine(&FromPool(*registry->meltedDiamondPool), false);
  Seconds(0.5 * p);  // mid-piece
  GameObject& late = FromPool(*registry->meltedDiamondPool);
  maker.TakeItemsToMachine(&late, false);
  Seconds(0.05 * p);
  EXPECT_EQ(late.transform().parent(), nullptr);  // waits on the input
  EXPECT_TRUE(maker.isWorking);
  double first = TimeUntil([&] { return maker.ProcessedItemCount() == 1; });
  EXPECT_NEAR(first - start, 0.75 * p, 3 * kFrame);
  double second = TimeUntil([&] { return maker.ProcessedItemCount() == 2; });
  EXPECT_NEAR(second - first, 0.75 * p, 3 * kFrame);
  EXPECT_TRUE(maker.processedItems[1]->CompareTag("Necklace"));
  EXPECT_FALSE(maker.isWorking);  // the input ran dry
}

}  // namespace
}  // namespace gemshaft
