/*
 * Moves items in and out of two lists in which an item's index is its place in the stack, counted
 * from the bottom. Items enter through TakeObject and leave singly through RemoveAt, which keep
 * the list, the item's follower and the hand's carrying state in step; Arrange then gives the
 * remaining items their new index and height. Callers check room and timing first, then move the
 * item, then re-seat. Both stacks share lastCollectionTime, so an item taken onto the back also
 * delays the next hand item.
 */
#include "player/CharacterStack.h"

#include <algorithm>

#include "frame/Tags.h"
#include "frame/Vibrations.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tweens.h"
#include "player/CharacterAnimation.h"
#include "player/CharacterCollision.h"
#include "player/PlayerHooks.h"
#include "player/PlusStack.h"
#include "player/StackObjectMovement.h"

namespace gemshaft {

namespace {
constexpr float kJumpTime = 0.25f;
constexpr float kTurnTime = 0.1f;
constexpr float kSeatTime = 0.01f;
constexpr float kFullTextTime = 2.0f;
constexpr float kDropForce = 100.0f;
constexpr float kDropRadius = 5.0f;
}  // namespace

// A carrier lacking one of these children simply has no such stack: TakeObject does nothing
// without its point.
void CharacterStack::Awake() {
  if (Transform* back = transform().Find("BackStackPoint")) backStackPoint = back->gameObject();
  if (Transform* hand = transform().Find("HandStackPoint")) handStackPoint = hand->gameObject();
  animation = GetComponent<CharacterAnimation>();
  collision = GetComponent<CharacterCollision>();
  MakeRoomForFullStacks();
}

// A negative limit counts as zero here, since casting it to size_t would ask for an enormous
// reservation.
void CharacterStack::MakeRoomForFullStacks() {
  backStackingList.reserve(static_cast<size_t>(std::max(maxObjectCountInBack, 0)));
  handStackingList.reserve(static_cast<size_t>(std::max(maxObjectCountInHand, 0)));
}

bool CharacterStack::Elapsed(float interval) const {
  // The comparison is strict: with an interval of 0.1, exactly 0.1 s after the last item is still
  // too soon.
  return runtime().time().time - lastCollectionTime > static_cast<double>(interval);
}

bool CharacterStack::CharacterBackStackable() {
  if (backCount() < maxObjectCountInBack) return true;
  OpenFullText();
  return false;
}

bool CharacterStack::CharacterHandStackable() {
  if (handCount() >= maxObjectCountInHand) {
    OpenFullText();
    return false;
  }
  // Having room but coming too soon also gives false, though without showing the label.
  return Elapsed(getObjectTime);
}

bool CharacterStack::CharacterCanSetItem() const {
  return Elapsed(setObjectTime);
}

bool CharacterStack::CheckBackStackIsFull() {
  if (backCount() < maxObjectCountInBack) {
    CloseFullText();
    return true;
  }
  OpenFullText();
  return false;
}

bool CharacterStack::CheckHandStackIsFull() {
  if (handCount() < maxObjectCountInHand) {
    CloseFullText();
    return true;
  }
  OpenFullText();
  return false;
}

void CharacterStack::ArrangeStackTime() {
  lastCollectionTime = runtime().time().time;
}

bool CharacterStack::HaveMeltedDiamondInHand() const {
  for (const Ref<GameObject>& item : handStackingList) {
    if (item && item->CompareTag(Tags::MeltedDiamond)) return true;
  }
  return false;
}

void CharacterStack::TakeObjectToBack(GameObject* obj) {
  TakeObject(obj, backStackingList, backStackPoint, false);
}

void CharacterStack::TakeObjectToHand(GameObject* obj) {
  TakeObject(obj, handStackingList, handStackPoint, true);
}

void CharacterStack::TakeObject(GameObject* obj, std::vector<Ref<GameObject>>& list, const Ref<GameObject>& point,
                                bool hand) {
  if (obj == nullptr || !point) return;
  // Counted before the item is added, so this is the new item's index: on a stack of three, n is 3
  // and the jump power 4.
  int n = static_cast<int>(list.size());
  obj->transform().SetParent(nullptr);
  StackObjectMovement::Attach(*obj, n, *point);
  Tweens& tweens = runtime().tweens();
  // Each item jumps higher than the one before, so it clears the stack it lands on.
  tweens.Jump(obj->transform(), StackObjectMovement::Seat(*point, n), static_cast<float>(n + 1), 1, kJumpTime)
      .OnComplete([self = Ref<CharacterStack>(this), hand] {
        if (!self) return;
        Vibrations::Stack(self->isAI);
        if (hand) {
          self->ArrangeHandStack();
        } else {
          self->ArrangeBackStack();
        }
      });
  // The item has no parent now, so its local rotation is its world rotation: it turns to the
  // world's axes, not the carrier's.
  tweens.LocalRotate(obj->transform(), Vector3(0.0f), kTurnTime);
  list.emplace_back(*obj);
  ArrangeStackTime();
  // These checks read the count with the new item in it, so they must follow the emplace. The item
  // that fills the stack shows the label at once.
  if (hand) {
    CheckHandStackIsFull();
    CarryingCheck();
  } else {
    CheckBackStackIsFull();
  }
}

// The item is erased before CarryingCheck, which must see the new count. The items above move down
// one index in the list, but their followers learn of it only when the stack is arranged. An entry
// whose object is gone is removed and returned as null.
GameObject* CharacterStack::RemoveAt(std::vector<Ref<GameObject>>& list, size_t i, bool hand) {
  GameObject* item = list[i].get();
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
  if (item != nullptr) StackObjectMovement::Detach(*item);
  if (hand) CarryingCheck();
  return item;
}

namespace {
// Index of the topmost item the test accepts, or -1.
template <class Test>
std::ptrdiff_t FindFromTop(const std::vector<Ref<GameObject>>& list, Test test) {
  // The index is signed so that the countdown can pass zero and end; an empty list starts at -1
  // and skips the loop.
  for (auto i = static_cast<std::ptrdiff_t>(list.size()) - 1; i >= 0; --i) {
    const GameObject* item = list[static_cast<size_t>(i)].get();
    if (item != nullptr && test(*item)) return i;
  }
  return -1;
}
}  // namespace

GameObject* CharacterStack::GetObjectFromBackAndRemove(std::string_view tag) {
  auto i = FindFromTop(backStackingList, [tag](const GameObject& o) { return o.CompareTag(tag); });
  return i < 0 ? nullptr : RemoveAt(backStackingList, static_cast<size_t>(i), false);
}

GameObject* CharacterStack::GetObjectFromHandAndRemove(std::string_view tag) {
  auto i = FindFromTop(handStackingList, [tag](const GameObject& o) { return o.CompareTag(tag); });
  return i < 0 ? nullptr : RemoveAt(handStackingList, static_cast<size_t>(i), true);
}

// The pointer is only compared, never followed, so a null or an item not in this stack finds
// nothing.
GameObject* CharacterStack::GetObjectFromBackAndRemove(const GameObject* obj) {
  auto i = FindFromTop(backStackingList, [obj](const GameObject& o) { return &o == obj; });
  return i < 0 ? nullptr : RemoveAt(backStackingList, static_cast<size_t>(i), false);
}

GameObject* CharacterStack::GetObjectFromHandAndRemove(const GameObject* obj) {
  auto i = FindFromTop(handStackingList, [obj](const GameObject& o) { return &o == obj; });
  return i < 0 ? nullptr : RemoveAt(handStackingList, static_cast<size_t>(i), true);
}

namespace {
bool AnyTag(const GameObject& o, std::initializer_list<std::string_view> tags) {
  for (std::string_view tag : tags) {
    if (o.CompareTag(tag)) return true;
  }
  return false;
}
}  // namespace

GameObject* CharacterStack::GetObjectFromBackAndRemove(std::initializer_list<std::string_view> tags) {
  // Capturing the list copies only a view of the tags, which is enough because the test is used
  // only during this call.
  auto i = FindFromTop(backStackingList, [tags](const GameObject& o) { return AnyTag(o, tags); });
  return i < 0 ? nullptr : RemoveAt(backStackingList, static_cast<size_t>(i), false);
}

GameObject* CharacterStack::GetObjectFromHandAndRemove(std::initializer_list<std::string_view> tags) {
  auto i = FindFromTop(handStackingList, [tags](const GameObject& o) { return AnyTag(o, tags); });
  return i < 0 ? nullptr : RemoveAt(handStackingList, static_cast<size_t>(i), true);
}

GameObject* CharacterStack::GetLastObjectFromBackAndRemove() {
  if (backStackingList.empty()) return nullptr;
  GameObject* item = RemoveAt(backStackingList, backStackingList.size() - 1, false);
  ArrangeBackStack();
  return item;
}

GameObject* CharacterStack::GetLastObjectFromHandAndRemove() {
  if (handStackingList.empty()) return nullptr;
  return RemoveAt(handStackingList, handStackingList.size() - 1, true);
}

void CharacterStack::Arrange(std::vector<Ref<GameObject>>& list, const Ref<GameObject>& point, Tweens& tweens) {
  if (!point) return;
  for (size_t i = 0; i < list.size(); ++i) {
    GameObject* item = list[i].get();
    // An entry whose object is gone is skipped but keeps its index, so the items above it are
    // seated as if it were still there.
    if (item == nullptr) continue;
    int index = static_cast<int>(i);
    if (auto* follower = item->GetComponent<StackObjectMovement>()) follower->index = index;
    Vector3 here = item->transform().position();
    Vector3 seat = StackObjectMovement::Seat(*point, index);
    // Only the height is corrected; x and z stay where the item is now, so re-seating does not
    // pull a swaying stack straight.
    tweens.Move(item->transform(), Vector3(here.x, seat.y, here.z), kSeatTime);
  }
}

void CharacterStack::ArrangeBackStack() {
  Arrange(backStackingList, backStackPoint, runtime().tweens());
}

void CharacterStack::ArrangeHandStack() {
  Arrange(handStackingList, handStackPoint, runtime().tweens());
}

// Hidden items stay in the list, so they still count towards the hand's capacity.
void CharacterStack::CloseAllHandStacks() {
  handStacksOpen = false;
  for (const Ref<GameObject>& item : handStackingList) {
    if (item) item->SetActive(false);
  }
}

void CharacterStack::OpenAllHandStacks() {
  handStacksOpen = true;
  for (const Ref<GameObject>& item : handStackingList) {
    if (item) item->SetActive(true);
  }
}

void CharacterStack::OpenFullText() {
  // While the label is showing, further calls end here, so a carrier refused every frame schedules
  // one hiding instead of one per frame.
  if (!fullText || fullText->activeSelf()) return;
  fullText->SetActive(true);
  Invoke(&CharacterStack::CloseFullText, kFullTextTime);
}

void CharacterStack::CloseFullText() {
  if (fullText && fullText->activeSelf()) fullText->SetActive(false);
}

void CharacterStack::ReleaseAllStacks() {
  Vector3 centre = transform().position();
  for (const Ref<GameObject>& item : backStackingList) {
    if (!item) continue;
    // The item must stop following the carrier before it falls, or the follower would still hold
    // it to the stack.
    StackObjectMovement::Detach(*item);
    // Falling may add a body to the item, so its component list is not walked while it falls.
    if (auto* droppable = item->GetComponent<GroundDroppable>()) droppable->FallToTheGround();
    // The body is looked up only after the fall, which may have just added it.
    if (auto* body = item->GetComponent<Rigidbody>()) body->AddExplosionForce(kDropForce, centre, kDropRadius);
  }
  // Emptied in one go after the loop, since erasing entries inside it would invalidate the
  // iteration.
  backStackingList.clear();
}

void CharacterStack::OpenPlusStackAI(GameObject* obj) {
  if (isAI || !plusStackUI || obj == nullptr) return;
  plusStackUI->OpenPlusStackUI(obj->tag());
}

// Must run after the list has changed. A count of 1 is reached both from 0 and from 2, so the
// carrying trigger and the Bigger hook can come several times in a row, and an override must set
// its size outright and not add to it. Counts of 2 or more change nothing.
void CharacterStack::CarryingCheck() {
  if (handCount() == 1) {
    if (animation) animation->CarryingInHand();
    BiggerCharacterControllerAndDoorPhysicCollider();
  } else if (handCount() == 0) {
    if (animation) animation->NotCarryingInHand();
    SmallerCharacterControllerAndDoorPhysicCollider();
  }
}

}  // namespace gemshaft
