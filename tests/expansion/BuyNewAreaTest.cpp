// A floor area bought in one go through its buy button: the button shows only while the player stands in the
// unbought area, a tap takes the whole price and saves the purchase with the payment (a game ended during the fill
// keeps the area), too little money is refused for a second, and an area found bought opens at once.
#include "expansion/BuyNewArea.h"
#include "expansion/ExpansionFixture.h"
#include "platform/level/ComponentTypes.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"

namespace gemshaft {
namespace {

class BuyNewAreaTest : public ExpansionFixture {
 protected:
  BuyNewArea& Area(float price, const char* name = "NorthArea") {
    GameObject& root = runtime.CreateGameObject(name);
    root.SetActive(false);
    root.transform().SetPosition(Vector3(4, 3, 0));
    Volume(root, "NewArea");
    SignCanvas(root);
    runtime.CreateGameObject("NewArea", &root.transform()).SetActive(false);
    GameObject& button = runtime.CreateGameObject("Buy", &root.transform());
    auto& area = root.AddComponent<BuyNewArea>();
    area.needMoneyCount = price;
    area.unlockButton = button.AddComponent<Button>();
    root.SetActive(true);
    Frames(1);
    return area;
  }
  static bool Shown(BuyNewArea& area, const char* child) {
    return area.transform().Find(child)->gameObject().activeSelf();
  }
  bool Saved(BuyNewArea& area) { return runtime.prefs().GetInt(Key::IsBought(area.gameObject().name())) == 1; }
};

TEST_F(BuyNewAreaTest, ATapInTheAreaPaysItAllAndSavesThePurchaseBeforeTheFillEnds) {
  SetBalance(1000);
  BuyNewArea& area = Area(300);
  EXPECT_EQ(area.textMP->text(), "300$");
  EXPECT_FALSE(Shown(area, "Buy"));
  StandAt(4, 0);
  Seconds(0.1);
  ASSERT_TRUE(Shown(area, "Buy"));
  Stick(-1, 0);  // walking out hides it again
  Seconds(1);
  Release();
  EXPECT_FALSE(Shown(area, "Buy"));
  StandAt(4, 0);
  Seconds(0.1);
  area.unlockButton->onClick.Invoke();
  EXPECT_EQ(money->money, 700);
  EXPECT_EQ(StoredMoney(), 700);
  EXPECT_TRUE(Saved(area));  // the fill has only begun: a game closed now keeps the area and not the money
  EXPECT_FALSE(Shown(area, "Buy"));
  EXPECT_FALSE(Shown(area, "NewArea"));
  area.unlockButton->onClick.Invoke();  // a second tap during the fill takes nothing more
  EXPECT_EQ(money->money, 700);
  Seconds(1.5);
  EXPECT_TRUE(Shown(area, "NewArea"));
  EXPECT_FALSE(Shown(area, "Canvas"));
  EXPECT_FALSE(area.GetComponent<Collider>()->enabled());
  area.unlockButton->onClick.Invoke();
  EXPECT_EQ(money->money, 700);
}

TEST_F(BuyNewAreaTest, TooLittleMoneyIsRefusedForASecondAndNothingIsSaved) {
  SetBalance(299);
  BuyNewArea& area = Area(300);
  StandAt(4, 0);
  Seconds(0.1);
  area.unlockButton->onClick.Invoke();
  EXPECT_TRUE(Shown(area, "Canvas/NotEnough"));
  EXPECT_EQ(money->money, 299);
  EXPECT_FALSE(Saved(area));
  Seconds(1.1);
  EXPECT_FALSE(Shown(area, "Canvas/NotEnough"));
  SetBalance(300);  // the refusal over, a tap with enough buys
  area.unlockButton->onClick.Invoke();
  EXPECT_EQ(money->money, 0);
  EXPECT_TRUE(Saved(area));
}

TEST_F(BuyNewAreaTest, AnAreaFoundBoughtOpensAtOnceAndOffersNoButton) {
  runtime.prefs().SetInt(Key::IsBought("NorthArea"), 1);
  SetBalance(1000);
  BuyNewArea& area = Area(300);
  EXPECT_TRUE(Shown(area, "NewArea"));
  EXPECT_FALSE(Shown(area, "Canvas"));
  StandAt(4, 0);
  Seconds(0.1);
  EXPECT_FALSE(Shown(area, "Buy"));
  area.unlockButton->onClick.Invoke();
  EXPECT_EQ(money->money, 1000);
}

}  // namespace
}  // namespace gemshaft
