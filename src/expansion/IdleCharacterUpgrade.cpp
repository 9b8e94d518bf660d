/*
 * Applies the player's speed, stack and oxygen upgrades and opens or closes the upgrade panel. The
 * saved counts are the lasting record: the Increase methods add one to a count, and the Check
 * methods change the live values. Start passes true to apply the whole saved count; passing false
 * applies one further step without reading the count, so a purchase needs both an Increase and a
 * Check call.
 */
#include "expansion/IdleCharacterUpgrade.h"

#include <cmath>

#include "expansion/UpgradeSystemManager.h"
#include "frame/CanvasManager.h"
#include "frame/GameComponents.h"
#include "frame/Key.h"
#include "mine/CharacterOxygen.h"
#include "platform/prefs/PrefStore.h"
#include "player/IdleCharacterStack.h"
#include "player/JoystickControl.h"

namespace gemshaft {

namespace {
UpgradeSystemManager* Panel() {
  GameComponents* registry = GameComponents::Instance();
  return registry != nullptr ? registry->upgradeSystemManager.get() : nullptr;
}

void AddOne(PrefStore& prefs, std::string_view key) {
  prefs.SetInt(key, prefs.GetInt(key) + 1);
}
}  // namespace

void IdleCharacterUpgrade::Awake() {
  idleCharacterStack = GetComponent<IdleCharacterStack>();
  joystickControl = GetComponent<JoystickControl>();
}

void IdleCharacterUpgrade::Start() {
  // These calls add to or multiply the current values, so running them a second time would apply
  // the saved upgrades twice.
  CheckCharacterSpeed(true);
  CheckCharacterStack(true);
  CheckOxygen(true);
}

void IdleCharacterUpgrade::OpenUpgrades() {
  UpgradeSystemManager* panel = Panel();
  CanvasManager* canvases = CanvasManager::Instance();
  if (panel == nullptr || canvases == nullptr || !panel->upgradeCanvas) return;
  // The panel's contents are set up before its canvas is opened.
  panel->SetUpgradesSystem();
  canvases->OpenCanvas(*panel->upgradeCanvas);
}

void IdleCharacterUpgrade::CloseUpgrades() {
  // Only the panel this zone opened: leaving the zone while another panel is up must not close that one's turn.
  if (UpgradeSystemManager* panel = Panel()) panel->OnClickCloseButton();
}

void IdleCharacterUpgrade::IncreaseSpeedUpgrade() {
  AddOne(runtime().prefs(), Key::SpeedUpgrade);
}

void IdleCharacterUpgrade::IncreaseOxygenUpgrade() {
  AddOne(runtime().prefs(), Key::OxygenLevel);
}

void IdleCharacterUpgrade::IncreaseStackCountUpgrade() {
  AddOne(runtime().prefs(), Key::StackCountUpgrade);
}

void IdleCharacterUpgrade::CheckCharacterSpeed(bool inStart) {
  if (!joystickControl) return;
  float bought = static_cast<float>(runtime().prefs().GetInt(Key::SpeedUpgrade));
  // With a speedUpgrade of 0.5 and three bought, a launch adds 1.5, the same as three single steps
  // of 0.5.
  joystickControl->movSpeed += inStart ? speedUpgrade * bought : speedUpgrade;
}

void IdleCharacterUpgrade::CheckCharacterStack(bool inStart) {
  if (!idleCharacterStack) return;
  // At a launch every upgrade bought adds what it added when it was bought: a restart must not take capacity back.
  int added = inStart ? stackUpgrade * runtime().prefs().GetInt(Key::StackCountUpgrade) : stackUpgrade;
  idleCharacterStack->maxObjectCountInBack += added;
  idleCharacterStack->maxObjectCountInHand += added;
  // Called after both limits are raised, so that it works with the new ones.
  idleCharacterStack->MakeRoomForFullStacks();
}

void IdleCharacterUpgrade::CheckOxygen(bool inStart) {
  GameComponents* registry = GameComponents::Instance();
  CharacterOxygen* oxygen = registry != nullptr ? registry->oxygen.get() : nullptr;
  if (oxygen == nullptr) return;
  // Oxygen steps multiply instead of adding, hence the power: with an oxygenUpgrade of 0.9 and two
  // bought, the factor is 0.81. With none bought it is 1 and the rate stays as it was.
  float factor =
      inStart ? std::pow(oxygenUpgrade, static_cast<float>(runtime().prefs().GetInt(Key::OxygenLevel))) : oxygenUpgrade;
  oxygen->SetValueDecreasingEveryFrame(oxygen->ValueDecreasingEveryFrame() * factor);
}

}  // namespace gemshaft
