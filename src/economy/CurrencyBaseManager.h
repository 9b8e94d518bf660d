// A balance with its counter on the game canvas: kept as a float, shown as a short text ("$1.50K"), saved in the
// preference store, and credited icon by icon as the fly-to-counter icons arrive. The gem and the money balances
// are two of these.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Text.h"

namespace gemshaft {

class CurrencyBaseManager : public Component {
 public:
  COMPONENT_BASE(CurrencyBaseManager, Component);
  static constexpr std::array<std::string_view, 4> suffixes = {"", "K", "M", "G"};

  // Level data.
  std::vector<Ref<GameObject>> currencyList;  // the icons that fly, laid out inactive on the canvas
  Ref<GameObject> currencyTargetInUI;         // where they fly to: the counter
  Ref<Text> currencyText;
  static void Fields(auto& f) {
    FIELD(currencyList);
    FIELD(currencyTargetInUI);
    FIELD(currencyText);
  }

  // Run-time state.
  std::string prefix;
  float currencyAmount = 0;
  float currencyObjectValue = 0;

  // The counter text of an amount: whole units under 1000, else two decimals and the group's suffix. The group is
  // chosen before rounding, so 999999 reads "1000.00K".
  static std::string PrettyCurrency(float cash, std::string_view prefix);

  // Starts `count` icon flights toward the counter; the balance grows as each one lands. A canvas `position`
  // (isUI) spreads the icons around it and flies them slowly; a world position flies them from its screen point.
  virtual void CreateCurrency(int count, bool saveImmediately, Vector3 position, bool isUI, bool isRandom, int value);
  // Pays a whole `amount` from a canvas point, as a reward panel does: icons of one icon's value each, and one more
  // icon carrying what is left over, so that the amount the panel showed is the amount credited.
  void CreateCurrencyWorth(float amount, bool saveImmediately, Vector3 position);
  // Adds (or, negative, spends) without any check, refreshes the counter and saves.
  virtual void IncreaseCurrencyAndSave(float adding);
  virtual void SaveCurrency() {}

  // Reads the balance under `key`, or stores 0 there on a first start (the counter then keeps its laid-out text).
  void InitializeCurrency(std::string_view key);
  // One icon's flight; it credits `value` when that is not 0, else one icon's value.
  Routine CreateCurrencyInUI(float time, Vector3 position, bool saveCurrency, bool lowSpeed, int value);
  void RefreshText();

 protected:
  // An icon has landed and been credited; `fast` for a flight from a point of the world.
  virtual void IconLanded(bool /*fast*/) {}

 private:
  // Where a canvas icon starts: spread around the paying point, so a handful of icons reads as a handful.
  Vector3 Spread(Vector3 position);

  std::string key_;
};

}  // namespace gemshaft
