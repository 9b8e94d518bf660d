#include "production/MachineBase.h"

#include "frame/GameComponents.h"
#include "frame/Vibrations.h"
#include "platform/tween/Tweens.h"
#include "player/IdleCharacterStack.h"
#include "player/StackObjectMovement.h"

namespace gemshaft {

namespace {
constexpr float kIdleAfter = 2.0f;       // seconds of empty input before the machine's visuals stop
constexpr float kEntryClosedFor = 2.0f;  // seconds the entry stays off after the machine appears
constexpr float kArrangeTime = 0.2f;
}  // namespace

float MachineBase::stackHeight() const {
  GameComponents* registry = GameComponents::Instance();
  return registry != nullptr ? registry->stackHeight : 0.3f;
}

void MachineBase::Start() {
  if (GameComponents* registry = GameComponents::Instance()) {
    if (registry->player) stack = registry->player->GetComponent<IdleCharacterStack>();
    takingItemTransitionTime = registry->stackSetTransitionTime;
  }
  if (Pool* pool = ProductPool()) pool->Fill();
}

void MachineBase::TakeRoom() {
  // A machine holds at most as many products as its pool is filled with, and takes one input for each: room for
  // that many keeps handing over and landing from growing the lists, from the frame the machine is bought on.
  if (Pool* pool = ProductPool()) {
    unProcessedItems.reserve(static_cast<size_t>(pool->FillCount()));
    processedItems.reserve(static_cast<size_t>(pool->FillCount()));
  }
}

void MachineBase::OnEnable() {
  StartCoroutine(StopWorking(0.0f));
  StartCoroutine(StopEntryTillAnimationFinished());
}

void MachineBase::TakeItemsToMachine(GameObject* item, bool isAI) {
  if (item == nullptr) return;
  item->transform().SetParent(nullptr);
  if (stack) {
    stack->GetObjectFromHandAndRemove(item);
    stack->ArrangeHandStack();
  }
  StackObjectMovement::Detach(*item);
  // Whatever still moved the item (its jump onto the carrier, a re-seat) would fight its flight in.
  runtime().tweens().KillAll(item->transform());
  Vibrations::Stack(isAI);
  TakeItemInFirstStackPoint(*item);
  unProcessedItems.emplace_back(*item);
  if (!isWorking) {
    isWorking = true;
    Process();
  }
}

void MachineBase::GiveItemToPlayersHand(CharacterStack& carrier) {
  GameObject* product = GetLastProcessedItem();
  if (product == nullptr) return;
  processedItemCountTemp -= 1;
  // The product may still be settling into its slot; the jump into the hand takes over from here.
  runtime().tweens().KillAll(product->transform());
  carrier.TakeObjectToHand(product);
  if (getOnboarding) {
    getOnboarding->NextTutorial();
  } else if (getOnboarding2) {
    getOnboarding2->NextTutorial();
  }
}

GameObject* MachineBase::GetLastProcessedItem() {
  while (!processedItems.empty()) {
    GameObject* top = processedItems.back().get();
    processedItems.pop_back();
    if (top != nullptr) return top;
  }
  return nullptr;
}

GameObject* MachineBase::FindFirstItemToProcess() {
  while (!unProcessedItems.empty()) {
    GameObject* top = unProcessedItems.back().get();
    unProcessedItems.pop_back();
    if (top != nullptr) return top;
  }
  return nullptr;
}

void MachineBase::Process() {
  GameObject* item = FindFirstItemToProcess();
  if (item == nullptr) {
    CheckForMoreItemToProcess();
    return;
  }
  Vector3 landing = FindCurrentProcessedItemsLastPosition(processedItemCountTemp);
  StartCoroutine(WorkOn(Ref<GameObject>(*item), landing));
  processedItemCountTemp += 1;
}

void MachineBase::CheckForMoreItemToProcess() {
  if (ThereAreUnProcessedItems()) {
    Process();
  } else {
    StartCoroutine(StopWorking(kIdleAfter));
  }
}

void MachineBase::Work() {
  if (isWorking || !ThereAreUnProcessedItems()) return;
  isWorking = true;
  Process();
}

Routine MachineBase::StopWorking(float time) {
  isWorking = false;
  StopWorkingNow();
  co_await WaitForSeconds{time};
  if (!ThereAreUnProcessedItems()) StopWorkingVisuals();
}

Routine MachineBase::StopEntryTillAnimationFinished() {
  if (entryCanvas) entryCanvas->SetEnabled(false);
  co_await WaitForSeconds{kEntryClosedFor};
  if (entryCanvas) entryCanvas->SetEnabled(true);
}

void MachineBase::ArrangeProcessedItems() {
  Tweens& tweens = runtime().tweens();
  for (size_t i = 0; i < processedItems.size(); ++i) {
    if (GameObject* product = processedItems[i].get())
      tweens.Move(product->transform(), FindCurrentProcessedItemsLastPosition(static_cast<int>(i)), kArrangeTime);
  }
}

void MachineBase::Land(GameObject& product) {
  processedItems.emplace_back(product);
  ArrangeProcessedItems();
}

}  // namespace gemshaft
