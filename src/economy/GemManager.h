// The gem balance: only the daily reward hands gems out and nothing spends them. One per running game.
#pragma once

#include "economy/CurrencyBaseManager.h"
#include "frame/Singleton.h"

namespace gemshaft {

class GemManager final : public Singleton<GemManager, CurrencyBaseManager> {
 public:
  void SaveCurrency() override;

 protected:
  void Awake() override;
};

}  // namespace gemshaft
