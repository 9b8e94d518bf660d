// Speed upgrade areas: one level per visit for the whole price at once, prices rising by half in whole amounts,
// the refusal, the walking speed rebuilt from the saved level at start, and the level kept when the game ends
// during the fill.
#include <string>
#include <vector>

#include "expansion/ExpansionFixture.h"
#include "expansion/UpgradeArea.h"
#include "platform/level/ComponentTypes.h"
#include "platform/level/LevelLoader.h"
#include "platform/prefs/PrefStore.h"
#include "platform/scene/SceneManager.h"

namespace gemshaft {
namespace {

class UpgradeAreaTest : public ExpansionFixture {
 protected:
  UpgradeArea& Area(float firstPrice = 100) {
    GameObject& root = runtime.CreateGameObject("SpeedArea");
    root.SetActive(false);
    root.transform().SetPosition(Vector3(-4, 3, 0));
    Volume(root, "UpgradeSpeed");
    SignCanvas(root);
    area = &root.AddComponent<UpgradeArea>();
    area->needMoneyCount = firstPrice;
    root.SetActive(true);
    Frames(1);
    return *area;
  }
  Image& Background() { return *area->transform().Find("Canvas/ImageBg")->gameObject().GetComponent<Image>(); }
  bool NotEnoughShown() { return area->transform().Find("Canvas/NotEnough")->gameObject().activeSelf(); }

  void Visit(double seconds = 1.5) {
    Release();
    Teleport(Vector3(-4, 2, 0));
    Seconds(seconds);
    Stick(1, 0);  // off the area, so the next visit is a new one
    Seconds(1);
    Release();
  }

  UpgradeArea* area = nullptr;
};

TEST_F(UpgradeAreaTest, EachVisitBuysOneLevelAndThePriceRisesByHalfInWholeAmounts) {
  SetBalance(10000);
  Area(100);
  float base = control->movSpeed;
  const std::vector<float> prices = {100, 150, 225, 337, 505};
  float spent = 0;
  for (size_t i = 0; i < prices.size(); ++i) {
    EXPECT_EQ(area->needMoneyCount, prices[i]);
    EXPECT_EQ(area->textMP->text(), std::to_string(static_cast<int>(prices[i])) + "$");
    Visit(3);  // standing still a long while still buys only one level
    spent += prices[i];
    EXPECT_EQ(money->money, 10000 - spent);
    EXPECT_EQ(area->level, static_cast<int>(i) + 2);
    EXPECT_EQ(control->movSpeed, base + static_cast<float>(i + 1));
  }
  EXPECT_EQ(runtime.prefs().GetFloat(Key::NeedMoneyCount("SpeedArea")), 505.0f + 252.0f);
  EXPECT_EQ(runtime.prefs().GetInt(Key::LevelOf("SpeedArea")), 6);
}

TEST_F(UpgradeAreaTest, ExactlyThePriceBuysAndLessIsRefusedForASecond) {
  SetBalance(100);
  Area(100);
  Visit();
  EXPECT_EQ(money->money, 0);
  EXPECT_EQ(area->level, 2);
  SetBalance(149);
  Release();
  Teleport(Vector3(-4, 2, 0));
  Seconds(0.2);
  EXPECT_TRUE(NotEnoughShown());
  EXPECT_EQ(money->money, 149);
  Seconds(1);
  EXPECT_FALSE(NotEnoughShown());
  EXPECT_EQ(area->level, 2);
  EXPECT_FALSE(area->isOpenProcess);
}

TEST_F(UpgradeAreaTest, TheBackgroundBrightensWhileThePlayerStandsOnIt) {
  Area();
  Visit(0.2);
  EXPECT_FLOAT_EQ(Background().color.a, 100.0f / 255.0f);
  Teleport(Vector3(-4, 2, 0));
  Seconds(0.2);
  EXPECT_FLOAT_EQ(Background().color.a, 200.0f / 255.0f);
}

TEST_F(UpgradeAreaTest, ALaunchRebuildsTheSpeedFromTheSavedLevelAndALevelPaidDuringTheFillIsKept) {
  runtime.prefs().SetInt(Key::LevelOf("SpeedArea"), 4);
  runtime.prefs().SetFloat(Key::NeedMoneyCount("SpeedArea"), 337);
  float base = control->movSpeed;
  Area(100);
  EXPECT_EQ(control->movSpeed, base + 3);
  EXPECT_EQ(area->textMP->text(), "337$");
  EXPECT_EQ(area->fillImage->fillAmount, 0);
  // Paid, then the game ends before the fill is done: the level and the next price are already saved.
  SetBalance(400);
  Teleport(Vector3(-4, 2, 0));
  Release();
  Seconds(0.3);
  ASSERT_TRUE(area->isOpenProcess);
  EXPECT_EQ(money->money, 63);
  EXPECT_EQ(runtime.prefs().GetInt(Key::LevelOf("SpeedArea")), 5);
  EXPECT_EQ(runtime.prefs().GetFloat(Key::NeedMoneyCount("SpeedArea")), 505);
  EXPECT_EQ(control->movSpeed, base + 3);  // the speed itself comes with the end of the fill
  Seconds(1);
  EXPECT_EQ(control->movSpeed, base + 4);
  EXPECT_EQ(area->fillImage->fillAmount, 0);
}

// A first price that could never rise is refused with the level: 1 + half of 1 in whole amounts is 1 again.
TEST(UpgradeAreaLevelDataTest, RefusesAFirstPriceThatWouldNeverRise) {
  Runtime runtime;
  runtime.MakeCurrent();
  LevelLoader& loader = runtime.scenes().loader();
  loader.components().Register<UpgradeArea>();
  for (const char* price : {"2", "100", "1", "0"}) {
    std::string scene = std::string(R"({"objects": [{"name": "Area", "components": [{"type": "UpgradeArea", )") +
                        R"("fields": {"needMoneyCount": )" + price + "}}]}]}";
    std::vector<std::string> errors = loader.LoadSceneText(scene, "t.json");
    if (std::stod(price) >= 2) {
      EXPECT_EQ(errors, std::vector<std::string>{}) << price;
    } else {
      ASSERT_EQ(errors.size(), 1u) << price;
      EXPECT_EQ(errors[0].rfind("t.json: /objects/0/components/0 (UpgradeArea).needMoneyCount: must be", 0), 0u)
          << errors[0];
    }
  }
}

}  // namespace
}  // namespace gemshaft
