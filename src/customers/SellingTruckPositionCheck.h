// Where the truck stands: early in the game it and its money pile wait by the mine, so the first mine objects
// are sold a few steps from the stair; once diamonds are sold they move to their own places by the workshop, the
// road to the early place goes and the objects of the own place appear.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"

namespace gemshaft {

class SellingTruckPositionCheck final : public Component {
 public:
  // Level data.
  Ref<GameObject> road;                          // removed once the truck is at its own place
  Ref<GameObject> truckPosition, moneyPosition;  // the early places
  std::vector<Ref<GameObject>> otherObjects;     // shown only while the truck is at its own place
  Ref<GameObject> money;                         // the truck's money pile
  static void Fields(auto& f) {
    FIELD(road);
    FIELD(truckPosition);
    FIELD(moneyPosition);
    FIELD(otherObjects);
    FIELD(money);
  }

  // The own places, as laid out.
  Vector3 truckPositionZero{0.0f};
  Vector3 moneyPositionZero{0.0f};

  void SetOwnPosition();

 protected:
  void Awake() override;

 private:
  void TruckIsOnItsOwnPosition();
  void TruckShouldCloseTheMine();
};

}  // namespace gemshaft
