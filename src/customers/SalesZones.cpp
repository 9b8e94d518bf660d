/*
 * Connects the player's trigger hub to the counters, the truck and the money piles. On entry a
 * zone records the touched volume; its repeated action then finds the component through the
 * volume's parents and hands over goods or collects notes; on exit the record is cleared. Goods
 * leave the character's stack before the buyer gets them. CharacterCanSetItem is asked before a
 * hand-over and ArrangeStackTime called after it, which paces the transfers.
 */
#include "customers/SalesZones.h"

#include "customers/Reception.h"
#include "customers/SellingTruck.h"
#include "economy/Moneys.h"
#include "frame/Tags.h"
#include "player/CharacterStack.h"
#include "player/IdleCharacterCollision.h"

namespace gemshaft {

namespace {

using Zone = IdleCharacterCollision::Zone;

// A counter's or the truck's component sits on its volume's grandparent; a volume without one is not a zone.
template <class T>
T* OnGrandparent(Collider& volume) {
  Transform* parent = volume.transform().parent();
  // Each step up tolerates a missing parent, so a volume placed too near the root yields null and
  // the callers simply do nothing.
  Transform* grandparent = parent != nullptr ? parent->parent() : nullptr;
  return grandparent != nullptr ? grandparent->gameObject().GetComponent<T>() : nullptr;
}

// Ends a visit to a counter or the truck: without colliderTouched the hub no longer has a current
// volume. The stack is optional, so its timing is touched only when there is one.
void Leave(IdleCharacterCollision& hub) {
  hub.colliderTouched.reset();
  if (hub.stack) hub.stack->ArrangeStackTime();
}

// The first item of a stack, from the top down, that the truck still wants.
GameObject* FirstWanted(const std::vector<Ref<GameObject>>& list, const SellingTruck& truck) {
  // An item is wanted only while its kind still has a count of at least 1 in the order, so a kind
  // already filled is passed over and the search goes on downwards.
  for (size_t i = list.size(); i-- > 0;)
    if (GameObject* item = list[i].get(); item != nullptr && truck.IsItemRequired(item->tag())) return item;
  return nullptr;
}

void SellToTruck(IdleCharacterCollision& hub, Collider& volume) {
  auto* truck = OnGrandparent<SellingTruck>(volume);
  CharacterStack* stack = hub.stack.get();
  if (truck == nullptr || stack == nullptr) return;
  if (!truck->CanBuyFood() || !stack->CharacterCanSetItem() || truck->TruckType() != "Mine") return;
  // One item from the back and one from the hand may change hands in the same frame.
  if (GameObject* item = FirstWanted(stack->backStackingList, *truck)) {
    // The item must be off the stack before BuyItem, which starts flying it into the truck;
    // arranging the stack in between closes the gap it left.
    stack->GetObjectFromBackAndRemove(item);
    stack->ArrangeBackStack();
    truck->BuyItem(*item, false);
    stack->ArrangeStackTime();
  }
  // This search sees the order as the back item left it. If one diamond was missing and the back
  // supplied it, the count is now 0 and a diamond in the hand stays there.
  if (GameObject* item = FirstWanted(stack->handStackingList, *truck)) {
    stack->GetObjectFromHandAndRemove(item);
    stack->ArrangeHandStack();
    truck->BuyItem(*item, false);
    stack->ArrangeStackTime();
  }
}

void GiveToCounter(IdleCharacterCollision& hub, Collider& volume) {
  auto* counter = OnGrandparent<Reception>(volume);
  CharacterStack* stack = hub.stack.get();
  if (counter == nullptr || stack == nullptr) return;
  if (!stack->CharacterCanSetItem() || stack->handCount() == 0) return;
  counter->AddItemIfSameType(*stack, false);
  // Runs whether or not a matching item was found, so a hand full of other products is also looked
  // at only at the stack's pace. An empty hand has already returned above.
  stack->ArrangeStackTime();
}

}  // namespace

void RegisterSalesZones(Runtime& runtime) {
  IdleCharacterCollision::RegisterZone(runtime, Tags::Reception,
                                       Zone{.enter =
                                                [](IdleCharacterCollision& hub, Collider& volume) {
                                                  hub.colliderTouched = &volume;
                                                  hub.reception = OnGrandparent<Reception>(volume);
                                                },
                                            .released = GiveToCounter,
                                            .exit = [](IdleCharacterCollision& hub, Collider&) { Leave(hub); }});
  IdleCharacterCollision::RegisterZone(runtime, Tags::SellingTruck, Zone{.enter =
                                                                    [](IdleCharacterCollision& hub, Collider& volume) {
                                                                      hub.colliderTouched = &volume;
                                                                      hub.sellingTruck =
                                                                          OnGrandparent<SellingTruck>(volume);
                                                                    },
                                                                .released = SellToTruck,
                                                                .exit =
                                                                    [](IdleCharacterCollision& hub, Collider&) {
                                                                      hub.sellingTruck.reset();
                                                                      Leave(hub);
                                                                    }});
  // A pile is collected once per entry: its per-frame action ends the visit at once.
  IdleCharacterCollision::RegisterZone(
      runtime, Tags::MoneyTrigger,
      Zone{.enter = [](IdleCharacterCollision& hub, Collider& volume) { hub.colliderTouched = &volume; },
           .always =
               [](IdleCharacterCollision& hub, Collider& volume) {
                 // A money volume hangs directly under its pile, one level nearer than the counter
                 // and truck volumes, so OnGrandparent does not fit here.
                 Transform* parent = volume.transform().parent();
                 if (Moneys* pile = parent != nullptr ? parent->gameObject().GetComponent<Moneys>() : nullptr)
                   pile->GetMoney();
                 // Cleared even when no pile was found, so the action does not repeat until the
                 // player enters again.
                 hub.colliderTouched.reset();
               },
           .exit = [](IdleCharacterCollision& hub, Collider&) { hub.colliderTouched.reset(); }});
}

}  // namespace gemshaft
