#include "mine/MineZones.h"

#include "frame/GameComponents.h"
#include "frame/OnboardingPoint.h"
#include "frame/Pools.h"
#include "frame/Tags.h"
#include "mine/CharacterOxygen.h"
#include "mine/CharacterShovel.h"
#include "mine/MineManager.h"
#include "mine/MineObject.h"
#include "mine/SetOfSoil.h"
#include "mine/Soil.h"
#include "platform/level/ComponentRegistry.h"
#include "platform/level/ComponentTypes.h"
#include "platform/scene/SceneManager.h"
#include "player/IdleCharacterAnimation.h"
#include "player/IdleCharacterCollision.h"
#include "player/IdleCharacterStack.h"
#include "player/PlayerHooks.h"

namespace gemshaft {

namespace {

// A dug block that held mine parts yields one mine object: onto the back when there is room, else onto the ground
// beside the block, where it waits to be picked up.
void MineCheck(IdleCharacterCollision& hub, Soil& soil) {
  GameComponents* registry = GameComponents::Instance();
  if (!soil.SoilHasMineParts() || registry == nullptr || !registry->mineObjectPool) return;
  GameObject* spawned = registry->mineObjectPool->SpawnAndGetObject(soil.transform().position());
  if (spawned == nullptr) return;
  GameObject& obj = *spawned;
  auto* mineObject = obj.GetComponent<MineObject>();
  IdleCharacterStack* stack = hub.playerStack();
  if (stack != nullptr && stack->CharacterBackStackable()) {
    // Straight onto the back: its pick-up volume must not offer it to the player a second time.
    if (mineObject != nullptr) mineObject->TookByPlayer();
    stack->TakeObjectToBack(&obj);
    if (hub.secondMineOnboarding) hub.secondMineOnboarding->NextTutorial();
  } else if (mineObject != nullptr) {
    mineObject->FallToTheGround();
  }
}

void Dig(IdleCharacterCollision& hub, Collider& volume) {
  GameObject& block = volume.gameObject();
  auto* soil = block.GetComponent<Soil>();
  GameComponents* registry = GameComponents::Instance();
  MineManager* mine = registry != nullptr ? registry->mineManager.get() : nullptr;
  SetOfSoil* current = mine != nullptr ? mine->CurrentSetOfSoilScript() : nullptr;
  // A second message for a block already dug in this step finds it switched off.
  // Only a diggable set's blocks are triggers; the solid ones of a locked set or of the set underfoot can still
  // touch the player's own trigger volumes, and those touches dig nothing.
  if (soil == nullptr || current == nullptr || !volume.isTrigger() || !block.activeInHierarchy() ||
      soil->setOfSoil.get() != current)
    return;
  soil->SoilClosed();
  if (hub.animation) hub.animation->Dig();
  MineCheck(hub, *soil);
  current->DestroySoilPart(block);
}

void PickUp(IdleCharacterCollision& hub, Collider& volume) {
  IdleCharacterStack* stack = hub.playerStack();
  Transform* item = volume.transform().parent();
  if (stack == nullptr || item == nullptr || !stack->CharacterBackStackable() || !hub.stackColisionAvailable) return;
  auto* mineObject = item->gameObject().GetComponent<MineObject>();
  if (mineObject == nullptr || !mineObject->lyingFree()) return;
  mineObject->TookByPlayer();
  stack->TakeObjectToBack(&item->gameObject());
  if (hub.secondMineOnboarding) hub.secondMineOnboarding->NextTutorial();
}

CharacterShovel* ShovelOf(IdleCharacterCollision& hub) {
  return hub.GetComponent<CharacterShovel>();
}

}  // namespace

void RegisterMine(Runtime& runtime) {
  ComponentRegistry& components = runtime.scenes().loader().components();
  components.Register<MineManager>();
  components.Register<SetOfSoil>();
  components.Register<Soil>();
  components.Register<MineObject>();
  components.Register<MineObjectPartInSoil>();
  components.Register<CharacterShovel>();
  components.Register<CharacterOxygen>();

  PlayerHooks& hooks = runtime.Extension<PlayerHooks>();
  hooks.showShovel = [](const Ref<CharacterShovel>& shovel, bool shown) {
    if (shown) {
      shovel->OpenShovel();
    } else {
      shovel->CloseShovel();
    }
  };
  hooks.setOfSoilHeight = [](const Ref<MineManager>& mine) { return mine->SetOfSoilHeight(); };

  using Zone = IdleCharacterCollision::Zone;
  IdleCharacterCollision::RegisterZone(runtime, Tags::Soil, Zone{.enter = Dig});
  IdleCharacterCollision::RegisterZone(runtime, Tags::MineObject, Zone{.enter = PickUp});
  IdleCharacterCollision::RegisterZone(runtime, Tags::ShovelUpgrade,
                                       Zone{.enter =
                                                [](IdleCharacterCollision& hub, Collider&) {
                                                  if (CharacterShovel* s = ShovelOf(hub)) s->OpenCanvas();
                                                },
                                            .exit =
                                                [](IdleCharacterCollision& hub, Collider&) {
                                                  if (CharacterShovel* s = ShovelOf(hub)) s->CloseCanvas();
                                                }});
}

}  // namespace gemshaft
