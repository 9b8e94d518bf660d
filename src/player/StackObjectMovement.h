// The sway of a carried item: each stacked item follows its stack point at its own height, the higher ones
// lagging more, like a loose tower. Items keep this component between stackings; it is switched on while the item
// is in a stack and off when it leaves. The level gives the carried kinds one, switched off, so that not even an
// item's first stacking adds a component.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"

namespace gemshaft {

class StackObjectMovement final : public Component {
 public:
  int index = 0;  // position in its stack, 0 at the bottom
  Ref<GameObject> followedCube;
  Vector3 velocity{0.0f};
  float speed = 0.5f;  // lag factor
  static void Fields(auto& f) { FIELD(speed, kNonNegative); }
  static void StateFields(auto& f) { FIELD(index); }

  // Makes `item` follow `point` at stack position `index`.
  static StackObjectMovement& Attach(GameObject& item, int index, GameObject& point);
  // Stops `item` following (nothing if it does not).
  static void Detach(GameObject& item);
  // Where an item at `index` belongs over `point`.
  static Vector3 Seat(const GameObject& point, int index);

 protected:
  void Update() override;
};

}  // namespace gemshaft
