// The player's trigger hub: where the character meets the world. Each zone of the world is a trigger volume with
// a tag, and the hub looks the tag up in its runtime's table of zone handlers: one for entering, one run every
// frame while the zone is the acting one, one run every such frame with the stick released, one for leaving. Each
// folder adds its zones with RegisterZone when it registers, so a new zone is one entry and the hub never calls
// its callee itself: it only holds the callee (a class it declares) for the handlers. Only the most recently
// entered acting zone acts.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/math/Color.h"
#include "platform/physics/Collider.h"
#include "player/CharacterCollision.h"

namespace gemshaft {

class BuyNewThing;
class CharacterShovel;
class IdleCharacterAnimation;
class IdleCharacterChanging;
class IdleCharacterStack;
class IdleCharacterUpgrade;
class JoystickControl;
class MachineBase;
class MineManager;
class OnboardingPoint;
class Reception;
class SellingTruck;

class IdleCharacterCollision final : public CharacterCollision {
 public:
  struct Zone {
    using Handler = void (*)(IdleCharacterCollision& hub, Collider& volume);
    Handler enter = nullptr;
    Handler always = nullptr;    // each frame it is the acting zone, whatever the stick does
    Handler released = nullptr;  // each such frame while the stick rests
    Handler exit = nullptr;
  };
  // The zones of one running game by tag (runtime.Extension<Zones>()).
  using Zones = std::map<std::string, Zone, std::less<>>;
  // Adds or replaces the handlers of the zones tagged `tag` in `runtime` (called while registering).
  static void RegisterZone(Runtime& runtime, std::string_view tag, Zone zone);
  // The player's own zones: the stair ends, loose money, the look gates and the ball shelf.
  static void RegisterPlayerZones(Runtime& runtime);

  // Level data.
  Ref<GameObject> moneyInstantiateSystem;     // the bills effect of a payment
  Ref<OnboardingPoint> secondMineOnboarding;  // advanced when a mine object goes on the back
  static void Fields(auto& f) {
    FIELD(moneyInstantiateSystem);
    FIELD(secondMineOnboarding);
  }

  // Found when it starts.
  Ref<JoystickControl> playerJoystick;
  Ref<IdleCharacterAnimation> animation;
  Ref<IdleCharacterChanging> changing;

  // Run-time state. The callees of higher folders are set and used by their own zone handlers.
  bool onProcess = false;  // an upgrade area's payment has been started in this visit
  Color tempColor{1.0f};
  Ref<Collider> colliderTouched;       // the one volume whose per-frame actions run
  Ref<BuyNewThing> areaTouched;        // the buyable thing being touched
  Ref<IdleCharacterUpgrade> upgrade;   // the upgrade panel's effects on the player
  Ref<CharacterShovel> shovel;         // the player's shovel
  Ref<SellingTruck> sellingTruck;      // the truck being touched
  Ref<MachineBase> machine;            // the machine being touched
  Ref<MineManager> mine;               // from the registry
  Ref<Reception> reception;            // the counter being touched
  bool stackColisionAvailable = true;  // mine objects on the ground may be picked up
  int meltedDiamondCount = 0;          // melted diamonds put into machines
  static void StateFields(auto& f) {
    CharacterCollision::StateFields(f);
    FIELD(colliderTouched);
    FIELD(stackColisionAvailable);
    FIELD(meltedDiamondCount);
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

 private:
  bool LeftWithoutExit(const Collider& volume) const;
};

}  // namespace gemshaft
