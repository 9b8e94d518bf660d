// A purchasable thing of the workshop (a machine, a floor area, a worker place), first shown as a price sign on
// the floor beside its placeholder. Standing on the sign with the stick released drains twentieths of the price
// into it at most every 0.025 s; what has been paid is saved at every step, so a half-paid sign stays half paid.
// When the price is reached the placeholder gives way to the thing and what it unlocks comes into play.
#pragma once

#include <string>
#include <vector>

#include "frame/OnboardingPoint.h"
#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/level/Fields.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace gemshaft {

class Buyable;

class BuyNewThing final : public Component {
 public:
  // Level data.
  float cost = 20;   // a whole amount of at least 20: the drain step is a twentieth of it in whole numbers
  Ref<Image> image;  // the sign's fill: paid ÷ cost
  Ref<Text> text;    // the remaining price
  Ref<GameObject> notEnoughWarning;  // shown while the player stands on the sign with no money
  Ref<GameObject> canvas;            // the sign; carries the "NewArea" volume the player stands in
  Ref<GameObject> oldArea;           // the placeholder
  Ref<GameObject> newArea;           // the thing; its first child may carry a Buyable
  std::string saveName;              // keeps the saved amounts of equally named things apart
  std::vector<Ref<GameObject>> objectsToOpenAfterBuy;
  std::vector<Ref<GameObject>> objectsToCloseAfterBuy;
  std::vector<Ref<GameObject>> objectsToOpenInOrderAfterBuy;  // shown one after another
  Ref<OnboardingPoint> onboardingPoint;                       // advanced when bought during play
  static void Fields(auto& f) {
    FIELD(cost, kNonNegative);
    FIELD(image);
    FIELD(text);
    FIELD(notEnoughWarning);
    FIELD(canvas);
    FIELD(oldArea);
    FIELD(newArea);
    FIELD(saveName);
    FIELD(objectsToOpenAfterBuy);
    FIELD(objectsToCloseAfterBuy);
    FIELD(objectsToOpenInOrderAfterBuy);
    FIELD(onboardingPoint);
  }
  static void Check(const BuyNewThing& thing, LevelChecks& problems);

  // Run-time state.
  float openedPart = 0;  // paid so far; saved
  float time = 0;        // game time of the last drain step
  static void StateFields(auto& f) {
    FIELD(openedPart);
    FIELD(time);
  }

  float Cost() const { return cost; }
  float OpenedPart() const { return openedPart; }
  bool IsBought() const { return cost <= openedPart; }

  // One drain step; the player's hub calls it every frame the player stands on the sign with the stick released.
  void OpeningProcess();
  void CloseNotEnoughWarning();
  // The not-bought look of everything the purchase switches.
  void InitializeOtherObjectsAffectedByThisArea();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void OpenArea();
  void ApplyAffectedObjects(bool newBought);
  Routine OpenInOrder(float delay);
  void RefreshSign();
  void Bought();
  Buyable* FindBuyable() const;

  std::string saveKey_;  // the amount paid in, under this thing's key: built once, since paying writes it often
};

}  // namespace gemshaft
