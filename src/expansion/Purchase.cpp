/*
 * Plays out both outcomes of a one-shot purchase attempt. Nothing here compares price with
 * balance, so the caller does that before choosing which function to call.
 */
#include "expansion/Purchase.h"

#include "economy/MoneyManager.h"
#include "feedback/SoundManager.h"
#include "feedback/Sounds.h"
#include "frame/Vibrations.h"
#include "player/IdleCharacterCollision.h"

namespace gemshaft {

void PayOneShotPurchase(MoneyManager& money, float price, IdleCharacterCollision* player) {
  // Without a sound manager or its sound list the payment still goes through, silently.
  if (SoundManager* sound = SoundManager::Instance(); sound != nullptr && sound->Sounds() != nullptr)
    sound->PlayEffect(sound->Sounds()->buying);
  Vibrations::Buy();
  money.IncreaseMoneyAndWrite(-price);
  if (player != nullptr) player->InstantiateMoney();
}

void RefuseOneShotPurchase(Transform& sign) {
  Vibrations::Failure();
  ShowNotEnough(sign, true);
}

void ShowNotEnough(Transform& sign, bool shown) {
  if (Transform* warning = sign.Find("Canvas/NotEnough")) warning->gameObject().SetActive(shown);
}

}  // namespace gemshaft
