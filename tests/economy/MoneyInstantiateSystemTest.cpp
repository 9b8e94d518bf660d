// The bills effect of a payment: eight bills, a twentieth of a second apart, each copied from the effect's own
// "PathMoney" at its "PathInstantiatePoint" and gone 0.65 s later.
#include <gtest/gtest.h>

#include <vector>

#include "economy/MoneyInstantiateSystem.h"

namespace gemshaft {
namespace {

TEST(MoneyInstantiateSystemTest, ThrowsEightBillsATwentiethOfASecondApartEachGoneAfterItsFlight) {
  Runtime runtime;
  runtime.MakeCurrent();
  GameObject& effect = runtime.CreateGameObject("BillsEffect");
  effect.SetActive(false);
  effect.AddComponent<MoneyInstantiateSystem>();
  GameObject& point = runtime.CreateGameObject("PathInstantiatePoint", &effect.transform());
  point.transform().SetLocalPosition(Vector3(0, 1, 0));
  GameObject& bill = runtime.CreateGameObject("PathMoney", &effect.transform());
  bill.SetActive(false);
  effect.SetActive(true);

  // Bills in the air: the effect's active children other than its two parts.
  auto flying = [&] {
    int n = 0;
    for (Transform* child : effect.transform().children())
      n += child->gameObject().activeSelf() && child->gameObject().name() != "PathInstantiatePoint" ? 1 : 0;
    return n;
  };
  std::vector<int> seen;  // bills in the air after each twentieth of a second
  for (int step = 0; step < 22; ++step) {
    for (int frame = 0; frame < 3; ++frame) runtime.Tick(1.0 / 60);
    seen.push_back(flying());
  }
  // The first leaves at once and one more every step until eight are out; each is gone 0.65 s after it left.
  const std::vector<int> expected = {1, 2, 3, 4, 5, 6, 7, 8, 8, 8, 8, 8, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0};
  EXPECT_EQ(seen, expected);
  EXPECT_FALSE(bill.activeSelf()) << "the template itself never flies";
}

}  // namespace
}  // namespace gemshaft
