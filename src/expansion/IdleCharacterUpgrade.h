// What the upgrade panel's rows do to the player: faster walking, more room in both stacks, a slower oxygen
// drain. The counts bought are saved; the effects are not, they are applied again from the counts at every start
// (after the player's own base values are in place). Also opens and closes the panel for the player's hub.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"

namespace gemshaft {

class IdleCharacterStack;
class JoystickControl;

class IdleCharacterUpgrade final : public Component {
 public:
  // Level data.
  float speedUpgrade = 1;      // walking speed added per speed upgrade
  int stackUpgrade = 1;        // capacity added to each stack per stack upgrade bought
  float oxygenUpgrade = 0.9f;  // factor on the oxygen drain per oxygen upgrade
  static void Fields(auto& f) {
    FIELD(speedUpgrade, kNonNegative);
    FIELD(stackUpgrade, kCount);
    FIELD(oxygenUpgrade, kUnit);
  }

  // Found on the player at creation.
  Ref<IdleCharacterStack> idleCharacterStack;
  Ref<JoystickControl> joystickControl;

  // The panel opens while the player stands in the "Upgrade" zone.
  void OpenUpgrades();
  void CloseUpgrades();

  void IncreaseSpeedUpgrade();
  void IncreaseOxygenUpgrade();
  void IncreaseStackCountUpgrade();
  // `inStart`: apply every upgrade bought so far (at start); otherwise the one just bought.
  void CheckCharacterSpeed(bool inStart);
  void CheckCharacterStack(bool inStart);
  void CheckOxygen(bool inStart);

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace gemshaft
