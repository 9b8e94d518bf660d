// The upgrade panel: first start, dimmed rows, prices of beginMoney + (L - 1) x step, the effects on the player
// during play and rebuilt at start, the free guided oxygen upgrade (once), and the panel's zone.
#include <string>
#include <vector>

#include "expansion/ExpansionFixture.h"
#include "expansion/IdleCharacterUpgrade.h"
#include "expansion/UpgradeSystemManager.h"
#include "mine/CharacterOxygen.h"
#include "platform/level/ComponentTypes.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"

namespace gemshaft {
namespace {

class UpgradePanelTest : public ExpansionFixture {
 protected:
  // The panel with four rows priced 100 + 50 a level (the oxygen row 40 + 10), and the player's upgrades.
  void Make(bool withOxygenPoint = false) {
    // The gauge is only a drain rate here: it never runs, so it stays on an inactive object.
    GameObject& gauge = runtime.CreateGameObject("Oxygen");
    gauge.SetActive(false);
    oxygen = &gauge.AddComponent<CharacterOxygen>();
    oxygen->SetValueDecreasingEveryFrame(0.001f);
    registry->oxygen = *oxygen;
    upgrade = &player->AddComponent<IdleCharacterUpgrade>();
    upgrade->stackUpgrade = 2;
    GameObject& object = runtime.CreateGameObject("UpgradePanel");
    object.SetActive(false);
    panel = &object.AddComponent<UpgradeSystemManager>();
    canvas = &runtime.CreateGameObject("UpgradeCanvas", &object.transform());
    canvas->SetActive(false);
    panel->upgradeCanvas = *canvas;
    panel->upgradeButtonCount = 4;
    for (int n = 1; n <= 4; ++n) {
      GameObject& row = runtime.CreateGameObject("Row" + std::to_string(n), &canvas->transform());
      row.SetActive(false);
      row.AddComponent<Image>();
      UpgradeSystemBaseManager::Upgrades r;
      r.beginMoney = n == 2 ? 40 : 100;
      r.increasingMoneyAmountPerLevel = n == 2 ? 10 : 50;
      r.gameObject = row;
      r.button = row.AddComponent<Button>();
      r.levelText = runtime.CreateGameObject("Level", &row.transform()).AddComponent<Text>();
      r.moneyText = runtime.CreateGameObject("Money", &row.transform()).AddComponent<Text>();
      r.image = runtime.CreateGameObject("Icon", &row.transform()).AddComponent<Image>();
      panel->upgrades.push_back(r);
    }
    hint = &runtime.CreateGameObject("Hint");
    hint->SetActive(false);
    panel->handTutorial = *hint;
    if (withOxygenPoint) {
      point = &runtime.CreateGameObject("UpgradeOxygen");
      panel->oxygenonboardingPoint = point->AddComponent<OnboardingPoint>();
    }
    panel->oxygenBeginMoney = 60;
    registry->upgradeSystemManager = *panel;
    object.SetActive(true);
    Frames(1);
  }
  UpgradeSystemBaseManager::Upgrades& Row(int n) { return panel->upgrades[static_cast<size_t>(n - 1)]; }
  void Click(int n) { Row(n).button->onClick.Invoke(); }

  UpgradeSystemManager* panel = nullptr;
  IdleCharacterUpgrade* upgrade = nullptr;
  CharacterOxygen* oxygen = nullptr;
  GameObject* canvas = nullptr;
  GameObject* hint = nullptr;
  GameObject* point = nullptr;
};

TEST_F(UpgradePanelTest, AFirstStartShowsLevelOneAtTheFirstPricesAndDimsWhatCannotBeBought) {
  SetBalance(50);
  Make();
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    EXPECT_TRUE(Row(n).gameObject->activeSelf());
    EXPECT_EQ(Row(n).levelText->text(), "LVL 1");
    EXPECT_EQ(runtime.prefs().GetInt(Key::ButtonLevel(n)), 1);
    bool affordable = n == 2;  // 40 of the 50
    EXPECT_EQ(Row(n).moneyText->text(), affordable ? "40" : "100");
    EXPECT_EQ(Row(n).button->interactable, affordable);
    float alpha = affordable ? 1.0f : 0.6f;
    EXPECT_FLOAT_EQ(Row(n).gameObject->GetComponent<Image>()->color.a, alpha);
    EXPECT_FLOAT_EQ(Row(n).image->color.a, alpha);
  }
  EXPECT_TRUE(hint->activeSelf());  // the guided oxygen step is not done
  // A click that arrives anyway on a row the balance does not cover changes nothing.
  Click(1);
  EXPECT_EQ(money->money, 50);
  EXPECT_EQ(runtime.prefs().GetInt(Key::ButtonLevel(1)), 1);
}

TEST_F(UpgradePanelTest, EachRowCostsItsFirstPricePlusAStepPerLevelAndAppliesItsEffect) {
  SetBalance(10000);
  Make();
  float speed = control->movSpeed;
  int hand = stack->maxObjectCountInHand;
  int back = stack->maxObjectCountInBack;
  Click(1);
  Click(1);
  EXPECT_EQ(money->money, 10000 - 100 - 150);
  EXPECT_EQ(Row(1).levelText->text(), "LVL 3");
  EXPECT_EQ(Row(1).moneyText->text(), "200");
  EXPECT_EQ(control->movSpeed, speed + 2);
  Click(3);
  Click(3);
  EXPECT_EQ(stack->maxObjectCountInHand, hand + 4);  // two upgrades of 2 each during play
  EXPECT_EQ(stack->maxObjectCountInBack, back + 4);
  Click(4);
  EXPECT_EQ(runtime.prefs().GetInt(Key::ButtonLevel(4)), 2);
  EXPECT_EQ(runtime.prefs().GetFloat(Key::ButtonMoney(4)), 150);
  EXPECT_EQ(money->money, 10000 - 250 - 250 - 100);
  EXPECT_EQ(runtime.prefs().GetInt(Key::SpeedUpgrade), 2);
  EXPECT_EQ(runtime.prefs().GetInt(Key::StackCountUpgrade), 2);
}

TEST_F(UpgradePanelTest, ALaunchAppliesTheCountsBoughtAndTheSavedPrices) {
  runtime.prefs().SetInt(Key::SpeedUpgrade, 3);
  runtime.prefs().SetInt(Key::StackCountUpgrade, 2);
  runtime.prefs().SetInt(Key::ButtonLevel(1), 4);
  runtime.prefs().SetFloat(Key::ButtonMoney(1), 250);
  runtime.prefs().SetFloat(Key::ButtonMoney(3), 0);  // a stored 0 counts as never set
  float speed = control->movSpeed;
  int hand = stack->maxObjectCountInHand;
  Make();
  EXPECT_EQ(control->movSpeed, speed + 3);
  // A launch gives back what the two stack upgrades gave during play, 2 each: nothing bought is lost to a restart.
  EXPECT_EQ(stack->maxObjectCountInHand, hand + 4);
  EXPECT_EQ(Row(1).levelText->text(), "LVL 4");
  EXPECT_EQ(Row(1).moneyText->text(), "250");
  EXPECT_EQ(runtime.prefs().GetFloat(Key::ButtonMoney(3)), 100);
}

TEST_F(UpgradePanelTest, TheGuidedOxygenUpgradeIsFreeOnceAndLaterOnesAreCharged) {
  SetBalance(45);
  Make(true);
  Click(2);
  EXPECT_EQ(money->money, 45);                // free
  EXPECT_EQ(Row(2).moneyText->text(), "70");  // oxygenBeginMoney 60 + the step
  EXPECT_EQ(Row(2).levelText->text(), "LVL 2");
  EXPECT_FALSE(hint->activeSelf());
  EXPECT_EQ(runtime.prefs().GetInt(Key::OxygenLevel), 1);
  // The guided step's point still stands (its report did not count): the next upgrade is charged anyway.
  SetBalance(100);
  Click(2);
  EXPECT_EQ(money->money, 30);
  EXPECT_EQ(Row(2).moneyText->text(), "80");
  // Once the point is gone every upgrade is charged.
  runtime.Destroy(*point);
  Frames(1);
  Click(2);
  EXPECT_EQ(money->money, 30);  // 80 is more than the 30 left: refused
  SetBalance(80);
  Click(2);
  EXPECT_EQ(money->money, 0);
  EXPECT_EQ(runtime.prefs().GetInt(Key::OxygenLevel), 3);
}

TEST_F(UpgradePanelTest, TwoOxygenUpgradesLeaveEightyOnePercentOfTheDrainDuringPlayAndAfterALaunch) {
  SetBalance(1000);
  Make();
  Click(2);
  Click(2);
  EXPECT_FLOAT_EQ(oxygen->ValueDecreasingEveryFrame(), 0.001f * 0.81f);
  EXPECT_EQ(runtime.prefs().GetInt(Key::OxygenLevel), 2);
}

TEST_F(UpgradePanelTest, ALaunchAppliesTheOxygenUpgradesBought) {
  runtime.prefs().SetInt(Key::OxygenLevel, 2);
  Make();
  EXPECT_FLOAT_EQ(oxygen->ValueDecreasingEveryFrame(), 0.001f * 0.81f);
}

// Coins still landing when the player walks in: the rows follow the balance while the panel is open.
TEST_F(UpgradePanelTest, ARowBecomesClickableWhileThePanelIsOpenOnceTheBalanceCoversIt) {
  SetBalance(50);
  Make();
  upgrade->OpenUpgrades();
  ASSERT_TRUE(canvas->activeSelf());
  ASSERT_FALSE(Row(1).button->interactable);
  money->IncreaseMoneyAndWrite(60);  // a coin lands
  Frames(1);
  EXPECT_TRUE(Row(1).button->interactable);
  EXPECT_FLOAT_EQ(Row(1).image->color.a, 1.0f);
  Click(1);
  EXPECT_EQ(money->money, 10);
}

TEST_F(UpgradePanelTest, ThePanelIsOpenWhileThePlayerStandsInItsZone) {
  Make();
  GameObject& zone = runtime.CreateGameObject("UpgradeZone");
  zone.transform().SetPosition(Vector3(6, 3, 6));
  Volume(zone, "Upgrade");
  Teleport(Vector3(6, 2, 6));
  Frames(2);
  EXPECT_TRUE(canvas->activeSelf());
  EXPECT_TRUE(CanvasManager::Instance()->isCanvasOpen);
  Stick(-1, 0);
  Seconds(1);
  EXPECT_FALSE(canvas->activeSelf());
  EXPECT_FALSE(CanvasManager::Instance()->isCanvasOpen);
  // Leaving the zone while another panel holds the screen leaves that panel open.
  GameObject& other = runtime.CreateGameObject("DailyRewards");
  Release();
  Teleport(Vector3(6, 2, 6));
  Frames(2);
  CanvasManager::Instance()->CloseCanvas(*canvas);
  CanvasManager::Instance()->OpenCanvas(other);
  Stick(-1, 0);
  Seconds(1);
  EXPECT_TRUE(other.activeSelf());
  EXPECT_TRUE(CanvasManager::Instance()->isCanvasOpen);
}

}  // namespace
}  // namespace gemshaft
