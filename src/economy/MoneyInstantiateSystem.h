// The short burst of bills that leaves the player when a payment into an area or an upgrade goes through: the
// effect copies its one animated bill a few times in a row, each copy living well under a second.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"

namespace gemshaft {

class MoneyInstantiateSystem final : public Component {
 public:
  // Found by name when the effect starts.
  Ref<GameObject> pathMoney;        // child "PathMoney": one animated bill
  Ref<GameObject> moneySpawnPoint;  // child "PathInstantiatePoint"

 protected:
  void Start() override;

 private:
  Routine SpawnBills();
};

}  // namespace gemshaft
