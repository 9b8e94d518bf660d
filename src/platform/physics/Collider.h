// Base of every physics volume: a centre in the object's local space, solid or trigger, and the component's own
// enabled flag. Enabled volumes of active objects are registered with the runtime's physics; disabling or
// deactivating takes them out at once (their overlaps end silently). The shape is changed through setters, which
// tell the physics: it looks again only at volumes that moved or were reshaped.
#pragma once

#include "platform/core/Component.h"
#include "platform/physics/Geometry.h"

namespace gemshaft {

class Collider : public Component {
 public:
  COMPONENT_BASE(Collider, Component);

  Vector3 center() const { return center_; }
  void SetCenter(Vector3 center);
  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);

  static void Fields(auto& f) {
    FIELD(center_);
    FIELD(isTrigger_);
  }

  // The volume in world space, scaled by the object's world scale, as it stands now.
  Shape WorldShape() const;
  // The volume `local` describes on an object at this world position, rotation and scale.
  static Shape Place(const LocalShape& local, Vector3 position, Quaternion rotation, Vector3 lossyScale);
  Aabb bounds() const { return WorldShape().Bounds(); }

  virtual LocalShape Describe() const = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Every shape setter ends here, so the physics takes the new shape up at its next step or query.
  void Reshaped();

 private:
  friend class Physics;
  Vector3 center_{0.0f};
  bool isTrigger_ = false;
  int slot_ = -1;  // index in the physics' volume table while registered
};

}  // namespace gemshaft
