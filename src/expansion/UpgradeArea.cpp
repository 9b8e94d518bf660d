/*
 * Sells upgrade levels from a floor sign, one attempt at a time. Start restores the saved price
 * and level and applies the speed they are worth. An attempt then raises isOpenProcess and takes
 * one of two ways, refusal or payment, and the flag falls again in CloseNotEnough or at the end of
 * Fill.
 */
#include "expansion/UpgradeArea.h"

#include <cmath>

#include "economy/MoneyManager.h"
#include "expansion/Purchase.h"
#include "expansion/SignFill.h"
#include "frame/GameComponents.h"
#include "frame/Key.h"
#include "frame/Tags.h"
#include "platform/prefs/PrefStore.h"
#include "player/IdleCharacterCollision.h"
#include "player/JoystickControl.h"

namespace gemshaft {

namespace {
constexpr float kRefusalTime = 1.0f;  // how long "NotEnough" shows; attempts meanwhile are ignored
}  // namespace

void UpgradeArea::Start() {
  if (GameComponents* registry = GameComponents::Instance()) {
    characterCollision = registry->idleCharacterCollision;
    jControl = registry->jControl;
  }
  PrefStore& prefs = runtime().prefs();
  // The level data's price serves as the default, so it counts until a first purchase has saved
  // another.
  needMoneyCount = prefs.GetFloat(Key::NeedMoneyCount(gameObject().name()), needMoneyCount);
  level = prefs.GetInt(Key::LevelOf(gameObject().name()), level);
  // Level 1 is the state without a bonus: a saved level of 4 adds 3 to the walking speed.
  AddSpeed(level - 1);
  fillImage = FindSignPart<Image>(transform(), "Canvas/Image");
  textMP = FindSignPart<Text>(transform(), "Canvas/TextMP");
  RefreshText();
}

bool UpgradeArea::IsSpeedArea() const {
  return gameObject().tag() == Tags::UpgradeSpeed;
}

void UpgradeArea::AddSpeed(int levels) {
  if (IsSpeedArea() && jControl) jControl->movSpeed += static_cast<float>(levels);
}

void UpgradeArea::RefreshText() {
  if (textMP) textMP->SetText(std::to_string(static_cast<int>(needMoneyCount)) + "$");
}

void UpgradeArea::SetMoneyToUpgradeArea() {
  if (isOpenProcess) return;
  isOpenProcess = true;
  MoneyManager* money = MoneyManager::Instance();
  // A balance equal to the price is enough.
  if (money == nullptr || money->money < needMoneyCount) {
    RefuseOneShotPurchase(transform());
    Invoke(&UpgradeArea::CloseNotEnough, kRefusalTime);
    return;
  }
  PayOneShotPurchase(*money, needMoneyCount, characterCollision.get());
  // The level is saved with the payment, not when the fill ends: a game closed during the fill keeps both.
  needMoneyCount += std::floor(needMoneyCount * 0.5f);
  // With a first price of 100 the following prices are 150, 225 and 337, as half of 225 is rounded
  // down to 112.
  level += 1;
  runtime().prefs().SetFloat(Key::NeedMoneyCount(gameObject().name()), needMoneyCount);
  runtime().prefs().SetInt(Key::LevelOf(gameObject().name()), level);
  StartCoroutine(Fill());
}

Routine UpgradeArea::Fill() {
  co_await FillSignImage(runtime(), fillImage);
  if (fillImage) fillImage->fillAmount = 0;
  RefreshText();
  // Only the level just bought is added, because Start has already applied the earlier ones.
  AddSpeed(1);
  isOpenProcess = false;
}

void UpgradeArea::CloseNotEnough() {
  ShowNotEnough(transform(), false);
  isOpenProcess = false;
}

}  // namespace gemshaft
