/*
 * Sells an area for its full price at a tap of a button that the trigger volume shows and hides.
 * Start reads the saved flag and either opens the area at once or prepares the sign and the
 * button. An attempt ends in a timed refusal or in payment, fill and Open; isOpenProcess locks out
 * further attempts until either has finished.
 */
#include "expansion/BuyNewArea.h"

#include <string>

#include "economy/MoneyManager.h"
#include "expansion/Purchase.h"
#include "expansion/SignFill.h"
#include "frame/GameComponents.h"
#include "frame/Key.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PrefStore.h"
#include "player/IdleCharacterCollision.h"

namespace gemshaft {

namespace {
constexpr float kRefusalTime = 1.0f;
}  // namespace

void BuyNewArea::Start() {
  if (GameComponents* registry = GameComponents::Instance()) characterCollision = registry->idleCharacterCollision;
  isBought = runtime().prefs().GetInt(Key::IsBought(gameObject().name()));
  ShowButton(false);
  if (isBought == 1) {
    // An area already bought returns here, so its sign is not filled in and its button gets no
    // listener.
    Open();
    return;
  }
  fillImage = FindSignPart<Image>(transform(), "Canvas/Image");
  textMP = FindSignPart<Text>(transform(), "Canvas/TextMP");
  if (textMP) textMP->SetText(std::to_string(static_cast<int>(needMoneyCount)) + "$");
  if (unlockButton)
    unlockButton->onClick.AddListener([self = Ref<BuyNewArea>(this)] {
      if (self) self->UnlockNewArea();
    });
}

void BuyNewArea::Open() {
  if (auto* volume = GetComponent<Collider>()) volume->SetEnabled(false);
  if (Transform* sign = transform().Find("Canvas")) sign->gameObject().SetActive(false);
  if (Transform* area = transform().Find("NewArea")) area->gameObject().SetActive(true);
  ShowButton(false);
}

void BuyNewArea::UnlockNewArea() {
  if (isOpenProcess || isBought == 1) return;
  isOpenProcess = true;
  MoneyManager* money = MoneyManager::Instance();
  // A balance equal to the price is enough: at a price of 100, 100 buys and 99 is refused.
  if (money == nullptr || money->money < needMoneyCount) {
    RefuseOneShotPurchase(transform());
    // The lock stays on while the refusal shows; CloseNotEnough releases it after this delay.
    Invoke(&BuyNewArea::CloseNotEnough, kRefusalTime);
    return;
  }
  PayOneShotPurchase(*money, needMoneyCount, characterCollision.get());
  // Saved with the payment, not when the fill ends: a game closed during the fill keeps the area.
  isBought = 1;
  runtime().prefs().SetInt(Key::IsBought(gameObject().name()), 1);
  ShowButton(false);
  StartCoroutine(Fill());
}

Routine BuyNewArea::Fill() {
  // The sign must stay visible until its fill has run, so Open, which hides it, waits for the end.
  co_await FillSignImage(runtime(), fillImage);
  Open();
  isOpenProcess = false;
}

void BuyNewArea::CloseNotEnough() {
  ShowNotEnough(transform(), false);
  isOpenProcess = false;
}

// Compares object identity, so other colliders entering the volume don't bring up the button.
bool BuyNewArea::IsPlayer(const Collider& other) const {
  GameComponents* registry = GameComponents::Instance();
  return registry != nullptr && registry->player && &other.gameObject() == registry->player.get();
}

void BuyNewArea::ShowButton(bool shown) {
  if (unlockButton) unlockButton->gameObject().SetActive(shown);
}

void BuyNewArea::OnTriggerEnter(Collider& other) {
  // The flag is set before the fill starts, so walking back in during the fill keeps the button
  // hidden.
  if (isBought != 1 && IsPlayer(other)) ShowButton(true);
}

void BuyNewArea::OnTriggerExit(Collider& other) {
  if (IsPlayer(other)) ShowButton(false);
}

}  // namespace gemshaft
