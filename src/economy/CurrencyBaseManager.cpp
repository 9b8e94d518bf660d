#include "economy/CurrencyBaseManager.h"

#include <cmath>

#include "platform/math/Random.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/Camera.h"
#include "platform/text/Format.h"
#include "platform/tween/Tweens.h"

namespace gemshaft {

namespace {
// Flights last a whole number of physics steps, so they keep pace with the rest of the game's motion.
constexpr float kFastFlight = 25 * Time::kFixedDeltaTime;
constexpr float kSlowFlight = 35 * Time::kFixedDeltaTime;
constexpr float kCanvasDelay = 0.1f;  // before the icons of a reward leave its panel
}  // namespace

std::string CurrencyBaseManager::PrettyCurrency(float cash, std::string_view prefix) {
  int group = 0;
  if (cash > 0) group = static_cast<int>(std::log10(static_cast<double>(cash)) / 3.0);
  // A positive crumb under 0.001 falls below the first group and reads as a bare "0". Past the largest suffix the
  // amount stays in "G" (1000.00G and up): a real balance must never show as "0".
  if (group < 0) return "0";
  group = std::min(group, static_cast<int>(suffixes.size()) - 1);
  // Scaled and rounded once, in double precision: cutting the scaled amount to a float first would round twice
  // (12,344,999 would read 12.35M).
  const double scaled = static_cast<double>(cash) / std::pow(10.0, 3 * group);
  std::string out(prefix);
  out += text::FixedDouble(scaled, cash < 1000 ? 0 : 2);
  out += suffixes[static_cast<size_t>(group)];
  return out;
}

void CurrencyBaseManager::InitializeCurrency(std::string_view key) {
  key_ = key;
  PrefStore& prefs = runtime().prefs();
  if (prefs.HasKey(key_)) {
    currencyAmount = prefs.GetFloat(key_);
    RefreshText();
  } else {
    prefs.SetFloat(key_, 0);
    currencyAmount = 0;
  }
}

void CurrencyBaseManager::RefreshText() {
  if (currencyText) currencyText->SetText(PrettyCurrency(currencyAmount, prefix));
}

void CurrencyBaseManager::IncreaseCurrencyAndSave(float adding) {
  currencyAmount += adding;
  RefreshText();
  SaveCurrency();
}

void CurrencyBaseManager::CreateCurrency(int count, bool saveImmediately, Vector3 position, bool isUI,
                                         bool /*isRandom*/, int value) {
  if (isUI) {
    for (int i = 0; i < count; ++i)
      StartCoroutine(CreateCurrencyInUI(kCanvasDelay, Spread(position), saveImmediately, true, 0));
    return;
  }
  Camera* camera = Camera::main(runtime());
  Vector3 screen = camera != nullptr ? camera->WorldToScreenPoint(position) : position;
  for (int i = 0; i < count; ++i) StartCoroutine(CreateCurrencyInUI(0.25f, screen, saveImmediately, false, value));
}

Vector3 CurrencyBaseManager::Spread(Vector3 position) {
  Random& random = runtime().random();
  return position + Vector3(static_cast<float>(random.Range(-100, 100)), static_cast<float>(random.Range(-100, 100)),
                            static_cast<float>(random.Range(-100, 100)));
}

void CurrencyBaseManager::CreateCurrencyWorth(float amount, bool saveImmediately, Vector3 position) {
  if (amount <= 0) return;
  if (currencyObjectValue <= 0) {  // icons worth nothing could never add up to it
    IncreaseCurrencyAndSave(amount);
    return;
  }
  const int whole = static_cast<int>(amount / currencyObjectValue);
  CreateCurrency(whole, saveImmediately, position, true, false, 0);
  // 250 in icons of 20 is twelve icons and one of 10; 10 alone is one icon of 10.
  const int rest = static_cast<int>(amount - static_cast<float>(whole) * currencyObjectValue);
  if (rest > 0) StartCoroutine(CreateCurrencyInUI(kCanvasDelay, Spread(position), saveImmediately, true, rest));
}

Routine CurrencyBaseManager::CreateCurrencyInUI(float time, Vector3 position, bool saveCurrency, bool lowSpeed,
                                                int value) {
  co_await WaitForSeconds{time};
  Ref<GameObject> icon;
  while (!icon && !currencyList.empty()) {
    icon = currencyList.front();
    currencyList.erase(currencyList.begin());
  }
  const float worth = value != 0 ? static_cast<float>(value) : currencyObjectValue;
  if (!icon) {
    IncreaseCurrencyAndSave(worth);
    co_return;
  }
  icon->transform().SetPosition(position);
  icon->SetActive(true);
  Vector3 target = currencyTargetInUI ? currencyTargetInUI->transform().position() : position;
  Tween flight = runtime().tweens().Move(icon->transform(), target, lowSpeed ? kSlowFlight : kFastFlight);
  if (lowSpeed) flight.SetEase(Ease::Linear);
  flight.OnComplete([self = Ref<CurrencyBaseManager>(this), icon, saveCurrency, lowSpeed, worth] {
    if (!self) return;  // the counter went away with its scene; the coin is lost with it
    if (saveCurrency) self->SaveCurrency();
    icon->SetActive(false);
    self->currencyList.push_back(icon);
    self->IncreaseCurrencyAndSave(worth);
    self->IconLanded(!lowSpeed);
  });
}

}  // namespace gemshaft
