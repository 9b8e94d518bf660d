// The upgrade panel as rows of buy buttons: each row shows its level ("LVL 3") and price, is dimmed and not
// clickable while the saved balance is below its price, and on purchase rises a level, charges its price and
// raises the price by a fixed step, so the price at level L is the first price + (L - 1) x the step. Levels and
// prices are saved per row; a row key holding 0 counts as never set.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace gemshaft {

class UpgradeSystemBaseManager : public Component {
 public:
  COMPONENT_BASE(UpgradeSystemBaseManager, Component);
  struct Upgrades {
    int beginMoney = 100;                    // the first price
    int increasingMoneyAmountPerLevel = 50;  // added to the price after each purchase
    Ref<GameObject> gameObject;              // the row, with the image that is tinted
    Ref<Text> levelText;
    Ref<Text> moneyText;
    Ref<Button> button;
    Ref<Image> image;  // a second image tinted like the row
    static void Fields(auto& f) {
      FIELD(beginMoney, kNonNegative);
      FIELD(increasingMoneyAmountPerLevel, kNonNegative);
      FIELD(gameObject);
      FIELD(levelText);
      FIELD(moneyText);
      FIELD(button);
      FIELD(image);
    }
  };

  // Level data.
  int upgradeButtonCount = 2;  // rows shown when the panel starts
  std::vector<Upgrades> upgrades;
  Ref<Button> closeButton;
  Ref<GameObject> upgradeCanvas;
  Ref<GameObject> handTutorial;  // the hint shown until the guided oxygen upgrade is made
  static void Fields(auto& f) {
    FIELD(upgradeButtonCount, kCount);
    FIELD(upgrades);
    FIELD(closeButton);
    FIELD(upgradeCanvas);
    FIELD(handTutorial);
  }

  // Refreshes every row: affordable rows clickable and bright, the others dimmed.
  void SetUpgradesSystem();
  static std::string GetButtonLevelSaveName(int buttonCount);
  static std::string GetButtonMoneySaveName(int buttonCount);
  // Spends `number` from the balance.
  void SetMoney(float number);
  void OnClickCloseButton();

 protected:
  void Start() override;
  // While the panel is open, a balance that changes (coins still landing when the player walked in) refreshes
  // the rows, so a row the player can now pay for does not stay dimmed until the next visit.
  void Update() override;
  // Sets every row's texts from its saved level and price, first storing level 1 and the first price for a row
  // never seen.
  virtual void InitObjects();

  // Whether the saved balance covers the price row `buttonCount` (1-based) shows.
  bool CanBuy(int buttonCount);
  // Buys one level of the row, charging its saved price unless `free`; false (and nothing changes) when the row
  // cannot be bought.
  bool Purchase(int buttonCount, bool free);
  float StoredBalance() const;
  float StoredPrice(int buttonCount) const;
  int StoredLevel(int buttonCount) const;
  Upgrades* Row(int buttonCount);

 private:
  float shownBalance_ = 0;  // the balance the rows were last set for
};

}  // namespace gemshaft
