// The money balance: every purchase reads `money` and spends through IncreaseMoneyAndWrite with a negative amount
// (nothing here refuses a spend); payments arrive as coins that fly to the counter and are credited on landing.
// One per running game; the balance is saved under "Money" at every change.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "frame/Singleton.h"
#include "platform/ui/Text.h"

namespace gemshaft {

class MoneyManager final : public Singleton<MoneyManager> {
 public:
  static constexpr std::array<std::string_view, 4> suffixes = {"", "K", "M", "G"};

  // Level data.
  std::vector<Ref<GameObject>> moneyList;  // the coin icons, laid out inactive on the canvas
  Ref<GameObject> moneyTargetInUI;         // the counter the coins fly to
  Ref<Text> moneyText;
  float moneyObjectValue = 20;     // what one coin credits
  std::string moneyFormat = "F0";  // how the upgrade panel prints prices
  static void Fields(auto& f) {
    FIELD(moneyList);
    FIELD(moneyTargetInUI);
    FIELD(moneyText);
    FIELD(moneyObjectValue, kNonNegative);
    FIELD(moneyFormat);
  }

  // Run-time state: the balance, read directly by every buyer.
  float money = 0;

  // "$" amounts as the counter shows them; the same rule as the gem counter's.
  static std::string PrettyCurrency(float cash, std::string_view prefix);

  void InitializeMoney();
  // Starts `count` coin flights: from a canvas point (isUI: spread around it, slow, one coin's value each) or
  // from a world point's screen point (fast, `moneyValue` each unless 0). Coins credit as they land; with an
  // empty icon pool a coin credits as soon as its delay is over.
  void CreateMoney(int count, bool saveMoneyImmediately, Vector3 position, bool isUI, bool isRandom, int moneyValue);
  Routine CreateMoneyInUI(float time, Vector3 position, bool saveMoney, bool lowSpeed, int moneyValue);
  void IncreaseMoneyAndWrite(float addingMoney);
  void SaveMoney();

 protected:
  void Awake() override;
};

}  // namespace gemshaft
