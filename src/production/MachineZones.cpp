#include "production/MachineZones.h"

#include "frame/Tags.h"
#include "player/IdleCharacterCollision.h"
#include "player/IdleCharacterStack.h"
#include "production/MachineBase.h"

namespace gemshaft {

namespace {

// A machine's zones sit two levels below it. A zone with no machine there is a slip in the level: it is ignored.
MachineBase* MachineOf(Collider& volume) {
  Transform* parent = volume.transform().parent();
  Transform* machine = parent != nullptr ? parent->parent() : nullptr;
  return machine != nullptr ? machine->gameObject().GetComponent<MachineBase>() : nullptr;
}

void Enter(IdleCharacterCollision& hub, Collider& volume) {
  MachineBase* machine = MachineOf(volume);
  if (machine == nullptr) return;
  hub.machine = machine;
  machine->DetermineMachineToPlayerConnection(hub);
  hub.colliderTouched = &volume;
}

void Exit(IdleCharacterCollision& hub, Collider& volume) {
  if (MachineOf(volume) == nullptr) return;
  hub.machine.reset();
  hub.colliderTouched.reset();
  if (IdleCharacterStack* stack = hub.playerStack()) stack->ArrangeStackTime();
}

void HandOver(IdleCharacterCollision& hub, Collider& volume) {
  MachineBase* machine = MachineOf(volume);
  IdleCharacterStack* stack = hub.playerStack();
  if (machine == nullptr || stack == nullptr || !stack->CharacterCanSetItem()) return;
  if (hub.machineSetType == CharacterCollision::MachineSetType::Back) {
    if (stack->backCount() == 0) return;
    machine->TakeItemsToMachine(stack->GetLastObjectFromBackAndRemove(), false);
    stack->ArrangeStackTime();
    return;
  }
  if (stack->handCount() == 0) return;
  // Nothing of the wanted kind in the hand gives nothing, and counts nothing; the timer still restarts.
  GameObject* item = stack->GetObjectFromHandAndRemove(hub.tagMachineWant);
  bool melted = item != nullptr && item->CompareTag(Tags::MeltedDiamond);
  if (item != nullptr) machine->TakeItemsToMachine(item, false);
  stack->ArrangeStackTime();
  if (melted) hub.meltedDiamondCount += 1;
}

void TakeOut(IdleCharacterCollision& hub, Collider& volume) {
  MachineBase* machine = MachineOf(volume);
  IdleCharacterStack* stack = hub.playerStack();
  if (machine == nullptr || stack == nullptr) return;
  if (machine->ThereAreProcessedItems() && stack->CharacterHandStackable()) machine->GiveItemToPlayersHand(*stack);
}

}  // namespace

void RegisterMachineZones(Runtime& runtime) {
  IdleCharacterCollision::RegisterZone(runtime, Tags::MachineIn, {.enter = Enter, .released = HandOver, .exit = Exit});
  IdleCharacterCollision::RegisterZone(runtime, Tags::MachineOut, {.enter = Enter, .released = TakeOut, .exit = Exit});
}

}  // namespace gemshaft
