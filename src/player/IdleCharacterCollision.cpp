/*
 * Routes the player's trigger contacts to handlers found by the volume's tag in a table kept per
 * runtime. Entering or leaving a volume runs its handler at once, and an enter handler that calls
 * Touch() also makes that volume the held one. Update() works on the held volume alone: it first
 * checks for a departure that sent no message, then runs the always handler, then the released
 * handler if the stick rests. Handlers are plain functions without captures, so what they need to
 * remember lives in the hub's fields, above all colliderTouched.
 */
#include "player/IdleCharacterCollision.h"

#include "economy/MoneyManager.h"
#include "feedback/SoundManager.h"
#include "frame/GameComponents.h"
#include "frame/Tags.h"
#include "frame/Vibrations.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Image.h"
#include "player/BallDistributorManager.h"
#include "player/IdleCharacterAnimation.h"
#include "player/IdleCharacterChanging.h"
#include "player/IdleCharacterStack.h"
#include "player/JoystickControl.h"
#include "player/OneTimePickUp.h"

namespace gemshaft {

namespace {

// Zones on this layer carry a "Background" image that brightens while the player stands in them.
constexpr int kHighlightLayer = 7;
constexpr float kHighlightAlpha = 200.0f / 255.0f;
constexpr float kDimAlpha = 100.0f / 255.0f;
constexpr float kBillsEffectLife = 3.0f;

void SetBackgroundAlpha(Collider& volume, float alpha) {
  if (volume.gameObject().layer() != kHighlightLayer) return;
  Transform* background = volume.transform().Find("Background");
  if (background == nullptr) return;
  if (auto* image = background->gameObject().GetComponent<Image>()) image->color.a = alpha;
}

void Touch(IdleCharacterCollision& hub, Collider& volume) {
  // The latest entry wins: a second zone replaces the first, whose per-frame handlers then stop.
  hub.colliderTouched = &volume;
}
void Untouch(IdleCharacterCollision& hub, Collider&) {
  hub.colliderTouched.reset();
}

// The ball shelf of a ball area is the area itself or one of its parents.
void TakeABall(IdleCharacterCollision& hub, Collider& volume) {
  IdleCharacterStack* stack = hub.playerStack();
  auto* shelf = volume.gameObject().GetComponentInParent<BallDistributorManager>();
  // The hand is asked for room before GetLastBall(), so a full hand never reaches the shelf.
  if (stack == nullptr || shelf == nullptr || !stack->CharacterHandStackable()) return;
  stack->TakeObjectToHand(shelf->GetLastBall());
}

const IdleCharacterCollision::Zone* ZoneOf(const Collider& volume) {
  const auto& zones = volume.runtime().Extension<IdleCharacterCollision::Zones>();
  // Zones compares with std::less<>, so the tag is looked up as a view without building a string.
  // A tag nobody registered gives null, which callers treat as a plain volume.
  auto it = zones.find(std::string_view(volume.gameObject().tag()));
  return it == zones.end() ? nullptr : &it->second;
}

}  // namespace

void IdleCharacterCollision::RegisterZone(Runtime& runtime, std::string_view tag, Zone zone) {
  // Replaces the whole entry: a handler left out of a later registration becomes null rather than
  // keeping its earlier value.
  runtime.Extension<Zones>()[std::string(tag)] = zone;
}

void IdleCharacterCollision::RegisterPlayerZones(Runtime& runtime) {
  RegisterZone(runtime, Tags::EndOfStairs,
               {.enter = Touch,
                .always =
                    [](IdleCharacterCollision& hub, Collider& volume) {
                      // Runs every frame, not just at rest, because PlayerOnStairTrigger() needs
                      // the stick pushed past 0.01 to get on or off. It is given the position of
                      // the end's parent, which the character is lined up with.
                      Transform* stair = volume.transform().parent();
                      if (hub.playerJoystick && stair != nullptr)
                        hub.playerJoystick->PlayerOnStairTrigger(stair->position());
                    },
                .exit = Untouch});
  // Has no Touch(), so picking up money leaves the held zone acting.
  RegisterZone(runtime, Tags::Money, {.enter = [](IdleCharacterCollision& hub, Collider& volume) {
                 Vibrations::GetMoney();
                 hub.SetMoney(volume);
               }});
  RegisterZone(runtime, Tags::MinerTrigger, {.enter = [](IdleCharacterCollision& hub, Collider&) {
                 if (hub.changing) hub.changing->ChangeCharacterToMiner();
               }});
  RegisterZone(runtime, Tags::DealerTrigger, {.enter = [](IdleCharacterCollision& hub, Collider&) {
                 if (hub.changing) hub.changing->ChangeCharacterToDealer();
               }});
  RegisterZone(runtime, Tags::RafBallArea,
               {.enter =
                    [](IdleCharacterCollision& hub, Collider& volume) {
                      // One ball is tried on entry even with the stick pushed; after Touch() the
                      // released handler tries again in each frame the stick rests.
                      TakeABall(hub, volume);
                      Touch(hub, volume);
                    },
                .released = TakeABall,
                .exit =
                    [](IdleCharacterCollision& hub, Collider& volume) {
                      if (IdleCharacterStack* stack = hub.playerStack()) stack->CloseFullText();
                      Untouch(hub, volume);
                    }});
}

void IdleCharacterCollision::Start() {
  CharacterCollision::Start();
  playerJoystick = GetComponent<JoystickControl>();
  animation = GetComponent<IdleCharacterAnimation>();
  changing = GetComponent<IdleCharacterChanging>();
  if (GameComponents* registry = GameComponents::Instance()) mine = registry->mineManager;
}

IdleCharacterStack* IdleCharacterCollision::playerStack() const {
  return ComponentCast<IdleCharacterStack>(stack.get());
}

void IdleCharacterCollision::OnTriggerEnter(Collider& other) {
  // Done before the tag lookup, so a zone on the highlight layer brightens even when its tag has
  // no handlers.
  SetBackgroundAlpha(other, kHighlightAlpha);
  if (const Zone* zone = ZoneOf(other); zone != nullptr && zone->enter != nullptr) zone->enter(*this, other);
}

void IdleCharacterCollision::OnTriggerExit(Collider& other) {
  SetBackgroundAlpha(other, kDimAlpha);
  if (const Zone* zone = ZoneOf(other); zone != nullptr && zone->exit != nullptr) zone->exit(*this, other);
}

// A teleport moves the character with its controller off, which ends its pairs without an exit message. Once the
// controller is back on, a zone still held that neither the physics pairs with it nor its bounds reach any more
// has been left. A zone switched off itself stays held, as a switched-off volume never sends an exit.
bool IdleCharacterCollision::LeftWithoutExit(const Collider& volume) const {
  auto* body = GetComponent<CharacterController>();
  // While the controller is off, as in the middle of FallGuard's teleport, the answer is no, and
  // the question is asked again next frame.
  if (body == nullptr || !body->isActiveAndEnabled() || !volume.isActiveAndEnabled()) return false;
  if (runtime().physics().Touching(*body, volume)) return false;
  // Keeps a zone whose bounds the character still overlaps, even though physics reports no pair.
  return !body->bounds().Overlaps(volume.bounds());
}

void IdleCharacterCollision::Update() {
  Collider* volume = colliderTouched.get();
  if (volume == nullptr) return;
  if (LeftWithoutExit(*volume)) {
    // Goes through the ordinary exit, so the background dims and the exit handler cleans up just
    // as if the player had walked out.
    OnTriggerExit(*volume);
    return;
  }
  const Zone* zone = ZoneOf(*volume);
  if (zone == nullptr) return;
  if (zone->always != nullptr) zone->always(*this, *volume);
  // The per-frame action may have ended the visit (a money pile is collected once per entry).
  if (colliderTouched.get() != volume) return;
  // A missing joystick counts as a resting stick. So does stopped movement: StopMovement() sets
  // the released flag and StickRests() leaves it alone until movement starts again.
  if (playerJoystick && !playerJoystick->StickRests()) return;
  if (zone->released != nullptr) zone->released(*this, *volume);
}

void IdleCharacterCollision::SetMoney(Collider& other) {
  // Copied before the pile is destroyed, since CreateMoney() needs the place afterwards.
  Vector3 position = other.transform().position();
  if (auto* once = other.gameObject().GetComponent<OneTimePickUp>()) once->Collected();
  runtime().Destroy(other.gameObject());
  if (MoneyManager* money = MoneyManager::Instance()) money->CreateMoney(1, true, position, false, false, 0);
  if (SoundManager* sound = SoundManager::Instance(); sound != nullptr && sound->Sounds() != nullptr)
    sound->PlayEffect(sound->Sounds()->getMoney);
}

void IdleCharacterCollision::InstantiateMoney() {
  if (!moneyInstantiateSystem) return;
  // Each call makes its own copy with its own 3 s life, so payments in quick succession overlap
  // instead of cutting each other short.
  GameObject& effect = runtime().Instantiate(*moneyInstantiateSystem, transform().position(), math::Identity());
  effect.SetActive(true);
  runtime().Destroy(effect, kBillsEffectLife);
}

void IdleCharacterCollision::OpenedNewArea() {
  // Drops the held zone without running its exit handler, so the per-frame actions stop until a
  // zone is held again.
  colliderTouched.reset();
  areaTouched.reset();
}

void IdleCharacterCollision::NullValuesAfterSellingTruckGoes() {
  colliderTouched.reset();
  if (stack) stack->ArrangeStackTime();
}

}  // namespace gemshaft
