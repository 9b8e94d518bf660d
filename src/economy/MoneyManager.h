// The money balance: every purchase reads `money` and spends through IncreaseMoneyAndWrite with a negative amount
// (nothing here refuses a spend); payments arrive as coins that fly to the counter and are credited on landing.
// It is a currency like the gems, saved under "Money" with a "$" before the amount and a light tap per landed
// coin; the counting, the text and the flights are the currency base's. One per running game.
#pragma once

#include <string>
#include <string_view>

#include "economy/CurrencyBaseManager.h"
#include "frame/Singleton.h"

namespace gemshaft {

class MoneyManager final : public Singleton<MoneyManager, CurrencyBaseManager> {
 public:
  MoneyManager();

  // Level data. The level writes the base's icons, counter, text and coin value under their money names.
  std::string moneyFormat = "F0";  // how the upgrade panel prints prices
  static void Fields(auto& f) {
    f("moneyList", &CurrencyBaseManager::currencyList);              // the coin icons, laid out inactive on the canvas
    f("moneyTargetInUI", &CurrencyBaseManager::currencyTargetInUI);  // the counter the coins fly to
    f("moneyText", &CurrencyBaseManager::currencyText);
    f("moneyObjectValue", &CurrencyBaseManager::currencyObjectValue, kNonNegative);  // what one coin credits
    FIELD(moneyFormat);
  }

  // The names every buyer and payer reads: the balance and the value of one coin, which are the base's.
  float& money = currencyAmount;
  float& moneyObjectValue = currencyObjectValue;

  using CurrencyBaseManager::PrettyCurrency;

  void InitializeMoney();
  // Starts `count` coin flights: from a canvas point (isUI: spread around it, slow, one coin's value each) or
  // from a world point's screen point (fast, `moneyValue` each unless 0). Coins credit as they land; with an
  // empty icon pool a coin credits as soon as its delay is over.
  void CreateMoney(int count, bool saveMoneyImmediately, Vector3 position, bool isUI, bool isRandom, int moneyValue) {
    CreateCurrency(count, saveMoneyImmediately, position, isUI, isRandom, moneyValue);
  }
  // Pays a reward's whole amount from a canvas point; see CreateCurrencyWorth.
  void CreateMoneyWorth(float amount, bool saveMoneyImmediately, Vector3 position) {
    CreateCurrencyWorth(amount, saveMoneyImmediately, position);
  }
  void IncreaseMoneyAndWrite(float addingMoney) { IncreaseCurrencyAndSave(addingMoney); }
  void SaveMoney() { SaveCurrency(); }
  void SaveCurrency() override;

 protected:
  void Awake() override;
  void IconLanded(bool fast) override;
};

}  // namespace gemshaft
