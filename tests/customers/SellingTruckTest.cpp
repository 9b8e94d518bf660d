// The selling truck: its orders, the player's sales from both stacks, the money it pays, its trip away and back,
// and its early place by the mine.
#include "customers/SalesFixture.h"
#include "customers/SellingTruck.h"
#include "customers/SellingTruckPositionCheck.h"
#include "customers/SellingTruckUI.h"
#include "frame/Key.h"
#include "frame/Tags.h"
#include "platform/level/ComponentTypes.h"
#include "platform/prefs/PrefStore.h"

namespace gemshaft {
namespace {

class SellingTruckTest : public SalesFixture {
 protected:
  // Builds the truck at (6, 2, 6): its zone under a child, the body that drives, its trip points and a pile;
  // `early`: it also has an early place by the mine at (-8, 2, 8), its pile's at (-6, 2, 8), a road and a sign of
  // its own place.
  void MakeTruck(bool early = false) {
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
    if (early) {
      place = &root.AddComponent<SellingTruckPositionCheck>();
      place->road = point("Road", Vector3(-2, 2, 8));
      place->truckPosition = point("EarlyTruck", Vector3(-8, 2, 8));
      place->moneyPosition = point("EarlyMoney", Vector3(-6, 2, 8));
      place->otherObjects = {point("ParkingSign", Vector3(6, 2, 4))};
      place->money = truck->moneys->gameObject();
    }
    root.SetActive(true);
  }
  void ToBack() { stack->TakeObjectToBack(registry->mineObjectPool->SpawnAndGetObject(Vector3(0, 2, 0))); }
  GameObject& Hand(Pool& pool) {
    GameObject& item = *pool.SpawnAndGetObject(Vector3(0, 2, 0));
    stack->TakeObjectToHand(&item);
    return item;
  }
  void StandAtTheTruck() {
    Teleport(Vector3(6, 2, 6));
    Frames(1);
  }

  GameObject* body = nullptr;
  SellingTruck* truck = nullptr;
  SellingTruckPositionCheck* place = nullptr;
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

// A find is a gem on its rock, a diamond a gem alone: the board's slot shows the rock under the find's gem, and
// hides it again when the next order wants diamonds.
TEST_F(SellingTruckTest, TheBoardShowsAFindWithItsRockAndADiamondWithout) {
  MakeTruck();
  Material gem, rock, diamond;
  ui->mineImage = {PrimitiveMesh::Gem, {"Gem", &gem}, PrimitiveMesh::Sphere, {"Rock", &rock}};
  ui->diamondImage = {PrimitiveMesh::Gem, {"Diamond", &diamond}, PrimitiveMesh::Sphere, {}};
  GameObject& base = runtime.CreateGameObject("Base", &ui->foodImageSingle->transform());
  auto& piece = base.AddComponent<MeshRenderer>();
  base.SetActive(false);
  ui->itemCount = 1;
  ui->itemsWantedCount = {5};

  ui->itemsWanted = {std::string(Tags::MineObject)};
  ui->AddFoodImagesToUI();
  EXPECT_EQ(ui->foodImageSingle->material.get(), &gem);
  EXPECT_TRUE(base.activeSelf());
  EXPECT_EQ(piece.mesh, PrimitiveMesh::Sphere);
  EXPECT_EQ(piece.material.get(), &rock);

  ui->itemsWanted = {std::string(Tags::Diamond)};
  ui->AddFoodImagesToUI();
  EXPECT_EQ(ui->foodImageSingle->material.get(), &diamond);
  EXPECT_FALSE(base.activeSelf());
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

// Until diamonds are sold the truck and its pile wait by the mine, its road there and without its own place's
// objects; the guided diamond sale sends them to their own places for good, and a later launch starts there.
TEST_F(SellingTruckTest, TheTruckWaitsByTheMineUntilDiamondsAreSoldThenStandsAtItsOwnPlace) {
  MakeTruck(true);
  GameObject& root = truck->gameObject();
  GameObject& sign = *place->otherObjects.front();
  Ref<GameObject> road = place->road;
  EXPECT_EQ(root.transform().position(), Vector3(-8, 2, 8));
  EXPECT_EQ(truck->moneys->transform().position(), Vector3(-6, 2, 8));
  EXPECT_FALSE(sign.activeSelf());
  StandAtTheTruck();
  EXPECT_EQ(collision->sellingTruck.get(), nullptr) << "nothing to sell at the truck's own place yet";
  Teleport(Vector3(-8, 2, 8));
  Frames(1);
  EXPECT_EQ(collision->sellingTruck.get(), truck) << "the zone goes with the truck";

  place->SetOwnPosition();
  Frames(1);
  EXPECT_EQ(root.transform().position(), Vector3(6, 2, 6));
  EXPECT_EQ(truck->moneys->transform().position(), Vector3(9, 2, 6));
  EXPECT_TRUE(sign.activeSelf());
  EXPECT_FALSE(road) << "the road to the early place is gone";

  runtime.Destroy(root);
  Frames(1);
  runtime.prefs().SetInt(Key::SellDiamondTutorialFinished, 1);
  MakeTruck(true);
  Frames(1);
  EXPECT_EQ(truck->gameObject().transform().position(), Vector3(6, 2, 6)) << "a launch after the sale";
  EXPECT_EQ(truck->moneys->transform().position(), Vector3(9, 2, 6));
  EXPECT_FALSE(place->road);
}

// The truck's three guidance points: every item it takes reports the diamond point, or the melted diamond point
// where there is none; the mine point waits for the whole order.
TEST_F(SellingTruckTest, EachSaleReportsTheFirstSalePointOrElseTheSecondAndACompleteOrderTheMinePoint) {
  for (bool withDiamondPoint : {true, false}) {
    SCOPED_TRACE(withDiamondPoint ? "both sale points" : "melted diamond point only");
    const std::string run = withDiamondPoint ? "A" : "B";
    auto point = [&](const char* name) -> OnboardingPoint& {
      return runtime.CreateGameObject(name + run).AddComponent<OnboardingPoint>();
    };
    OnboardingPoint& mine = point("SellMine");
    OnboardingPoint& diamond = point("SellDiamond");
    OnboardingPoint& melted = point("SellMeltedDiamond");
    MakeTruck();
    truck->sellMineOnboarding = mine;
    if (withDiamondPoint) truck->sellDiamondOnboarding = diamond;
    truck->sellMeltedDiamonOnboarding = melted;
    Frames(1);
    ASSERT_EQ(ui->ItemsWantedCount()[0], 5);
    for (int sold = 1; sold <= 5; ++sold) {
      truck->BuyItem(*registry->mineObjectPool->SpawnAndGetObject(Vector3(0, 2, 0)), false);
      EXPECT_EQ(diamond.isShowed, withDiamondPoint) << sold;
      EXPECT_EQ(melted.isShowed, !withDiamondPoint) << sold;
      EXPECT_EQ(mine.isShowed, sold == 5) << sold;
    }
    Seconds(1);
    runtime.Destroy(truck->gameObject());
    Frames(1);
  }
}

}  // namespace
}  // namespace gemshaft
