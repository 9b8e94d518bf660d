/*
 * Connects the expansion folder to a runtime in two steps: its component classes go into the level
 * loader's registry, and three tags get handlers that the player's hub runs for a trigger volume.
 * The handlers keep their state on the hub, not here: enter stores what was touched, released acts
 * on it, and exit undoes what enter set up. For price signs that state is areaTouched; for speed
 * areas it is onProcess, which limits a visit to one attempt. The panel zone keeps no state and
 * looks up the upgrade component on the hub each time.
 */
#include "expansion/Register.h"

#include "expansion/BuyNewArea.h"
#include "expansion/BuyNewThing.h"
#include "expansion/Buyable.h"
#include "expansion/IdleCharacterUpgrade.h"
#include "expansion/UpgradeArea.h"
#include "expansion/UpgradeSystemManager.h"
#include "frame/Tags.h"
#include "frame/Vibrations.h"
#include "platform/core/Runtime.h"
#include "platform/level/ComponentRegistry.h"
#include "platform/level/ComponentTypes.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "player/IdleCharacterCollision.h"

namespace gemshaft {

namespace {

// The background of an upgrade area brightens while the player stands on it.
constexpr float kStandingAlpha = 200.0f / 255.0f;
// As fractions of full opacity the two values are about 0.78 while standing and 0.39 after
// leaving.
constexpr float kLeftAlpha = 100.0f / 255.0f;

// Changes the opacity of the sign's background and keeps its red, green and blue, by copying the
// current colour into the hub's tempColor, replacing the alpha there and writing the result back.
// A volume without "Canvas/ImageBg", or one whose background has no Image, is left as it is.
void SetUpgradeBackground(IdleCharacterCollision& hub, Collider& volume, float alpha) {
  Transform* background = volume.transform().Find("Canvas/ImageBg");
  if (background == nullptr) return;
  if (auto* image = background->gameObject().GetComponent<Image>()) {
    hub.tempColor = image->color;
    hub.tempColor.a = alpha;
    image->color = hub.tempColor;
  }
}

// Null when the touched volume had no parent or the parent carries no BuyNewThing, so the price
// sign's handlers test the result before they use it.
BuyNewThing* TouchedThing(IdleCharacterCollision& hub) {
  return hub.areaTouched.get();
}

void RegisterZones(Runtime& runtime) {
  using Zone = IdleCharacterCollision::Zone;
  // A price sign: the thing sits on the sign volume's parent and drains while the stick rests.
  IdleCharacterCollision::RegisterZone(
      runtime, Tags::NewArea,
      Zone{.enter =
               [](IdleCharacterCollision& hub, Collider& volume) {
                 hub.colliderTouched = &volume;
                 Transform* parent = volume.transform().parent();
                 // Assigned on every enter, also to null, so a thing from an earlier sign cannot
                 // stay behind and be paid for at this one.
                 hub.areaTouched = parent != nullptr ? parent->gameObject().GetComponent<BuyNewThing>() : nullptr;
               },
           .released =
               [](IdleCharacterCollision& hub, Collider&) {
                 if (BuyNewThing* thing = TouchedThing(hub)) thing->OpeningProcess();
               },
           .exit =
               [](IdleCharacterCollision& hub, Collider&) {
                 Vibrations::Light();
                 hub.colliderTouched.reset();
                 // The warning has to be closed before areaTouched is reset, because TouchedThing
                 // reads that field to find the sign's thing.
                 if (BuyNewThing* thing = TouchedThing(hub)) thing->CloseNotEnoughWarning();
                 hub.areaTouched.reset();
               }});
  // A speed upgrade area: one purchase attempt per visit.
  IdleCharacterCollision::RegisterZone(runtime, Tags::UpgradeSpeed,
                                       Zone{.enter =
                                                [](IdleCharacterCollision& hub, Collider& volume) {
                                                  SetUpgradeBackground(hub, volume, kStandingAlpha);
                                                  hub.colliderTouched = &volume;
                                                },
                                            .released =
                                                [](IdleCharacterCollision& hub, Collider& volume) {
                                                  // The flag is raised by the first released call of a
                                                  // visit, so further calls return here until exit
                                                  // clears it.
                                                  if (hub.onProcess) return;
                                                  if (auto* area = volume.gameObject().GetComponent<UpgradeArea>())
                                                    area->SetMoneyToUpgradeArea();
                                                  // Set whatever the attempt led to: after a refusal,
                                                  // too, the player has to step off the area and come
                                                  // back to try again.
                                                  hub.onProcess = true;
                                                },
                                            .exit =
                                                [](IdleCharacterCollision& hub, Collider& volume) {
                                                  Vibrations::Light();
                                                  hub.onProcess = false;
                                                  // Uses the volume passed in rather than
                                                  // colliderTouched, so it does not depend on the
                                                  // reset that follows.
                                                  SetUpgradeBackground(hub, volume, kLeftAlpha);
                                                  hub.colliderTouched.reset();
                                                }});
  // The upgrade panel is open while the player stands in its zone.
  IdleCharacterCollision::RegisterZone(runtime, Tags::Upgrade,
                                       Zone{.enter =
                                                [](IdleCharacterCollision& hub, Collider&) {
                                                  if (auto* u = hub.GetComponent<IdleCharacterUpgrade>())
                                                    u->OpenUpgrades();
                                                },
                                            .exit =
                                                [](IdleCharacterCollision& hub, Collider&) {
                                                  if (auto* u = hub.GetComponent<IdleCharacterUpgrade>())
                                                    u->CloseUpgrades();
                                                }});
}

}  // namespace

// Component classes and zones are registered together, since the zone handlers look up
// BuyNewThing, UpgradeArea and IdleCharacterUpgrade on the objects they meet. A new component
// class of this folder needs its own Register line here.
void RegisterExpansion(Runtime& runtime) {
  ComponentRegistry& components = runtime.scenes().loader().components();
  components.Register<BuyNewThing>();
  components.Register<BuyNewArea>();
  components.Register<BuyableEarringMachine>();
  components.Register<BuyableNecklaceMachine>();
  components.Register<BuyableWorkerArea>();
  components.Register<BuyableFactory>();
  components.Register<BuyableMeltingmachine>();
  components.Register<UpgradeArea>();
  components.Register<UpgradeSystemManager>();
  components.Register<IdleCharacterUpgrade>();
  RegisterZones(runtime);
}

}  // namespace gemshaft
