// A sale counter for one kind of jewellery. Standing at it, the player hands matching products over one at a time;
// each flies onto the counter's pile, where the customer at the front of the counter's line takes it. The counter
// knows its line (on the same object) and the money pile where its customers pay.
#pragma once

#include <vector>

#include "customers/JewelleryType.h"
#include "economy/Moneys.h"
#include "frame/OnboardingPoint.h"
#include "platform/core/Component.h"
#include "platform/core/Runtime.h"

namespace gemshaft {

class CharacterStack;
class Line;

class Reception final : public Component {
 public:
  using Types = JewelleryType;

  // Level data.
  Ref<Moneys> moneyArea;                // where this counter's customers pay
  Ref<GameObject> itemsPlace;           // the base of the product pile on the counter
  Types type = Types::Ring;             // the product this counter takes
  Ref<OnboardingPoint> sellOnboarding;  // the guided step of a first sale here
  static void Fields(auto& f) {
    FIELD(moneyArea);
    FIELD(itemsPlace);
    FIELD(type);
    FIELD(sellOnboarding);
  }

  // Found when it starts.
  Ref<Line> line;
  float stackHeight = 0.3f;

  // Run-time state: products lying on the counter and not yet taken, in the order they were put down.
  std::vector<Ref<GameObject>> items;
  int itemCount() const { return static_cast<int>(items.size()); }

  // The topmost hand item of this counter's kind goes onto the counter; at most one a call.
  void AddItemIfSameType(CharacterStack& stack, bool isAI);
  void AddItem(CharacterStack& stack, GameObject& item);
  Moneys* MoneyArea() const { return moneyArea.get(); }
  const std::vector<Ref<GameObject>>& Items() const { return items; }
  // Takes the item off the list only; it stays where it lies until its buyer leaves.
  void DeleteItem(const GameObject& item);
  void RePositionItems();
  void InformCustomerIfThereIsOne(GameObject& item);

 protected:
  void TakeRoom() override;
  void Start() override;

 private:
  Vector3 PilePosition(int index) const;
};

}  // namespace gemshaft
