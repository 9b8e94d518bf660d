// A floor sign that sells one level of an upgrade per visit: with the stick released on it, the whole price is
// taken at once if the balance covers it, the sign's fill runs up and the level rises; the next price is half as
// much again, in whole amounts. On an area tagged "UpgradeSpeed" each level above the first adds 1 to the
// player's walking speed. Level and price are saved per area (by the object's name) the moment they are paid.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace gemshaft {

class IdleCharacterCollision;
class JoystickControl;

class UpgradeArea final : public Component {
 public:
  // Level data: the first price and the starting level; both are then the saved ones. A first price under 2 would
  // never rise (half of 1 in whole amounts is 0), and 0 would sell levels for nothing for ever.
  float needMoneyCount = 100;
  int level = 1;
  static void Fields(auto& f) {
    FIELD(needMoneyCount, AtLeast(2));
    FIELD(level, AtLeast(1));
  }

  // Found when it starts: the sign's parts ("Canvas/Image", "Canvas/TextMP") and the player's components.
  Ref<Image> fillImage;
  Ref<Text> textMP;
  Ref<JoystickControl> jControl;
  Ref<IdleCharacterCollision> characterCollision;
  bool isOpenProcess = false;  // a purchase is filling, or the refusal is showing
  static void StateFields(auto& f) {
    FIELD(needMoneyCount);
    FIELD(level);
    FIELD(isOpenProcess);
  }

  // One purchase attempt; the player's hub makes one per visit.
  void SetMoneyToUpgradeArea();

 protected:
  void Start() override;

 private:
  Routine Fill();
  void CloseNotEnough();
  void RefreshText();
  bool IsSpeedArea() const;
  void AddSpeed(int levels);
};

}  // namespace gemshaft
