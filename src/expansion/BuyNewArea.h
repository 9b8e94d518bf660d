// A floor area bought in one go: an attempt takes the whole price at once if the balance covers it and runs the
// sign's fill up, then the area ("NewArea") replaces its sign ("Canvas"). Saved by the object's name the moment it
// is paid. The attempt is the tap of the area's buy button (`unlockButton`, level data), which shows while the
// player stands in the area's own volume, so a large purchase is a deliberate one rather than a walk-over.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace gemshaft {

class IdleCharacterCollision;

class BuyNewArea final : public Component {
 public:
  // Level data.
  float needMoneyCount = 100;  // the price
  Ref<Button> unlockButton;    // its click is a purchase attempt; hidden unless the player stands in the area
  static void Fields(auto& f) {
    FIELD(needMoneyCount, kNonNegative);
    FIELD(unlockButton);
  }

  // Found when it starts.
  Ref<Image> fillImage;  // "Canvas/Image"
  Ref<Text> textMP;      // "Canvas/TextMP"
  Ref<IdleCharacterCollision> characterCollision;
  bool isOpenProcess = false;
  int isBought = 0;
  static void StateFields(auto& f) {
    FIELD(isOpenProcess);
    FIELD(isBought);
  }

  // One purchase attempt.
  void UnlockNewArea();

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 protected:
  void Start() override;

 private:
  Routine Fill();
  void Open();
  void CloseNotEnough();
  bool IsPlayer(const Collider& other) const;
  void ShowButton(bool shown);
};

}  // namespace gemshaft
