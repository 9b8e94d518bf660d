// The player's shovel: its level decides which soil sets may be dug. It shows the owned shovel in the mine, runs
// the shop panel of the shovel zone (a priced offer, or a free one while the player is stuck and poor), the banner
// after a purchase, the warning sign while the set below the player is too hard, and the pointer to the shop.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/PlayerHooks.h"

namespace gemshaft {

class CharacterShovel final : public Component {
 public:
  // The warning sign shows only this far down (world height).
  static constexpr float kWarningBelow = -5.0f;

  // Level data.
  Ref<GameObject> needNewShovelWarning;
  std::vector<Ref<GameObject>> shovels;  // the model of each level, from level 1
  Ref<GameObject> canvas;                // the shop panel
  Ref<Button> buybutton;
  Ref<Button> closebutton;
  Ref<GameObject> lockImage;                       // over the panel while nothing can be bought
  Ref<GameObject> afterBuyUI;                      // the purchase banner
  std::vector<Ref<GameObject>> afterBuyUIShovels;  // the banner's picture of each bought level, from level 2
  Ref<Text> moneyAmount;
  Ref<Image> image;
  std::vector<int> prices;            // of the next shovel, from the one after level 1
  std::vector<Asset<Sprite>> images;  // of the next shovel, likewise
  Ref<GameObject> pointer;            // the screen pointer's object
  Ref<GameObject> tutorialPoint;      // where the pointer points: the shop
  static void Fields(auto& f) {
    FIELD(needNewShovelWarning);
    FIELD(shovels);
    FIELD(canvas);
    FIELD(buybutton);
    FIELD(closebutton);
    FIELD(lockImage);
    FIELD(afterBuyUI);
    FIELD(afterBuyUIShovels);
    FIELD(moneyAmount);
    FIELD(image);
    FIELD(prices, kNonNegative);
    FIELD(images);
    FIELD(pointer);
    FIELD(tutorialPoint);
  }
  static void Check(const CharacterShovel& shovel, LevelChecks& problems);

  // Run-time state.
  int level = 1;
  bool shovelCantMine = false;
  int shovelPrice = 0;
  static void StateFields(auto& f) {
    FIELD(level);
    FIELD(shovelCantMine);
    FIELD(shovelPrice);
  }

  int Level() const { return level; }
  void SetCharacterCanDig();
  void ShovelCantMine() { shovelCantMine = true; }
  void OpenCanvas();
  void CloseCanvas();
  void Buy();
  void OpenShovel();
  void CloseShovel();
  void OpenPointerToShovelCanvas();
  void Lock();
  void UnLock();
  int OpenRightImageAndPriceForLevelAndReturnPrice(int forLevel);
  void CheckCurrentSoilForNewShovel();

 protected:
  void Awake() override;
  void Update() override;

 private:
  Routine OpenBoughtImage();
  GameObject* ShovelModel() const;
  int StoredLevel() const;
  float Balance() const;

  // While the shop is open with a priced offer the player cannot pay, a balance that changes (coins still landing
  // when the player walked in) offers it again, so the buy button does not stay dead until the next visit.
  bool offerOpen_ = false;  // the panel shows an offer, not the lock
  float shownBalance_ = 0;  // the balance the offer was last made for
};

}  // namespace gemshaft
