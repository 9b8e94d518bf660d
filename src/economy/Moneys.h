// A money pile on the floor by a counter or the truck. Payments drop as notes onto the places the designer laid
// out, one after another; walking into the pile's collect zone fades the notes and sends one coin per note to the
// money counter. The notes are the level's own objects, shown and hidden again, never made or destroyed.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"

namespace gemshaft {

class Moneys final : public Component {
 public:
  // One place of the pile: the note shown there and the renderer whose material fades.
  struct Money {
    Ref<GameObject> note;
    Ref<MeshRenderer> renderer;
  };

  // Level data.
  std::vector<Ref<GameObject>> moneysInScene;  // the notes, one per place, in filling order
  Ref<Text> uiMoneyValueText;                  // the floating "+80$" above the pile
  int startingMoneyCount = 0;                  // places filled when the scene starts
  static void Fields(auto& f) {
    FIELD(moneysInScene);
    FIELD(uiMoneyValueText);
    FIELD(startingMoneyCount, kCount);
  }
  static void Check(const Moneys& pile, LevelChecks& problems) {
    // A pile without a place would show nothing of any payment.
    if (pile.moneysInScene.empty()) problems.push_back({"moneysInScene", "must list at least one note"});
    if (pile.startingMoneyCount < 0 || pile.startingMoneyCount > static_cast<int>(pile.moneysInScene.size()))
      problems.push_back({"startingMoneyCount", "must be from 0 to the number of notes in moneysInScene"});
  }

  // Built at creation.
  Ref<BoxCollider> collectTrigger;  // the child "Trigger"
  std::vector<Money> moneys;
  std::vector<Vector3> positions;  // each place's local position as laid out

  // Run-time state.
  int openMoneyCount = 0;  // places 0 .. openMoneyCount - 1 hold a note
  bool isOnGetProcess = false;
  float uiMoneyValue = 0;
  static void StateFields(auto& f) {
    FIELD(openMoneyCount);
    FIELD(isOnGetProcess);
    FIELD(uiMoneyValue);
  }

  int capacity() const { return static_cast<int>(moneys.size()); }

  // A payment of `moneyCount` notes jumping from `aiSpendMoney`, one every 0.15 / `speed` s. While the pile is
  // being collected the payment is credited at once instead, and so is a note that finds the pile full.
  void SetMoney(int moneyCount, Transform& aiSpendMoney, int speed);
  // Collects every note on the pile (the player walked in); an empty pile, or one being collected, ignores it.
  void GetMoney();
  // Sizes the collect zone for `count` notes; 0 or less moves it out of reach.
  void ArrangeCollider(int count);

 protected:
  void TakeRoom() override;
  void Awake() override;

 private:
  Routine Drop(int moneyCount, Ref<GameObject> payer, Vector3 from, int speed);
  Routine Collect();
  Routine FadeOut(int place);
  Routine TextPopIn();
  Routine TextFadeOut(float time);
  // Credits `notes` notes straight to the balance; `shown` adds them to the floating total of a collection.
  void CreditAtOnce(int notes, bool shown = true);
};

}  // namespace gemshaft
