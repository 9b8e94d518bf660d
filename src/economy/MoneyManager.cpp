#include "economy/MoneyManager.h"

#include "economy/CurrencyBaseManager.h"
#include "frame/Key.h"
#include "frame/UIManager.h"
#include "frame/Vibrations.h"
#include "platform/math/Random.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"

namespace gemshaft {

namespace {
constexpr float kFastFlight = 25 * Time::kFixedDeltaTime;
constexpr float kSlowFlight = 35 * Time::kFixedDeltaTime;
constexpr std::string_view kPrefix = "$";
}  // namespace

std::string MoneyManager::PrettyCurrency(float cash, std::string_view prefix) {
  return CurrencyBaseManager::PrettyCurrency(cash, prefix);
}

void MoneyManager::Awake() {
  if (!RegisterInstance()) return;  // a duplicate, on its way out
  InitializeMoney();
  UIManager::OnSuccess().AddListener(GameStatus::Of<&MoneyManager::SaveMoney>(*this));
}

void MoneyManager::InitializeMoney() {
  PrefStore& prefs = runtime().prefs();
  if (prefs.HasKey(Key::Money)) {
    money = prefs.GetFloat(Key::Money);
    if (moneyText) moneyText->SetText(PrettyCurrency(money, kPrefix));
  } else {
    prefs.SetFloat(Key::Money, 0);
    money = 0;
  }
}

void MoneyManager::IncreaseMoneyAndWrite(float addingMoney) {
  money += addingMoney;
  if (moneyText) moneyText->SetText(PrettyCurrency(money, kPrefix));
  SaveMoney();
}

void MoneyManager::SaveMoney() {
  runtime().prefs().SetFloat(Key::Money, money);
}

void MoneyManager::CreateMoney(int count, bool saveMoneyImmediately, Vector3 position, bool isUI, bool /*isRandom*/,
                               int moneyValue) {
  if (isUI) {
    Random& random = runtime().random();
    for (int i = 0; i < count; ++i) {
      Vector3 offset(static_cast<float>(random.Range(-100, 100)), static_cast<float>(random.Range(-100, 100)),
                     static_cast<float>(random.Range(-100, 100)));
      StartCoroutine(CreateMoneyInUI(0.1f, position + offset, saveMoneyImmediately, true, 0));
    }
    return;
  }
  // The coins are drawn on the overlay canvas, whose positions are screen pixels.
  Camera* camera = Camera::main(runtime());
  Vector3 screen = camera != nullptr ? camera->WorldToScreenPoint(position) : position;
  for (int i = 0; i < count; ++i)
    StartCoroutine(CreateMoneyInUI(0.25f, screen, saveMoneyImmediately, false, moneyValue));
}

Routine MoneyManager::CreateMoneyInUI(float time, Vector3 position, bool saveMoney, bool lowSpeed, int moneyValue) {
  co_await WaitForSeconds{time};
  Ref<GameObject> icon;
  while (!icon && !moneyList.empty()) {
    icon = moneyList.front();
    moneyList.erase(moneyList.begin());
  }
  if (!icon) {
    IncreaseMoneyAndWrite(moneyObjectValue);
    co_return;
  }
  icon->transform().SetPosition(position);
  icon->SetActive(true);
  Vector3 target = moneyTargetInUI ? moneyTargetInUI->transform().position() : position;
  Tween flight = runtime().tweens().Move(icon->transform(), target, lowSpeed ? kSlowFlight : kFastFlight);
  if (lowSpeed) flight.SetEase(Ease::Linear);
  flight.OnComplete([self = Ref<MoneyManager>(this), icon, saveMoney, lowSpeed, moneyValue] {
    if (!self) return;  // the counter went away with its scene; the coin is lost with it
    // Saved before the credit below, as the game always did; the credit saves again right after.
    if (saveMoney) self->SaveMoney();
    icon->SetActive(false);
    self->moneyList.push_back(icon);
    if (lowSpeed) {
      self->IncreaseMoneyAndWrite(self->moneyObjectValue);
      return;
    }
    self->IncreaseMoneyAndWrite(moneyValue != 0 ? static_cast<float>(moneyValue) : self->moneyObjectValue);
    Vibrations::Light();
  });
}

}  // namespace gemshaft
