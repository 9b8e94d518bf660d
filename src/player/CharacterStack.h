// A carrier's two stacks: the back stack holds mine objects, the hand stack everything else. Items jump on at the
// top, sway behind the carrier and leave from the top or from wherever the wanted kind lies. Capacities and two
// short intervals (one for taking, one for giving) make items move one at a time while the carrier stands in a
// zone. This is the only way items enter or leave a carrier's hands and back.
#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/physics/CapsuleCollider.h"
#include "player/PlusStack.h"

namespace gemshaft {

class CharacterAnimation;
class CharacterCollision;

class CharacterStack : public Component {
 public:
  COMPONENT_BASE(CharacterStack, Component);
  // Level data.
  Ref<PlusStack> plusStackUI;
  int maxObjectCountInBack = 10;
  int maxObjectCountInHand = 10;
  Ref<GameObject> fullText;                 // the full label over the carrier
  Ref<CapsuleCollider> doorPhysicCollider;  // opens doors; larger while something is carried in the hand
  bool isAI = false;                        // non-player carriers feel and show nothing
  static void Fields(auto& f) {
    FIELD(plusStackUI);
    FIELD(maxObjectCountInBack, kCount);
    FIELD(maxObjectCountInHand, kCount);
    FIELD(fullText);
    FIELD(doorPhysicCollider);
    FIELD(isAI);
  }

  // Found at initialisation.
  Ref<GameObject> backStackPoint;  // child "BackStackPoint"
  Ref<GameObject> handStackPoint;  // child "HandStackPoint"
  Ref<CharacterAnimation> animation;
  Ref<CharacterCollision> collision;

  // Run-time state.
  std::vector<Ref<GameObject>> backStackingList;  // bottom first
  std::vector<Ref<GameObject>> handStackingList;
  // Game time of the last item in or out (or of leaving a zone). Kept in double precision so that the
  // interval checks stay exact however long the game has been running.
  double lastCollectionTime = 0;
  float setObjectTime = 0.1f;  // least time before the next item may be given
  float getObjectTime = 0.1f;  // least time before the next item may be taken into the hand
  // False from CloseAllHandStacks until OpenAllHandStacks: the hand's items are hidden meanwhile.
  bool handStacksOpen = true;
  static void StateFields(auto& f) {
    FIELD(maxObjectCountInBack);
    FIELD(maxObjectCountInHand);
    FIELD(handStacksOpen);
  }
  int backCount() const { return static_cast<int>(backStackingList.size()); }
  int handCount() const { return static_cast<int>(handStackingList.size()); }

  // Capacity and timing checks. A failed capacity check shows the full label.
  bool CharacterBackStackable();
  bool CharacterHandStackable();
  bool CharacterCanSetItem() const;
  bool CheckBackStackIsFull();  // true (label hidden) while below capacity
  bool CheckHandStackIsFull();
  void ArrangeStackTime();
  bool HaveMeltedDiamondInHand() const;

  // Putting in: the item jumps onto the top. Never refused (callers check first); a missing item does nothing.
  void TakeObjectToBack(GameObject* obj);
  void TakeObjectToHand(GameObject* obj);

  // Taking out: the item comes out of the stack and stops following it; null when nothing matches. The caller
  // re-seats the rest (ArrangeBackStack / ArrangeHandStack) unless said otherwise; hand removals also update the
  // carrying animation.
  GameObject* GetObjectFromBackAndRemove(std::string_view tag);  // the topmost of that kind
  GameObject* GetObjectFromHandAndRemove(std::string_view tag);
  GameObject* GetObjectFromBackAndRemove(const GameObject* obj);  // that very item
  GameObject* GetObjectFromHandAndRemove(const GameObject* obj);
  // From the top down, the first item of any of these kinds (at each height the kinds in list order).
  GameObject* GetObjectFromBackAndRemove(std::initializer_list<std::string_view> tags);
  GameObject* GetObjectFromHandAndRemove(std::initializer_list<std::string_view> tags);
  GameObject* GetLastObjectFromBackAndRemove();  // re-seats the back stack itself
  GameObject* GetLastObjectFromHandAndRemove();

  void ArrangeBackStack();
  void ArrangeHandStack();
  void CloseAllHandStacks();
  void OpenAllHandStacks();
  void OpenFullText();  // hides itself again after 2 s
  void CloseFullText();
  // Drops the whole back stack around the carrier, each item a pick-up on the ground again.
  void ReleaseAllStacks();
  void OpenPlusStackAI(GameObject* obj);
  // Takes room for full stacks at the current limits, so that stacking in play never grows the lists; called when
  // the carrier wakes and whenever an upgrade raises the limits.
  void MakeRoomForFullStacks();

  virtual void BiggerCharacterControllerAndDoorPhysicCollider() {}
  virtual void SmallerCharacterControllerAndDoorPhysicCollider() {}

 protected:
  void Awake() override;

 private:
  void TakeObject(GameObject* obj, std::vector<Ref<GameObject>>& list, const Ref<GameObject>& point, bool hand);
  GameObject* RemoveAt(std::vector<Ref<GameObject>>& list, size_t i, bool hand);
  static void Arrange(std::vector<Ref<GameObject>>& list, const Ref<GameObject>& point, Tweens& tweens);
  void CarryingCheck();
  bool Elapsed(float interval) const;
};

}  // namespace gemshaft
