// The steps the two one-shot signs (a floor area bought at once, an upgrade area) share: the payment with its
// sound, haptic and bills effect, the refusal with its "NotEnough" sign, and finding the parts of the sign under
// the sign object's child "Canvas".
#pragma once

#include <string_view>

#include "platform/core/GameObject.h"

namespace gemshaft {

class IdleCharacterCollision;
class MoneyManager;

// Spends `price` with the buying sound, the Buy haptic and the bills effect at the player (when there is one).
void PayOneShotPurchase(MoneyManager& money, float price, IdleCharacterCollision* player);
// The Failure haptic and the sign's "NotEnough" shown; the caller hides it again after its pause.
void RefuseOneShotPurchase(Transform& sign);
void ShowNotEnough(Transform& sign, bool shown);

template <class T>
T* FindSignPart(Transform& sign, std::string_view path) {
  Transform* part = sign.Find(path);
  return part != nullptr ? part->gameObject().GetComponent<T>() : nullptr;
}

}  // namespace gemshaft
