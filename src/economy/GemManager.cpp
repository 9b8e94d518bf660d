/*
 * Loads the gem balance on waking and saves it after each credit and at UIManager's success event.
 */
#include "economy/GemManager.h"

#include "frame/Key.h"
#include "frame/UIManager.h"
#include "platform/prefs/PrefStore.h"

namespace gemshaft {

void GemManager::Awake() {
  if (!RegisterInstance()) return;  // a duplicate, on its way out
  InitializeCurrency(Key::Gem);
  prefix.clear();
  // One icon per gem: a reward of 5 flies five icons.
  currencyObjectValue = 1;
  UIManager::OnSuccess().AddListener(GameStatus::Of<&GemManager::SaveCurrency>(*this));
}

void GemManager::SaveCurrency() {
  runtime().prefs().SetFloat(Key::Gem, currencyAmount);
}

}  // namespace gemshaft
