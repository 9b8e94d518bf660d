// The money balance: counter texts, the first start, coin flights that credit on landing (with and without icons),
// the save after each coin, and the gem balance built the same way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/GemManager.h"
#include "economy/MoneyManager.h"
#include "frame/Key.h"
#include "frame/UIManager.h"
#include "platform/level/ComponentTypes.h"
#include "platform/prefs/PrefStore.h"

namespace gemshaft {
namespace {

struct PrettyCase {
  float cash;
  const char* money;
  const char* gems;
};

TEST(PrettyCurrencyTest, GroupsBeforeRoundingAndNeverHidesALargeBalance) {
  const PrettyCase cases[] = {
      {0, "$0", "0"},
      {999, "$999", "999"},
      {999.6f, "$1000", "1000"},  // under 1000: whole numbers, never grouped
      {1000, "$1.00K", "1.00K"},
      {1500, "$1.50K", "1.50K"},
      {999999, "$1000.00K", "1000.00K"},  // the group is chosen before rounding
      {1000000, "$1.00M", "1.00M"},
      {12345678, "$12.35M", "12.35M"},
      // Rounded once from the exact amount, not from the amount cut to a float after scaling.
      {12344999, "$12.34M", "12.34M"},
      {10004999, "$10.00M", "10.00M"},
      {0.5f, "$1", "1"},
      {0.0005f, "0", "0"},  // below the first group: a bare "0", no prefix
      {2.5e9f, "$2.50G", "2.50G"},
      // Past the last suffix the amount stays in G rather than reading as a bare "0".
      {1e12f, "$1000.00G", "1000.00G"},
      {4.2e13f, "$42000.00G", "42000.00G"},
      {-40, "$-40", "-40"},  // an overspent balance keeps its sign
  };
  for (const PrettyCase& c : cases) {
    EXPECT_EQ(MoneyManager::PrettyCurrency(c.cash, "$"), c.money) << c.cash;
    EXPECT_EQ(CurrencyBaseManager::PrettyCurrency(c.cash, ""), c.gems) << c.cash;
  }
}

class MoneyManagerTest : public ::testing::Test {
 protected:
  MoneyManagerTest() { runtime.MakeCurrent(); }

  // A manager with `icons` coin icons and a counter at (500, 1800) on the overlay canvas.
  MoneyManager& Make(int icons) {
    GameObject& object = runtime.CreateGameObject("MoneyManager");
    object.SetActive(false);
    auto& manager = object.AddComponent<MoneyManager>();
    GameObject& counter = runtime.CreateGameObject("MoneyCounter");
    counter.transform().SetPosition(Vector3(500, 1800, 0));
    text = &counter.AddComponent<Text>();
    text->SetText("laid out");
    manager.currencyText = *text;
    manager.currencyTargetInUI = counter;
    for (int i = 0; i < icons; ++i) {
      GameObject& icon = runtime.CreateGameObject("Coin");
      icon.SetActive(false);
      manager.currencyList.emplace_back(icon);
    }
    object.SetActive(true);
    return manager;
  }

  void Run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) runtime.Tick(1.0 / 60);
  }

  Runtime runtime;
  Text* text = nullptr;
};

TEST_F(MoneyManagerTest, FirstStartStoresZeroAndKeepsTheLaidOutCounter) {
  MoneyManager& money = Make(0);
  EXPECT_TRUE(runtime.prefs().HasKey(Key::Money));
  EXPECT_EQ(runtime.prefs().GetFloat(Key::Money, -1), 0.0f);
  EXPECT_EQ(money.money, 0.0f);
  EXPECT_EQ(text->text(), "laid out");
}

TEST_F(MoneyManagerTest, StoredBalanceIsReadAndShown) {
  runtime.prefs().SetFloat(Key::Money, 1500);
  MoneyManager& money = Make(0);
  EXPECT_EQ(money.money, 1500.0f);
  EXPECT_EQ(text->text(), "$1.50K");
}

TEST_F(MoneyManagerTest, SpendingIsNeverRefusedAndIsSavedAtOnce) {
  runtime.prefs().SetFloat(Key::Money, 30);
  MoneyManager& money = Make(0);
  money.IncreaseMoneyAndWrite(-50);
  EXPECT_EQ(money.money, -20.0f);
  EXPECT_EQ(runtime.prefs().GetFloat(Key::Money), -20.0f);
  EXPECT_EQ(text->text(), "$-20");
}

TEST_F(MoneyManagerTest, CoinsBeyondTheIconsCreditAsSoonAsTheirDelayEnds) {
  MoneyManager& money = Make(3);
  money.CreateMoney(5, true, Vector3(100, 100, 0), false, false, 0);
  EXPECT_EQ(money.money, 0.0f);  // nothing at the call
  Run(0.2);
  EXPECT_EQ(money.money, 0.0f);
  Run(0.1);  // the 0.25 s delay is over: three icons fly, two coins had none
  EXPECT_EQ(money.money, 40.0f);
  EXPECT_TRUE(money.currencyList.empty());
  Run(0.6);  // a fast flight lasts 25 physics steps (0.5 s)
  EXPECT_EQ(money.money, 100.0f);
  EXPECT_EQ(money.currencyList.size(), 3u);
  for (const Ref<GameObject>& icon : money.currencyList) EXPECT_FALSE(icon->activeSelf());
  EXPECT_EQ(runtime.prefs().GetFloat(Key::Money), 100.0f);
  EXPECT_EQ(text->text(), "$100");
}

TEST_F(MoneyManagerTest, TwoCoinsLandingInOneFrameBothCredit) {
  MoneyManager& money = Make(2);
  money.CreateMoney(2, true, Vector3(0), false, false, 0);
  int landingFrames = 0;
  float before = money.money;
  for (int frame = 0; frame < 120; ++frame) {
    runtime.Tick(1.0 / 60);
    if (money.money != before) ++landingFrames;
    before = money.money;
  }
  EXPECT_EQ(landingFrames, 1);
  EXPECT_EQ(money.money, 40.0f);
  EXPECT_EQ(text->text(), "$40");
}

TEST_F(MoneyManagerTest, FastCoinCreditsItsOwnValueAndFliesToTheCounter) {
  MoneyManager& money = Make(1);
  GameObject& icon = *money.currencyList.front();
  money.CreateMoney(1, false, Vector3(100, 200, 0), false, false, 75);
  Run(0.3);
  EXPECT_TRUE(icon.activeSelf());
  Run(0.5);
  EXPECT_EQ(money.money, 75.0f);
  Vector3 p = icon.transform().position();
  EXPECT_NEAR(p.x, 500, 1e-3);
  EXPECT_NEAR(p.y, 1800, 1e-3);
}

TEST_F(MoneyManagerTest, CanvasCoinsStartAroundThePointFlySlowlyAndCreditOneCoinEach) {
  MoneyManager& money = Make(4);
  std::vector<GameObject*> icons;
  for (const Ref<GameObject>& i : money.currencyList) icons.push_back(i.get());
  money.CreateMoney(4, true, Vector3(300, 300, 0), true, false, 0);
  Run(0.1 + 1.0 / 60);
  // Each starts within 100 of the point and has flown one frame (under 3 % of the way) since.
  float firstX = icons.front()->transform().position().x;
  bool spread = false;
  for (GameObject* icon : icons) {
    ASSERT_TRUE(icon->activeSelf());
    Vector3 p = icon->transform().position();
    EXPECT_LE(std::abs(p.x - 300), 110.0f);
    EXPECT_LE(std::abs(p.y - 300), 145.0f);
    spread = spread || p.x != firstX;
  }
  EXPECT_TRUE(spread);
  Run(0.6);  // a slow flight lasts 35 physics steps (0.7 s)
  EXPECT_EQ(money.money, 0.0f);
  Run(0.2);
  EXPECT_EQ(money.money, 80.0f);
}

// A reward panel's amount is paid whole: icons of one coin's value, and one more for what is left over, each
// credited as it lands.
TEST_F(MoneyManagerTest, ARewardAmountIsPaidWholeInCoinsAndOneForTheRest) {
  MoneyManager& money = Make(4);
  money.CreateMoneyWorth(50, true, Vector3(300, 300, 0));
  Run(0.1 + 1.0 / 60);
  EXPECT_EQ(money.currencyList.size(), 1u) << "two coins of 20 and one of 10 took three of the four icons";
  Run(0.8);
  EXPECT_EQ(money.money, 50.0f);
  EXPECT_EQ(runtime.prefs().GetFloat(Key::Money), 50.0f);

  money.CreateMoneyWorth(10, true, Vector3(300, 300, 0));  // less than one coin
  Run(0.9);
  EXPECT_EQ(money.money, 60.0f);
}

TEST_F(MoneyManagerTest, TheSuccessEventSavesTheBalance) {
  MoneyManager& money = Make(0);
  money.money = 640;  // changed without a save
  UIManager::OnSuccess().Invoke();
  EXPECT_EQ(runtime.prefs().GetFloat(Key::Money), 640.0f);
}

TEST_F(MoneyManagerTest, GemsLoadTheirOwnKeyAndCreditOneGemPerIcon) {
  runtime.prefs().SetFloat(Key::Gem, 7);
  GameObject& object = runtime.CreateGameObject("GemManager");
  object.SetActive(false);
  auto& gems = object.AddComponent<GemManager>();
  GameObject& counter = runtime.CreateGameObject("GemCounter");
  auto& gemText = counter.AddComponent<Text>();
  gems.currencyText = gemText;
  object.SetActive(true);
  EXPECT_EQ(GemManager::Instance(), &gems);
  EXPECT_EQ(gems.currencyAmount, 7.0f);
  EXPECT_EQ(gemText.text(), "7");
  gems.CreateCurrency(3, true, Vector3(0), true, false, 0);  // no icons: each credits after its delay
  Run(0.2);
  EXPECT_EQ(gems.currencyAmount, 10.0f);
  EXPECT_EQ(runtime.prefs().GetFloat(Key::Gem), 10.0f);
  EXPECT_EQ(runtime.prefs().GetFloat(Key::Money, -1), -1.0f);  // the gem side never touches money

  GameObject& second = runtime.CreateGameObject("SecondGemManager");
  second.AddComponent<GemManager>();
  runtime.Tick(1.0 / 60);
  EXPECT_EQ(GemManager::Instance(), &gems);
  EXPECT_EQ(runtime.FindByName("SecondGemManager"), nullptr);
}

}  // namespace
}  // namespace gemshaft
