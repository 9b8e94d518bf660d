/*
 * Moves matching products from a character's hand onto the counter's pile and offers each to the
 * front customer. AddItemIfSameType picks one item, AddItem takes it off the hand stack and starts
 * its flight, and only the landing puts it into the list. The line found in Start is used at that
 * moment, so a counter without one just keeps its products.
 */
#include "customers/Reception.h"

#include <algorithm>

#include "customers/CustomerManagerForLine.h"
#include "customers/Line.h"
#include "frame/GameComponents.h"
#include "platform/tween/Tweens.h"
#include "player/CharacterStack.h"

namespace gemshaft {

namespace {
constexpr float kTurnTime = 0.09f;
constexpr float kFlightTime = 0.1f;
constexpr float kSettleTime = 0.01f;
}  // namespace

void Reception::TakeRoom() {
  items.reserve(16);  // products waiting for a customer; a longer pile grows the list once
}

void Reception::Start() {
  line = GetComponent<Line>();
  if (GameComponents* registry = GameComponents::Instance()) stackHeight = registry->stackHeight;
}

Vector3 Reception::PilePosition(int index) const {
  Vector3 base = itemsPlace ? itemsPlace->transform().position() : transform().position();
  return base + Vector3(0, stackHeight * static_cast<float>(index), 0);
}

void Reception::AddItemIfSameType(CharacterStack& stack, bool /*isAI*/) {
  const std::string_view wanted = TagOf(type);
  // Runs from the top down: with three items the indices are 2, 1, 0, and an empty hand never
  // enters the body.
  for (size_t i = stack.handStackingList.size(); i-- > 0;) {
    GameObject* item = stack.handStackingList[i].get();
    if (item != nullptr && item->CompareTag(wanted)) {
      AddItem(stack, *item);
      return;
    }
  }
}

void Reception::AddItem(CharacterStack& stack, GameObject& item) {
  stack.GetObjectFromHandAndRemove(&item);
  stack.ArrangeHandStack();
  Tweens& tweens = runtime().tweens();
  tweens.Rotate(item.transform(), Vector3(0, 180, 0), kTurnTime);
  Ref<Reception> self = this;
  Ref<GameObject> landing = item;
  // The height follows the items already landed: with two on the pile and a stackHeight of 0.3,
  // the next flies to 0.6 above the base.
  tweens.Move(item.transform(), PilePosition(itemCount()), kFlightTime).OnComplete([self, landing] {
    if (!self || !landing) return;
    self->items.push_back(landing);
    // Informing comes before repositioning, so if the customer takes the item off the list at
    // once, the pile is spaced by what is left.
    self->InformCustomerIfThereIsOne(*landing);
    self->RePositionItems();
  });
  if (sellOnboarding) sellOnboarding->NextTutorial();
}

void Reception::DeleteItem(const GameObject& item) {
  auto it = std::find(items.begin(), items.end(), &item);
  if (it != items.end()) items.erase(it);
}

void Reception::RePositionItems() {
  Tweens& tweens = runtime().tweens();
  for (size_t i = 0; i < items.size(); ++i)
    if (GameObject* item = items[i].get())
      tweens.Move(item->transform(), PilePosition(static_cast<int>(i)), kSettleTime);
}

void Reception::InformCustomerIfThereIsOne(GameObject& item) {
  if (!line) return;
  if (CustomerManagerForLine* front = line->FirstCustomer()) front->PlayerAddedItemToReception(item);
}

}  // namespace gemshaft
