/*
 * Places the truck and its money pile by how far the game has come. Awake remembers the laid-out
 * places and, until the diamond sale step is finished, moves both to the early ones;
 * SetOwnPosition later undoes that.
 */
#include "customers/SellingTruckPositionCheck.h"

#include "frame/Key.h"
#include "platform/prefs/PrefStore.h"

namespace gemshaft {

void SellingTruckPositionCheck::Awake() {
  // Both places must be read before TruckShouldCloseTheMine moves anything, or SetOwnPosition
  // would have nowhere to return to.
  truckPositionZero = transform().position();
  if (money) moneyPositionZero = money->transform().position();
  if (runtime().prefs().GetInt(Key::SellDiamondTutorialFinished) != 0) {
    TruckIsOnItsOwnPosition();
  } else {
    TruckShouldCloseTheMine();
  }
}

void SellingTruckPositionCheck::TruckIsOnItsOwnPosition() {
  if (road) runtime().Destroy(*road);
}

void SellingTruckPositionCheck::TruckShouldCloseTheMine() {
  if (truckPosition) transform().SetPosition(truckPosition->transform().position());
  if (money && moneyPosition) money->transform().SetPosition(moneyPosition->transform().position());
  for (const Ref<GameObject>& object : otherObjects)
    if (object) object->SetActive(false);
}

void SellingTruckPositionCheck::SetOwnPosition() {
  transform().SetPosition(truckPositionZero);
  if (money) money->transform().SetPosition(moneyPositionZero);
  // The road may already be gone, hence the test.
  if (road) runtime().Destroy(*road);
  for (const Ref<GameObject>& object : otherObjects)
    if (object) object->SetActive(true);
}

}  // namespace gemshaft
