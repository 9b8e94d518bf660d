// Base of every physics volume: a centre in the object's local space, solid or trigger, and the component's own
// enabled flag. Enabled volumes of active objects are registered with the runtime's physics; disabling or
// deactivating takes them out at once (their overlaps end silently).
#pragma once

#include "platform/core/Component.h"
#include "platform/physics/Geometry.h"

namespace gemshaft {

class Collider : public Component {
 public:
  COMPONENT_BASE(Collider, Component);
  Vector3 center{0.0f};
  bool isTrigger = false;

  static void Fields(auto& f) {
    FIELD(center);
    FIELD(isTrigger);
  }

  // The volume in world space, scaled by the object's world scale, as it stands now.
  Shape WorldShape() const;
  Aabb bounds() const { return WorldShape().Bounds(); }

  virtual LocalShape Describe() const = 0;

  // Call after changing the shape's fields (centre, size, radius, height, direction) while the volume is on. The
  // physics looks again only at volumes whose transform changed and at those said to be reshaped.
  void Reshaped();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics;
  int slot_ = -1;  // index in the physics' volume table while registered
};

}  // namespace gemshaft
