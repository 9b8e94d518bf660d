// The last guard against falling out of the world: walls bound every floor, but should the character ever fall
// for longer than any drop in the level lasts, it is put back on the ground where it stood a moment before.
#pragma once

#include "platform/core/Component.h"

namespace gemshaft {

class CharacterController;
class JoystickControl;

class FallGuard final : public Component {
 public:
  float fallLimit = 2;  // seconds of falling, far longer than a drop into the shaft or onto a lowered set
  static void Fields(auto& f) { FIELD(fallLimit, kPositive); }

  // Run-time state.
  Vector3 safePlace{0.0f};  // where the character stood on the ground half a second or more ago
  bool standing = false;    // it stood on the ground in the last frame
  float fallingFor = 0;
  int returns = 0;  // times the character has been brought back
  static void StateFields(auto& f) {
    FIELD(safePlace);
    FIELD(standing);
    FIELD(fallingFor);
    FIELD(returns);
  }

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  Ref<CharacterController> controller_;
  Ref<JoystickControl> movement_;
  float standingFor_ = 0;
};

}  // namespace gemshaft
