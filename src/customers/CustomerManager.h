// The logic every customer shares: its companions, its place in the line, the counter it buys from and how many
// products it still wants.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"

namespace gemshaft {

class CustomerAnimation;
class CustomerMovement;
class CustomerUI;
class Line;
class Reception;

class CustomerManager : public Component {
 public:
  COMPONENT_BASE(CustomerManager, Component);
  // Found on creation.
  Ref<CustomerAnimation> animation;
  Ref<CustomerMovement> movement;
  Ref<CustomerUI> ui;

  // Run-time state.
  Vector3 targetPosition{0.0f};  // the place in the line, written by the line
  Ref<GameObject> leavingPoint;  // set when the customer starts to leave
  Ref<Line> receptionLine;       // the line the customer stands in
  Ref<Reception> reception;      // the counter it buys from
  int orderCount = 0;            // products still wanted; 0 before the order and after it is complete
  static void StateFields(auto& f) {
    FIELD(targetPosition);
    FIELD(orderCount);
  }

  Vector3 TargetPositionToGo() const { return targetPosition; }
  void TargetPositionToGo(Vector3 position) { targetPosition = position; }

  // One product taken: the bubble counts down, and closes at 0.
  void OneItemStacked();

 protected:
  void Awake() override;
};

}  // namespace gemshaft
