// Money piles: notes dropped onto the laid-out places, the collect zone sized to them, and collection into the
// balance coin by coin.
#include <string>
#include <vector>

#include "customers/SalesFixture.h"
#include "frame/Key.h"
#include "platform/level/ComponentTypes.h"
#include "platform/level/LevelLoader.h"
#include "platform/prefs/PrefStore.h"
#include "platform/scene/SceneManager.h"

namespace gemshaft {
namespace {

class MoneysTest : public SalesFixture {
 protected:
  MoneysTest() {
    GameObject& text = runtime.CreateGameObject("Floating", &pile->transform());
    text.SetActive(false);
    pile->uiMoneyValueText = text.AddComponent<Text>();
    payer = &runtime.CreateGameObject("Payer");
    payer->transform().SetPosition(Vector3(3, 2, -9));
  }
  int Shown() const {
    int n = 0;
    for (const auto& m : pile->moneys) n += m.note->activeSelf();
    return n;
  }
  GameObject* payer = nullptr;
};

TEST_F(MoneysTest, TheCollectZoneGrowsThreePlacesAtATimeAndAnEmptyPileIsOutOfReach) {
  struct Case {
    int count;
    float centreX, sizeX;
  } cases[] = {{1, -0.4522446f, 0.3150226f}, {3, -0.4522446f, 0.3150226f}, {4, -0.3122097f, 0.5950927f},
               {9, -0.1612067f, 0.8970985f}, {10, -0.03862121f, 1.14227f}, {25, -0.03862121f, 1.14227f}};
  for (const Case& c : cases) {
    pile->ArrangeCollider(c.count);
    EXPECT_EQ(pile->collectTrigger->center(), Vector3(c.centreX, -0.2495712f, 0.01608309f)) << c.count;
    EXPECT_EQ(pile->collectTrigger->size(), Vector3(c.sizeX, 0.5008576f, 1.267736f)) << c.count;
  }
  for (int empty : {0, -2}) {
    pile->ArrangeCollider(empty);
    EXPECT_EQ(pile->collectTrigger->center(), Vector3(-10, 100, 0));
    EXPECT_EQ(pile->collectTrigger->size(), Vector3(0.0f));
  }
}

// A payment is never lost: notes that find the pile full are credited at once instead of shown.
TEST_F(MoneysTest, APileWithEightOfTenPlacesTakesTwoOfFourNotesAndCreditsTheRestAtOnce) {
  pile->SetMoney(8, payer->transform(), 1);
  Seconds(2);
  ASSERT_EQ(pile->openMoneyCount, 8);
  pile->SetMoney(4, payer->transform(), 1);
  EXPECT_EQ(pile->collectTrigger->size().x, 0.5950927f);  // sized for the incoming payment first
  Seconds(2);
  EXPECT_EQ(money->money, 40.0f) << "the two notes without a place";
  EXPECT_EQ(pile->openMoneyCount, 10);
  EXPECT_EQ(Shown(), 10);
  EXPECT_EQ(pile->collectTrigger->size().x, 1.14227f);
  // Each note lands on its own place.
  for (int i = 0; i < 10; ++i)
    EXPECT_NEAR(glm::length(pile->moneys[static_cast<size_t>(i)].note->transform().localPosition() -
                            pile->positions[static_cast<size_t>(i)]),
                0, 1e-4);
  pile->GetMoney();
  Seconds(2);
  EXPECT_EQ(money->money, 240.0f);  // the ten notes collected and the two credited at once
}

TEST_F(MoneysTest, TwelveNotesFadeFromTheLastPlaceAtTwentiethsOfASecondAndTheTextFadesOverTwoSeconds) {
  pile = &MakePile("BigPile", Vector3(-3, 2, -7), 12);
  GameObject& text = runtime.CreateGameObject("Floating", &pile->transform());
  text.SetActive(false);
  pile->uiMoneyValueText = text.AddComponent<Text>();
  pile->SetMoney(12, payer->transform(), 1);
  Seconds(2.5);
  ASSERT_EQ(pile->openMoneyCount, 12);
  pile->GetMoney();
  EXPECT_EQ(pile->openMoneyCount, 0);
  EXPECT_TRUE(pile->isOnGetProcess);
  EXPECT_EQ(pile->uiMoneyValueText->text(), "+240$");
  EXPECT_EQ(pile->collectTrigger->size(), Vector3(0.0f));
  // The fade of place 11 starts at once, then one place every 0.05 s down to place 0.
  std::vector<int> fadingAt;
  for (int frame = 0; frame < 60; ++frame) {
    for (int i = 0; i < 12; ++i) {
      const auto& m = pile->moneys[static_cast<size_t>(i)];
      if (m.renderer->GetColor().a < 1 && std::find(fadingAt.begin(), fadingAt.end(), i) == fadingAt.end())
        fadingAt.push_back(i);
    }
    Frames(1);
  }
  ASSERT_EQ(fadingAt.size(), 12u);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(fadingAt[static_cast<size_t>(i)], 11 - i);
  EXPECT_EQ(money->money, 240.0f);  // twelve coins of 20, credited as they landed
  // The text shows from 0.5 s, and fades for the 2 s minimum after waiting 1 s: still visible at 2.9 s.
  EXPECT_TRUE(text.activeSelf());
  Seconds(1.8);
  EXPECT_TRUE(text.activeSelf());
  Seconds(0.4);
  EXPECT_FALSE(text.activeSelf());
  EXPECT_EQ(pile->uiMoneyValue, 0.0f);
  EXPECT_FALSE(pile->isOnGetProcess);
}

TEST_F(MoneysTest, APaymentDuringACollectionIsCreditedAtOnceAndRaisesTheFloatingText) {
  pile->SetMoney(2, payer->transform(), 1);
  Seconds(1);
  pile->GetMoney();
  pile->SetMoney(4, payer->transform(), 1);
  EXPECT_EQ(money->money, 80.0f);  // at once, before the collected coins land
  EXPECT_EQ(pile->uiMoneyValueText->text(), "+120$");
  EXPECT_EQ(pile->openMoneyCount, 0);
  EXPECT_EQ(runtime.prefs().GetFloat(Key::Money), 80.0f);
  Seconds(1);
  EXPECT_EQ(money->money, 120.0f);
}

TEST_F(MoneysTest, ACollectionStartedWhileNotesAreDroppingCreditsTheRestAndClearsThePile) {
  pile->SetMoney(8, payer->transform(), 1);
  Seconds(0.35);  // three notes out
  pile->GetMoney();
  Seconds(0.2);
  EXPECT_EQ(pile->openMoneyCount, 0);
  Seconds(3);
  EXPECT_EQ(money->money, 160.0f);  // every note of the payment, dropped or not
  EXPECT_EQ(Shown(), 0);
}

TEST_F(MoneysTest, AfterACollectionWalkingOntoTheEmptyPileDoesNothing) {
  pile->transform().SetPosition(Vector3(0, 2.3f, 0));  // under the player
  pile->SetMoney(3, payer->transform(), 1);
  Frames(1);
  // The zone reaches the player: it is collected on the first frame the player stands in it.
  Seconds(1);
  EXPECT_EQ(pile->openMoneyCount, 0);
  EXPECT_TRUE(pile->isOnGetProcess);
  Seconds(3);
  EXPECT_EQ(money->money, 60.0f);
  EXPECT_EQ(pile->collectTrigger->size(), Vector3(0.0f));
  EXPECT_TRUE(pile->collectTrigger->enabled());
  EXPECT_FALSE(pile->isOnGetProcess);
}

TEST(MoneysLevelDataTest, APileNeedsAPlaceAndStartsWithNoMoreNotesThanItHasPlaces) {
  Runtime runtime;
  runtime.MakeCurrent();
  LevelLoader& loader = runtime.scenes().loader();
  loader.components().Register<Moneys>();
  const std::string at = "t.json: /objects/0/components/0 (Moneys).";
  struct Case {
    const char* fields;
    std::vector<std::string> errors;
  };
  const Case cases[] = {
      {R"("moneysInScene": ["Pile/Note"], "startingMoneyCount": 1)", {}},
      {R"("moneysInScene": [])", {at + "moneysInScene: must list at least one note"}},
      {R"("moneysInScene": ["Pile/Note"], "startingMoneyCount": 2)",
       {at + "startingMoneyCount: must be from 0 to the number of notes in moneysInScene"}},
  };
  for (const Case& c : cases) {
    std::string scene = std::string(R"({"objects": [{"name": "Pile", "components": [{"type": "Moneys", "fields": {)") +
                        c.fields + R"(}}], "children": [{"name": "Note"}]}]})";
    EXPECT_EQ(loader.LoadSceneText(scene, "t.json"), c.errors) << c.fields;
  }
}

}  // namespace
}  // namespace gemshaft
