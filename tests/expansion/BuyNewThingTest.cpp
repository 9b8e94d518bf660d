// Price signs: the drain in twentieths at most every 0.025 s, what a short balance pays, the saved part payment,
// the purchase (the thing in place of its placeholder, what it unlocks, the objects shown in order), a thing
// found bought at start, and level data refusing a price that could never be paid.
#include <string>
#include <vector>

#include "expansion/BuyNewThing.h"
#include "expansion/Buyable.h"
#include "expansion/ExpansionFixture.h"
#include "platform/level/ComponentTypes.h"
#include "platform/level/LevelLoader.h"
#include "platform/prefs/PrefStore.h"
#include "platform/scene/SceneManager.h"

namespace gemshaft {
namespace {

// Records which of its two calls the sign made.
class RecordingBuyable final : public Buyable {
 public:
  int bought = 0;
  int newBought = 0;
  void Bought() override { ++bought; }
  void NewBought() override { ++newBought; }
};

class BuyNewThingTest : public ExpansionFixture {
 protected:
  // A sign at (4, 0): its "NewArea" volume on the child "Canvas", the placeholder, the thing with a recording
  // Buyable on its first child, and three objects the purchase shows in order.
  BuyNewThing& Sign(float cost, bool bought = false) {
    if (bought) runtime.prefs().SetFloat(Key::IsBought("FactorySign", "Factory"), cost);
    GameObject& root = runtime.CreateGameObject("FactorySign");
    root.SetActive(false);
    root.transform().SetPosition(Vector3(4, 2, 0));
    thing = &root.AddComponent<BuyNewThing>();
    thing->cost = cost;
    thing->saveName = "Factory";
    GameObject& canvas = SignCanvas(root);
    Volume(canvas, "NewArea");
    thing->canvas = canvas;
    thing->image = canvas.transform().Find("Image")->gameObject().GetComponent<Image>();
    thing->text = canvas.transform().Find("TextMP")->gameObject().GetComponent<Text>();
    thing->notEnoughWarning = canvas.transform().Find("NotEnough")->gameObject();
    thing->oldArea = runtime.CreateGameObject("Placeholder", &root.transform());
    GameObject& area = runtime.CreateGameObject("Factory", &root.transform());
    buyable = &runtime.CreateGameObject("Machine", &area.transform()).AddComponent<RecordingBuyable>();
    thing->newArea = area;
    for (const char* name : {"Line1", "Line2", "Line3"}) {
      GameObject& o = runtime.CreateGameObject(name);
      thing->objectsToOpenInOrderAfterBuy.push_back(o);
    }
    closed = &runtime.CreateGameObject("Fence");
    closed->SetActive(false);
    thing->objectsToCloseAfterBuy.push_back(*closed);
    opened = &runtime.CreateGameObject("Road");
    thing->objectsToOpenAfterBuy.push_back(*opened);
    root.SetActive(true);
    Frames(1);
    return *thing;
  }

  // Stands on the sign until it stops taking money, noting every payment and when it came.
  struct Payment {
    float amount;
    double at;
  };
  std::vector<Payment> Drain(int maxFrames = 200) {
    std::vector<Payment> payments;
    StandAt(4, 0);
    float last = thing->openedPart;
    for (int i = 0; i < maxFrames; ++i) {
      Frames(1);
      if (thing->openedPart != last) payments.push_back({thing->openedPart - last, runtime.time().time});
      last = thing->openedPart;
    }
    return payments;
  }

  BuyNewThing* thing = nullptr;
  RecordingBuyable* buyable = nullptr;
  GameObject* closed = nullptr;
  GameObject* opened = nullptr;
};

struct DrainCase {
  float cost;
  float balance;
  std::vector<float> steps;  // each payment, in order
  float balanceAfter;
  bool bought;
  const char* textAfter;
};

std::vector<float> Repeat(int n, float step, std::vector<float> then = {}) {
  std::vector<float> out(static_cast<size_t>(n), step);
  out.insert(out.end(), then.begin(), then.end());
  return out;
}

TEST_F(BuyNewThingTest, DrainsTwentiethsOfThePriceAtMostEveryFortiethOfASecond) {
  const DrainCase cases[] = {
      {100, 1000, Repeat(20, 5), 900, true, "0$"},
      {150, 1000, Repeat(21, 7, {3}), 850, true, "0$"},  // 150 / 20 is 7 in whole numbers; the last step pays 3
      {100, 3, {3}, 0, false, "97$"},                    // less than a step: the whole balance goes in
      {100, 12, {5, 5, 2}, 0, false, "88$"},             // a step no larger than the balance is paid as the rest
  };
  for (const DrainCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "cost " << c.cost << ", balance " << c.balance);
    runtime.prefs().DeleteKey(Key::IsBought("FactorySign", "Factory"));
    SetBalance(c.balance);
    Teleport(Vector3(-5, 2, -5));
    Frames(2);
    Sign(c.cost);
    std::vector<Payment> payments = Drain();
    std::vector<float> amounts;
    for (const Payment& p : payments) amounts.push_back(p.amount);
    EXPECT_EQ(amounts, c.steps);
    for (size_t i = 1; i < payments.size(); ++i) EXPECT_GT(payments[i].at - payments[i - 1].at, 0.025);
    EXPECT_EQ(money->money, c.balanceAfter);
    EXPECT_EQ(StoredMoney(), c.balanceAfter);
    EXPECT_EQ(thing->IsBought(), c.bought);
    EXPECT_EQ(thing->text->text(), c.textAfter);
    EXPECT_EQ(runtime.prefs().GetFloat(Key::IsBought("FactorySign", "Factory")), thing->openedPart);
    // With the balance spent, the sign warns for as long as the player stands on it; leaving hides the warning.
    EXPECT_EQ(thing->notEnoughWarning->activeSelf(), !c.bought);
    Stick(-1, 0);
    Seconds(1);
    EXPECT_FALSE(thing->notEnoughWarning->activeSelf());
    runtime.Destroy(thing->gameObject());
    Frames(1);
  }
}

TEST_F(BuyNewThingTest, NothingIsTakenWhileTheStickIsHeld) {
  SetBalance(1000);
  Sign(100);
  Stick(0.2f, 0);  // slow enough to stay on the sign
  Frames(1);
  Teleport(Vector3(4, 2, 0));
  Frames(30);
  EXPECT_EQ(thing->openedPart, 0);
  EXPECT_EQ(money->money, 1000);
}

TEST_F(BuyNewThingTest, APartPaymentIsKeptAcrossALaunch) {
  runtime.prefs().SetFloat(Key::IsBought("FactorySign", "Factory"), 35);
  Sign(100);
  EXPECT_EQ(thing->openedPart, 35);
  EXPECT_FLOAT_EQ(thing->image->fillAmount, 0.35f);
  EXPECT_EQ(thing->text->text(), "65$");
  EXPECT_TRUE(thing->canvas->activeSelf());
  EXPECT_TRUE(thing->oldArea->activeSelf());
  EXPECT_FALSE(thing->newArea->activeSelf());
  EXPECT_FALSE(opened->activeSelf());
  EXPECT_TRUE(closed->activeSelf());
}

TEST_F(BuyNewThingTest, TheLastPaymentPutsTheThingInPlaceAndShowsWhatItUnlocksInOrder) {
  SetBalance(100);
  Sign(100);
  GameObject& place = runtime.CreateGameObject("PlayerPositionAfterOpened", &thing->transform());
  place.transform().SetLocalPosition(Vector3(0, 5, -3));
  StandAt(4, 0);
  while (!thing->IsBought() && runtime.time().frameCount < 500) Frames(1);
  ASSERT_TRUE(thing->IsBought());
  EXPECT_EQ(buyable->newBought, 1);
  EXPECT_EQ(buyable->bought, 0);
  EXPECT_FALSE(thing->canvas->activeSelf());
  EXPECT_FALSE(thing->canvas->GetComponent<Collider>()->enabled());
  EXPECT_FALSE(thing->oldArea->activeSelf());
  EXPECT_TRUE(thing->newArea->activeSelf());
  EXPECT_TRUE(opened->activeSelf());
  EXPECT_FALSE(closed->activeSelf());
  EXPECT_FALSE(collision->colliderTouched);  // the hub forgets the sign: no more drain calls
  const std::vector<Ref<GameObject>>& inOrder = thing->objectsToOpenInOrderAfterBuy;
  EXPECT_TRUE(inOrder[0]->activeSelf());
  EXPECT_FALSE(inOrder[1]->activeSelf());
  Seconds(0.16);
  EXPECT_TRUE(inOrder[1]->activeSelf());
  EXPECT_FALSE(inOrder[2]->activeSelf());
  Seconds(0.16);
  EXPECT_TRUE(inOrder[2]->activeSelf());
  // The player has slid off the sign to the place beside the thing, at its own height, and walks again.
  Seconds(0.5);
  Vector3 at = player->transform().position();
  EXPECT_NEAR(at.x, 4, 1e-3);
  EXPECT_NEAR(at.z, -3, 1e-3);
  EXPECT_NEAR(at.y, 2, 1e-3);
  EXPECT_TRUE(controller->enabled());
}

TEST_F(BuyNewThingTest, AThingFoundBoughtAtStartOpensQuietlyOneObjectAFrame) {
  Sign(100, true);
  EXPECT_EQ(buyable->bought, 1);
  EXPECT_EQ(buyable->newBought, 0);
  EXPECT_TRUE(thing->newArea->activeSelf());
  EXPECT_FALSE(thing->canvas->activeSelf());
  const std::vector<Ref<GameObject>>& inOrder = thing->objectsToOpenInOrderAfterBuy;
  EXPECT_TRUE(inOrder[0]->activeSelf());
  EXPECT_FALSE(inOrder[1]->activeSelf());
  Frames(1);
  EXPECT_TRUE(inOrder[1]->activeSelf());
  EXPECT_FALSE(inOrder[2]->activeSelf());
  Frames(1);
  EXPECT_TRUE(inOrder[2]->activeSelf());
}

TEST(BuyNewThingLevelDataTest, RefusesAPriceThatCouldNeverBePaid) {
  Runtime runtime;
  runtime.MakeCurrent();
  LevelLoader& loader = runtime.scenes().loader();
  loader.components().Register<BuyNewThing>();
  const std::string at = "t.json: /objects/0/components/0 (BuyNewThing).cost: ";
  struct Case {
    const char* cost;
    std::vector<std::string> errors;
  };
  const Case cases[] = {
      {"20", {}},
      {"150", {}},
      {"15", {at + "must be a whole amount of at least 20 (the drain step is a twentieth of it), got 15"}},
      {"0", {at + "must be a whole amount of at least 20 (the drain step is a twentieth of it), got 0"}},
      {"20.5", {at + "must be a whole amount of at least 20 (the drain step is a twentieth of it), got 20.5"}},
  };
  for (const Case& c : cases) {
    std::string scene = std::string(R"({"objects": [{"name": "Sign", "components": [{"type": "BuyNewThing", )") +
                        R"("fields": {"cost": )" + c.cost + "}}]}]}";
    EXPECT_EQ(loader.LoadSceneText(scene, "t.json"), c.errors) << c.cost;
  }
}

}  // namespace
}  // namespace gemshaft
