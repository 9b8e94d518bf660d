/*
 * Finds the bill and the spawn point by name, then a coroutine spawns timed copies under the
 * effect; with either child missing it spawns nothing.
 */
#include "economy/MoneyInstantiateSystem.h"

namespace gemshaft {

namespace {
constexpr int kBills = 8;
constexpr float kInterval = 0.05f;
constexpr float kBillLife = 0.65f;
}  // namespace

void MoneyInstantiateSystem::Start() {
  if (Transform* bill = transform().Find("PathMoney")) pathMoney = bill->gameObject();
  if (Transform* point = transform().Find("PathInstantiatePoint")) moneySpawnPoint = point->gameObject();
  StartCoroutine(SpawnBills());
}

Routine MoneyInstantiateSystem::SpawnBills() {
  for (int i = 0; i < kBills; ++i) {
    if (pathMoney && moneySpawnPoint) {
      Transform& point = moneySpawnPoint->transform();
      GameObject& bill = runtime().Instantiate(*pathMoney, point.position(), point.rotation(), &transform());
      bill.SetActive(true);
      // Copies overlap: the eighth starts about 0.35 s in and is gone about 1 s in.
      runtime().Destroy(bill, kBillLife);
    }
    co_await WaitForSeconds{kInterval};
  }
}

}  // namespace gemshaft
