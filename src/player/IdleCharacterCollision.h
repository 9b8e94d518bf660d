// The player's trigger hub: where the character meets the world. Each zone of the world is a trigger volume with
// a tag, and the hub looks the tag up in a table of zone handlers: one for entering, one run every frame while
// the zone is the acting one, one run every such frame with the stick released, one for leaving. The player's own
// zones are in the table from the start; every subsystem above adds its zones with RegisterZone, so a new zone is
// one entry and the hub never needs to know its callee. Only the most recently entered acting zone acts.
#pragma once

#include <string_view>

#include "platform/math/Color.h"
#include "platform/physics/Collider.h"
#include "player/CharacterCollision.h"

namespace gemshaft {

class IdleCharacterAnimation;
class IdleCharacterChanging;
class IdleCharacterStack;
class JoystickControl;

class IdleCharacterCollision final : public CharacterCollision {
 public:
  struct Zone {
    using Handler = void (*)(IdleCharacterCollision& hub, Collider& volume);
    Handler enter = nullptr;
    Handler always = nullptr;    // each frame it is the acting zone, whatever the stick does
    Handler released = nullptr;  // each such frame while the stick rests
    Handler exit = nullptr;
  };
  // Adds or replaces the handlers of the zones tagged `tag` (for every running game; called while registering).
  static void RegisterZone(std::string_view tag, Zone zone);

  // Level data.
  Ref<GameObject> moneyInstantiateSystem;  // the bills effect of a payment
  Ref<GameObject> secondMineOnboarding;    // its onboarding point advances when a mine object goes on the back
  static void Fields(auto& f) {
    f("moneyInstantiateSystem", &IdleCharacterCollision::moneyInstantiateSystem)(
        "secondMineOnboarding", &IdleCharacterCollision::secondMineOnboarding);
  }

  // Found when it starts.
  Ref<JoystickControl> playerJoystick;
  Ref<IdleCharacterAnimation> animation;
  Ref<IdleCharacterChanging> changing;

  // Run-time state. The zone callees of higher subsystems are held as plain components; their own zone handlers
  // know what they are.
  bool onProcess = false;  // an upgrade area's payment has been started in this visit
  Color tempColor{1.0f};
  Ref<Collider> colliderTouched;  // the one volume whose per-frame actions run
  Ref<Component> areaTouched;     // the buyable thing being touched
  Ref<Component> upgrade;         // the upgrade panel's opener on the player
  Ref<Component> shovel;          // the player's shovel
  Ref<Component> sellingTruck;
  Ref<Component> machine;
  Ref<Component> mine;
  Ref<Component> reception;
  bool stackColisionAvailable = true;  // mine objects on the ground may be picked up
  int meltedDiamondCount = 0;          // melted diamonds put into machines
  static void StateFields(auto& f) {
    CharacterCollision::StateFields(f);
    f("colliderTouched", &IdleCharacterCollision::colliderTouched)("stackColisionAvailable",
                                                                   &IdleCharacterCollision::stackColisionAvailable)(
        "meltedDiamondCount", &IdleCharacterCollision::meltedDiamondCount);
  }

  IdleCharacterStack* playerStack() const;

  // Shows the bills effect at the player for 3 s (a payment into an area or an upgrade).
  void InstantiateMoney();
  void OpenedNewArea();
  void NullValuesAfterSellingTruckGoes();
  void StackColisionAvailable() { stackColisionAvailable = true; }
  void StackColisionNotAvailable() { stackColisionAvailable = false; }
  // A loose money pick-up: it goes, and its coin flies to the counter.
  virtual void SetMoney(Collider& other);

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace gemshaft
