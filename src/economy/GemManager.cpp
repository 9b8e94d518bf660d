#include "economy/GemManager.h"

#include <mutex>

#include "frame/Key.h"
#include "frame/UIManager.h"

namespace gemshaft {

namespace {
std::mutex registration;
}  // namespace

GemManager* GemManager::Instance() {
  Runtime* runtime = Runtime::Current();
  return runtime != nullptr ? runtime->Single<GemManager>() : nullptr;
}

void GemManager::Awake() {
  {
    std::lock_guard<std::mutex> hold(registration);
    GemManager* registered = runtime().Single<GemManager>();
    if (registered != nullptr && registered != this) {
      runtime().Destroy(gameObject());
      return;
    }
    runtime().SetSingle<GemManager>(this);
  }
  InitializeCurrency(Key::Gem);
  prefix.clear();
  currencyObjectValue = 1;
  UIManager::OnSuccess().AddListener(GameStatus::Of<&GemManager::SaveCurrency>(*this));
}

void GemManager::SaveCurrency() {
  runtime().prefs().SetFloat(Key::Gem, currencyAmount);
}

}  // namespace gemshaft
