// What every machine of the jewellery chain shares: the player hands items over one at a time at its input, the
// items wait on an input stack and are worked one after another from its top, and the products pile up on an output
// stack until the player takes them at its output. A machine's own work routine decides how an item becomes a
// product and when the next one may start; routines of one machine may overlap.
#pragma once

#include <vector>

#include "frame/OnboardingPoint.h"
#include "frame/PooledItem.h"
#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider.h"

namespace gemshaft {

class CharacterCollision;
class CharacterStack;
class IdleCharacterStack;

class MachineBase : public Component {
 public:
  COMPONENT_BASE(MachineBase, Component);
  // Level data.
  float processTime = 1;      // the time scale of the machine's work
  Ref<Collider> entryCanvas;  // off for a moment each time the machine appears, so it is not fed mid-appearance
  // Guidance points: one reported when the player hands an item over (at the machines that report it), and those
  // reported when the player takes a product: the first, or the second when there is no first.
  Ref<OnboardingPoint> setOnboarding;
  Ref<OnboardingPoint> getOnboarding;
  Ref<OnboardingPoint> getOnboarding2;
  static void Fields(auto& f) {
    FIELD(processTime, kNonNegative);
    FIELD(entryCanvas);
    FIELD(setOnboarding);
    FIELD(getOnboarding);
    FIELD(getOnboarding2);
  }

  // Run-time state; nothing of a machine outlives the game's run.
  std::vector<Ref<GameObject>> unProcessedItems;  // the input stack, in hand-over order
  std::vector<Ref<GameObject>> processedItems;    // the output stack, bottom first
  Ref<IdleCharacterStack> stack;                  // the player's stacks
  float takingItemTransitionTime = 0.2f;          // the flight of a handed-over item onto the input stack
  int processedItemCountTemp = 0;  // output slots reserved: products made or on their way, less those taken
  bool isWorking = false;
  static void StateFields(auto& f) {
    FIELD(unProcessedItems);
    FIELD(processedItems);
    FIELD(processedItemCountTemp);
    FIELD(isWorking);
  }

  // Tells the player's trigger handling which stack this machine takes from and which kind it wants.
  virtual void DetermineMachineToPlayerConnection(CharacterCollision& character) = 0;
  // Receives one handed-over item: it leaves the player, flies onto the input stack and, if the machine is idle,
  // work starts. A missing item is ignored. `isAI` is true for a delivery by a computer-driven carrier.
  virtual void TakeItemsToMachine(GameObject* item, bool isAI);
  // Puts the top product into the carrier's hand.
  void GiveItemToPlayersHand(CharacterStack& carrier);

  int ProcessedItemCount() const { return static_cast<int>(processedItems.size()); }
  bool ThereAreProcessedItems() const { return !processedItems.empty(); }
  bool ThereAreUnProcessedItems() const { return !unProcessedItems.empty(); }
  // Removes and returns the top product (null when there is none).
  GameObject* GetLastProcessedItem();
  // Removes and returns the item handed over most recently: the input stack is worked from its top.
  GameObject* FindFirstItemToProcess();

  // The processing cycle.
  void Process();
  void CheckForMoreItemToProcess();
  void Work();
  Routine StopWorking(float time);
  Routine StopEntryTillAnimationFinished();
  virtual void StartWorkingVisuals() {}

 protected:
  void TakeRoom() override;
  void OnEnable() override;
  void Start() override;

  // The pool this machine's products come from, filled when the machine starts (found through the registry,
  // which is there from the moment the level is made).
  virtual Pool* ProductPool() const = 0;
  // The input stack's geometry: flies a new item (not yet in the list) to its place.
  virtual void TakeItemInFirstStackPoint(GameObject& item) = 0;
  // The output stack's geometry: where output slot k stands.
  virtual Vector3 FindCurrentProcessedItemsLastPosition(int k) const = 0;
  // The machine's own work on one item, whose product lands at `lastPositionOfItem`.
  virtual Routine WorkOn(Ref<GameObject> item, Vector3 lastPositionOfItem) = 0;
  // What stops at once when the input runs dry, and what stops once it has stayed dry for a while.
  virtual void StopWorkingNow() {}
  virtual void StopWorkingVisuals() {}

  // Every product to its output slot, so a product taken meanwhile leaves no gap.
  void ArrangeProcessedItems();
  // A product has reached its slot: it joins the output stack.
  void Land(GameObject& product);
  float stackHeight() const;
};

}  // namespace gemshaft
