/*
 * Runs a customer's visit as a small state machine driven by Update: GetInLine walks, waits and
 * orders, Leave walks off. Products come from those already on the counter at the order and from
 * those put down later, and both ways count orderCount down to 0. That leads to Leaveline, which
 * frees the place in the line, pays and returns the products to their pool. A customer with a
 * spawner then goes back to it, and PutBackAsMadeBy readies it for another visit.
 */
#include "customers/CustomerManagerForLine.h"

#include <algorithm>

#include "customers/AIMovement.h"
#include "customers/CustomerAnimation.h"
#include "customers/CustomerSpawner.h"
#include "customers/CustomerUI.h"
#include "customers/Line.h"
#include "frame/GameComponents.h"
#include "frame/PoolObject.h"
#include "platform/math/Random.h"

namespace gemshaft {

namespace {
constexpr float kArrivedAtPlace = 0.01f;
constexpr float kArrivedAtLeavePoint = 1;
constexpr float kLeaveAfterCounterItems = 0.5f;
constexpr int kNotesPerProduct = 4;

CustomerSpawner* SpawnerFor(JewelleryType type) {
  GameComponents* registry = GameComponents::Instance();
  if (registry == nullptr) return nullptr;
  switch (type) {
    case JewelleryType::Necklace:
      return registry->spawnerNecklaceLine.get();
    case JewelleryType::Ring:
      return registry->spawnerRingLine.get();
    case JewelleryType::Earring:
      return registry->spawnerEarringLine.get();
  }
  return nullptr;
}
}  // namespace

void CustomerManagerForLine::TakeRoom() {
  itemsBought.reserve(static_cast<size_t>(std::max(maximumOrderCount, 1)));
}

void CustomerManagerForLine::Awake() {
  CustomerManager::Awake();
  if (cardboardBag) cardboardBag->SetActive(false);
}

void CustomerManagerForLine::Start() {
  JoinCounter();
}

void CustomerManagerForLine::JoinCounter() {
  // The line it was enrolled in stands; a customer placed by hand finds the line on its counter's object.
  GameObject* counter = receptionLine ? &receptionLine->gameObject() : reception ? &reception->gameObject() : nullptr;
  if (counter != nullptr) {
    if (!receptionLine) receptionLine = counter->GetComponent<ReceptionLine>();
    if (Transform* point = counter->transform().Find("LookAtPoint")) receptionPoint = point->gameObject();
    if (auto* onCounter = counter->GetComponent<Reception>()) reception = onCounter;
  }
  state = States::GetInLine;
}

// A run-time field added to this class needs resetting here too, or it carries over into the next
// visit. `model` stays as it is, because the spawner's stock picks by it.
void CustomerManagerForLine::PutBackAsMadeBy(const CustomerManagerForLine& made, const Transform& madeTransform) {
  state = States::Wait;
  type = made.type;
  reception = made.reception;
  receptionLine = nullptr;
  receptionPoint = nullptr;
  customerManagerInFrontInLine = nullptr;
  amIWaitingInLine = false;
  ordered = false;
  checkedCurrentItems = false;
  itemsBought.clear();
  orderCount = 0;
  targetPosition = Vector3(0.0f);
  leavingPoint = nullptr;
  spawner = nullptr;
  if (cardboardBag) cardboardBag->SetActive(false);
  if (ui) ui->CloseBubble();
  transform().SetRotation(madeTransform.rotation());
}

void CustomerManagerForLine::Update() {
  if (state == States::GetInLine) {
    GetInLine();
  } else if (state == States::Leave) {
    Leave();
  }
}

void CustomerManagerForLine::GetInLine() {
  if (!movement || !animation) return;
  if (!movement->AmIArrivePosition(targetPosition, kArrivedAtPlace)) {
    animation->Walk();
    movement->GoToPosition(targetPosition);
    return;
  }
  // The flag makes the report to the line happen once per visit, though the customer arrives again
  // each time the line moves up.
  if (!amIWaitingInLine) {
    amIWaitingInLine = true;
    if (receptionLine) receptionLine->CustomerReachedTheLine(*this);
  }
  CustomerManagerForLine* front = customerManagerInFrontInLine.get();
  // Leaveline moves the targets up and sets Leave in one call, so the next customer first walks to
  // its new place and only then orders.
  if (front != nullptr && front->state == States::GetInLine) {
    movement->RotateToPosition(front->transform().position(), AIMovement::rotationSpeed);
    animation->Idle();
    return;
  }
  if (receptionPoint) movement->RotateToPosition(receptionPoint->transform().position(), AIMovement::rotationSpeed);
  GiveOrderAndCheckCurrentItems();
  animation->Idle();
}

void CustomerManagerForLine::GiveOrderAndCheckCurrentItems() {
  if (ordered) return;
  ordered = true;
  Order();
  if (!reception) return;
  if (!checkedCurrentItems) {
    if (ui) ui->OpenBubble();
    checkedCurrentItems = true;
    // The products are only collected here and leave the counter after the loop, so the list is
    // not edited while it is being walked.
    for (const Ref<GameObject>& item : reception->Items()) {
      if (!item) continue;
      itemsBought.push_back(item);
      OneItemStacked();
      if (orderCount == 0) {
        StartCoroutine(LeaveLineDirect());
        break;
      }
    }
  }
  for (const Ref<GameObject>& item : itemsBought)
    if (item) reception->DeleteItem(*item);
  reception->RePositionItems();
}

const Picture& CustomerManagerForLine::PictureOf(Types t) const {
  switch (t) {
    case Types::Necklace:
      return necklaceImage;
    case Types::Ring:
      return ringImage;
    case Types::Earring:
      return earringImage;
  }
  return ringImage;
}

void CustomerManagerForLine::Order() {
  orderCount = runtime().random().Range(minimumOrderCount, maximumOrderCount);
  if (ui) ui->SetOrder(orderCount, PictureOf(type));
}

void CustomerManagerForLine::PlayerAddedItemToReception(GameObject& item) {
  // The count is 0 before the order and during the half-second wait of LeaveLineDirect, so a
  // product put down then is not taken and does not start Leaveline a second time.
  if (orderCount == 0) return;
  itemsBought.push_back(item);
  OneItemStacked();
  if (reception) {
    reception->DeleteItem(item);
    reception->RePositionItems();
  }
  if (orderCount == 0) Leaveline();
}

Routine CustomerManagerForLine::LeaveLineDirect() {
  co_await WaitForSeconds{kLeaveAfterCounterItems};
  Leaveline();
}

void CustomerManagerForLine::Leaveline() {
  if (cardboardBag) cardboardBag->SetActive(true);
  // The line drops whoever is first without being told who leaves, so this is for the front
  // customer to call.
  if (receptionLine) receptionLine->RemoveCustomerFromLine();
  if (reception) {
    // itemsBought still holds the whole order here: two products give 4 x 2 = 8 notes.
    if (Moneys* pile = reception->MoneyArea()) pile->SetMoney(kNotesPerProduct * boughtCount(), transform(), 1);
  }
  if (ui) ui->CloseBubble();
  for (const Ref<GameObject>& item : itemsBought)
    if (auto* pooled = item ? item->GetComponent<PoolObject>() : nullptr) pooled->SendBackToPool();
  SpawnNewCustomer();
}

void CustomerManagerForLine::SpawnNewCustomer() {
  // Successors come from the spawner of this customer's product; the customer itself is uncounted on the spawner
  // that counted it, so a spawner's count never drifts when it feeds a line of another product's spawner.
  CustomerSpawner* successors = SpawnerFor(type);
  if (successors != nullptr) {
    // The bound is drawn again on each pass: pass 0 is below both 1 and 2, pass 1 runs only on a
    // drawn 2, and pass 2 never runs, which makes one or two requests.
    for (int pass = 0; pass < runtime().random().Range(1, 3); ++pass) successors->SpawnCustomerInTime();
  }
  CustomerSpawner* own = spawner ? spawner.get() : successors;
  // LeavingPoint also lowers the spawner's count, so it must be called just once per visit.
  if (own != nullptr) leavingPoint = own->LeavingPoint();
  state = States::Leave;
}

void CustomerManagerForLine::Leave() {
  // Without a leaving point the goal is the customer's own position, so it counts as arrived and
  // vanishes at once.
  Vector3 goal = leavingPoint ? leavingPoint->transform().position() : transform().position();
  if (movement == nullptr || movement->AmIArrivePosition(goal, kArrivedAtLeavePoint)) {
    if (spawner) {
      spawner->GiveBack(*this);
    } else {
      runtime().Destroy(gameObject());
    }
    return;
  }
  movement->GoToPosition(goal);
  if (animation) animation->Walk();
}

}  // namespace gemshaft
