// The selling truck: its orders, the player's sales from both stacks, the money it pays and its trip away and
// back.
#include "customers/SalesFixture.h"
#include "customers/SellingTruck.h"
#include "customers/SellingTruckUI.h"
#include "frame/Key.h"
#include "platform/level/ComponentTypes.h"
#include "platform/prefs/PrefStore.h"

namespace gemshaft {
namespace {

class SellingTruckTest : public SalesFixture {
 protected:
  // Builds the truck at (6, 2, 6): its zone under a child, the body that drives, its trip points and a pile.
  void MakeTruck() {
    GameObject& root = runtime.CreateGameObject("Truck");
    root.SetActive(false);
    root.transform().SetPosition(Vector3(6, 2, 6));
    body = &runtime.CreateGameObject("Body", &root.transform());
    GameObject& zones = runtime.CreateGameObject("Zones", &root.transform());
    GameObject& zone = runtime.CreateGameObject("Zone", &zones.transform());
    zone.SetTag("SellingTruck");
    auto& box = zone.AddComponent<BoxCollider>();
    box.SetTrigger(true);
    box.SetSize(Vector3(2, 2, 2));
    ui = &root.AddComponent<SellingTruckUI>();
    for (auto* slot : {&ui->foodImageSingle, &ui->foodImage1, &ui->foodImage2})
      *slot = runtime.CreateGameObject("Picture", &root.transform()).AddComponent<MeshRenderer>();
    for (auto* text : {&ui->foodTextSingle, &ui->foodText1, &ui->foodText2})
      *text = runtime.CreateGameObject("Count", &root.transform()).AddComponent<Text>();
    for (auto* done : {&ui->doneSingle, &ui->done1, &ui->done2}) *done = runtime.CreateGameObject("Done");
    ui->canvas = runtime.CreateGameObject("Board", &root.transform());
    truck = &root.AddComponent<SellingTruck>();
    truck->truck = *body;
    truck->comeBackTimeInSeconds = 4;
    truck->mineMoneyCountToSpawn = 2;
    truck->moneys = MakePile("TruckMoney", Vector3(9, 2, 6), 20);
    auto point = [&](const char* name, Vector3 at) {
      GameObject& p = runtime.CreateGameObject(name);
      p.transform().SetPosition(at);
      return Ref<GameObject>(p);
    };
    truck->startingPosition = point("Start", Vector3(6, 2, 6));
    truck->gasPosition = point("Gas", Vector3(6, 2, 7));
    truck->goPosition = point("Go", Vector3(6, 2, 40));
    registry->sellingTruck = truck;
    root.SetActive(true);
  }
  void ToBack() { stack->TakeObjectToBack(&registry->mineObjectPool->SpawnAndGetObject(Vector3(0, 2, 0))); }
  GameObject& Hand(Pool& pool) {
    GameObject& item = pool.SpawnAndGetObject(Vector3(0, 2, 0));
    stack->TakeObjectToHand(&item);
    return item;
  }
  void StandAtTheTruck() {
    Teleport(Vector3(6, 2, 6));
    Frames(1);
  }

  GameObject* body = nullptr;
  SellingTruck* truck = nullptr;
  SellingTruckUI* ui = nullptr;
};

TEST_F(SellingTruckTest, AFreshGameWantsFiveMineObjectsThenOrdersThreeToSixOfEachKind) {
  MakeTruck();
  ASSERT_EQ(ui->itemsWanted, std::vector<std::string>{"MineObject"});
  EXPECT_EQ(ui->itemsWantedCount, std::vector<int>{5});
  EXPECT_TRUE(ui->foodImageSingle->gameObject().activeSelf());
  EXPECT_FALSE(ui->foodImage1->gameObject().activeSelf());
  EXPECT_EQ(ui->foodTextSingle->text(), "5");
  runtime.prefs().SetInt(Key::SellMineTutorialFinished, 1);
  truck->items = {"Diamond", "MeltedDiamond"};
  bool sawTwo = false;
  for (int i = 0; i < 200; ++i) {
    truck->RandomSelectFood();
    ASSERT_EQ(ui->itemCount, static_cast<int>(ui->itemsWanted.size()));
    sawTwo |= ui->itemCount == 2;
    for (int n : ui->itemsWantedCount) {
      EXPECT_GE(n, 3);
      EXPECT_LE(n, 6);
    }
    if (ui->itemCount == 2) {
      EXPECT_NE(ui->itemsWanted[0], ui->itemsWanted[1]);
    }
  }
  EXPECT_TRUE(sawTwo);
}

// Before the first sale an order of two kinds may be drawn while only mine objects are asked for: the board
// shows the one kind in its single slot and reads no second count.
TEST_F(SellingTruckTest, TwoKindsDrawnButOneWantedShowsTheSingleSlot) {
  MakeTruck();
  truck->items = {"MineObject", "Diamond"};
  for (int i = 0; i < 20; ++i) {
    truck->RandomSelectFood();
    ui->WriteCapacityToUI();
    EXPECT_EQ(ui->itemCount, 1);
    EXPECT_TRUE(ui->foodImageSingle->gameObject().activeSelf());
  }
  ui->itemCount = 2;  // however it got there, the board reads only what the order holds
  ui->AddFoodImagesToUI();
  ui->WriteCapacityToUI();
  EXPECT_EQ(ui->foodTextSingle->text(), "5");
}

TEST_F(SellingTruckTest, ABackItemAndAHandItemSellInTheSameFrameAndUnwantedItemsStay) {
  runtime.prefs().SetInt(Key::SellMineTutorialFinished, 1);
  MakeTruck();
  truck->AddDiamondToItems();  // 5 diamonds
  ui->itemsWanted = {"MineObject", "Diamond"};
  ui->itemsWantedCount = {3, 3};
  ui->itemCount = 2;
  ToBack();
  Hand(*registry->diamondPool);
  Hand(*registry->ringPool);  // the truck never buys rings
  Seconds(0.5);
  StandAtTheTruck();
  for (int i = 0; i < 3 && stack->backCount() + stack->handCount() == 3; ++i) Frames(1);
  EXPECT_EQ(stack->backCount(), 0);
  ASSERT_EQ(stack->handCount(), 1);
  EXPECT_TRUE(stack->handStackingList[0]->CompareTag("Ring"));
  EXPECT_EQ(ui->itemsWantedCount, (std::vector<int>{2, 2}));
  EXPECT_EQ(ui->foodText1->text(), "2");
  Seconds(1);
  EXPECT_EQ(stack->handCount(), 1);
}

TEST_F(SellingTruckTest, NotesDropWhenTheItemArrivesInTheTruck) {
  MakeTruck();
  ToBack();
  Seconds(0.5);
  StandAtTheTruck();
  Frames(2);
  ASSERT_EQ(stack->backCount(), 0);
  Seconds(0.5);
  EXPECT_EQ(truck->moneys->openMoneyCount, 0);  // still flying for 0.625 s
  Seconds(0.5);
  EXPECT_EQ(truck->moneys->openMoneyCount, 2);
  EXPECT_EQ(truck->objectsBought.size(), 1u);
}

TEST_F(SellingTruckTest, ACompleteOrderSendsTheTruckAwayAndItComesBackWithANewOne) {
  MakeTruck();
  for (int i = 0; i < 5; ++i) ToBack();
  Seconds(0.5);
  const int waiting = registry->mineObjectPool->Count();
  StandAtTheTruck();
  double last = 0;
  while (stack->backCount() > 0) {
    Frames(1);
    last = runtime.time().time;
  }
  // The board hides at once and nothing more is taken.
  EXPECT_FALSE(ui->canvas->activeSelf());
  EXPECT_FALSE(truck->canBuyFood);
  EXPECT_EQ(truck->state, SellingTruck::States::Driving);
  const Vector3 parked = body->transform().position();
  // It starts moving 2 x 0.625 + 1 s after the last item.
  while (runtime.time().time < last + 2.2) Frames(1);
  EXPECT_EQ(body->transform().position(), parked);
  EXPECT_EQ(registry->mineObjectPool->Count(), waiting + 5);  // the bought items went back to their pool
  Seconds(0.1);
  EXPECT_NE(body->transform().position(), parked);
  // Back 0.33 + 4 + 1.22 s later, with a new order on its board.
  while (runtime.time().time < last + 2.25 + 5.5) Frames(1);
  EXPECT_EQ(truck->state, SellingTruck::States::Driving);
  Seconds(0.1);
  EXPECT_EQ(truck->state, SellingTruck::States::Waiting);
  EXPECT_TRUE(truck->canBuyFood);
  EXPECT_TRUE(ui->canvas->activeSelf());
  EXPECT_EQ(body->transform().position(), parked);
  EXPECT_EQ(ui->itemsWantedCount, std::vector<int>{5});  // still mine objects: the first sale's point is not set here
}

TEST_F(SellingTruckTest, TheFactoryBoughtWhileTheTruckIsAwayBringsItBackWantingFiveDiamondsThenADrawnOrder) {
  runtime.prefs().SetInt(Key::SellMineTutorialFinished, 1);
  MakeTruck();
  ui->itemsWantedCount.assign(ui->itemsWantedCount.size(), 1);
  for (size_t i = 0; i < ui->itemsWanted.size(); ++i) ToBack();
  Seconds(0.5);
  StandAtTheTruck();
  Seconds(0.5);
  ASSERT_EQ(truck->state, SellingTruck::States::Driving);
  truck->AddDiamondToItems();
  EXPECT_TRUE(truck->itemsChangeByTutorial);
  Seconds(10);
  ASSERT_EQ(truck->state, SellingTruck::States::Waiting);
  EXPECT_EQ(ui->itemsWanted, std::vector<std::string>{"Diamond"});
  EXPECT_EQ(ui->itemsWantedCount, std::vector<int>{5});
  EXPECT_FALSE(truck->itemsChangeByTutorial);
  truck->RandomSelectFood();
  EXPECT_EQ(ui->itemsWanted, std::vector<std::string>{"Diamond"});
  EXPECT_GE(ui->itemsWantedCount[0], 3);
}

// At a launch with the factory and the melting machine both bought, both switch the truck; whichever starts
// first, melted diamonds stay wanted.
TEST_F(SellingTruckTest, OnceMeltedDiamondsAreWantedTheTruckNeverFallsBackToDiamonds) {
  MakeTruck();
  for (bool factoryFirst : {true, false}) {
    truck->items = {"MineObject"};
    if (factoryFirst) truck->AddDiamondToItems();
    truck->AddMeltedDiamondToItems();
    truck->AddDiamondToItems();
    EXPECT_EQ(truck->items, std::vector<std::string>{"MeltedDiamond"}) << factoryFirst;
    EXPECT_EQ(ui->itemsWanted, std::vector<std::string>{"MeltedDiamond"});
    EXPECT_EQ(ui->itemsWantedCount, std::vector<int>{5});
  }
}

TEST_F(SellingTruckTest, ALaunchRebuildsTheKindFromTheTwoSalePoints) {
  struct Case {
    int diamond, melted;
    const char* wanted;
  } cases[] = {{0, 0, "MineObject"}, {1, 0, "Diamond"}, {1, 1, "MeltedDiamond"}, {0, 1, "MeltedDiamond"}};
  for (const Case& c : cases) {
    runtime.prefs().SetInt(Key::SellDiamondTutorialFinished, c.diamond);
    runtime.prefs().SetInt(Key::SellMeltedDiamondTutorialFinished, c.melted);
    runtime.prefs().SetInt(Key::SellMineTutorialFinished, 1);
    MakeTruck();
    EXPECT_EQ(truck->items, std::vector<std::string>{c.wanted});
    runtime.Destroy(truck->gameObject());
    Frames(1);
  }
}

}  // namespace
}  // namespace gemshaft
