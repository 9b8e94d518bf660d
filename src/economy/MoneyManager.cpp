/*
 * Loads and saves the money balance on top of the currency base, with a tap for fast coins.
 */
#include "economy/MoneyManager.h"

#include "frame/Key.h"
#include "frame/UIManager.h"
#include "frame/Vibrations.h"
#include "platform/prefs/PrefStore.h"

namespace gemshaft {

namespace {
constexpr float kCoinValue = 20;
constexpr std::string_view kPrefix = "$";
}  // namespace

// Set at construction, so a moneyObjectValue given by the level replaces it.
MoneyManager::MoneyManager() {
  currencyObjectValue = kCoinValue;
}

void MoneyManager::Awake() {
  if (!RegisterInstance()) return;  // a duplicate, on its way out
  InitializeMoney();
  UIManager::OnSuccess().AddListener(GameStatus::Of<&MoneyManager::SaveMoney>(*this));
}

void MoneyManager::InitializeMoney() {
  // The prefix goes first, because InitializeCurrency writes the counter text with it.
  prefix = kPrefix;
  InitializeCurrency(Key::Money);
}

void MoneyManager::SaveCurrency() {
  runtime().prefs().SetFloat(Key::Money, money);
}

void MoneyManager::IconLanded(bool fast) {
  if (fast) Vibrations::Light();
}

}  // namespace gemshaft
