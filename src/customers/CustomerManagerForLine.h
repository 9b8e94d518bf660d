// A customer of a counter's line: walks to its place, waits behind the customer in front, and at the front faces
// the counter, orders one or two pieces of its jewellery and takes them from the counter. Then it pays onto the
// counter's money pile, leaves the line with a paper bag, sends for successors and walks off to vanish.
#pragma once

#include <vector>

#include "customers/CustomerManager.h"
#include "customers/JewelleryType.h"
#include "customers/Picture.h"
#include "customers/Reception.h"

namespace gemshaft {

class CustomerSpawner;

class CustomerManagerForLine final : public CustomerManager {
 public:
  using Types = JewelleryType;
  enum class States { Wait = 0, GetInLine = 1, Leave = 2 };

  // Level data (on the customer templates; the spawner sets the type and the counter of each new customer).
  Types type = Types::Ring;
  Picture necklaceImage, ringImage, earringImage;
  int minimumOrderCount = 1;  // inclusive
  int maximumOrderCount = 3;  // exclusive
  Ref<GameObject> cardboardBag;
  static void Fields(auto& f) {
    FIELD(type);
    FIELD(reception);
    FIELD(necklaceImage);
    FIELD(ringImage);
    FIELD(earringImage);
    FIELD(minimumOrderCount, kCount);
    FIELD(maximumOrderCount, kCount);
    FIELD(cardboardBag);
  }
  static void Check(const CustomerManagerForLine& c, LevelChecks& problems) {
    if (c.minimumOrderCount < 1 || c.maximumOrderCount <= c.minimumOrderCount)
      problems.push_back({"maximumOrderCount", "orders need 1 <= minimumOrderCount < maximumOrderCount"});
  }

  // Run-time state.
  States state = States::Wait;
  Ref<GameObject> receptionPoint;  // "LookAtPoint" of the line's object: what the front customer faces
  Ref<CustomerManagerForLine> customerManagerInFrontInLine;
  bool amIWaitingInLine = false;
  bool ordered = false;
  bool checkedCurrentItems = false;
  std::vector<Ref<GameObject>> itemsBought;
  // The spawner that placed and counted this customer: it is uncounted there again when it leaves, and takes it
  // back into its stock at the end of its walk off.
  Ref<CustomerSpawner> spawner;
  int model = -1;  // which of the spawner's templates it is a copy of
  static void StateFields(auto& f) {
    CustomerManager::StateFields(f);
    FIELD(state);
    FIELD(type);
    FIELD(amIWaitingInLine);
    FIELD(ordered);
  }
  int boughtCount() const { return static_cast<int>(itemsBought.size()); }

  void DetermineType(Types t) { type = t; }
  bool AmIWaitingInLine() const { return state == States::GetInLine; }
  CustomerManagerForLine* CustomerInFrontInLine() const { return customerManagerInFrontInLine.get(); }
  void CustomerInFrontInLine(CustomerManagerForLine* customer) { customerManagerInFrontInLine = customer; }

  // The counter tells the front customer of a product just put down.
  void PlayerAddedItemToReception(GameObject& item);

  // What Start does: finds the line, the counter and the point to face, and gets in line. A customer back from
  // its spawner's stock has started before, so the spawner calls this when it sends it out again.
  void JoinCounter();
  // On the way into its spawner's stock: everything the customer did on its visit is undone, so that it comes out
  // again as `made` (its template) would be copied.
  void PutBackAsMadeBy(const CustomerManagerForLine& made, const Transform& madeTransform);

  void GetInLine();
  void Leave();
  void GiveOrderAndCheckCurrentItems();
  void Order();
  void Leaveline();
  void SpawnNewCustomer();

 protected:
  void TakeRoom() override;
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  Routine LeaveLineDirect();
  const Picture& PictureOf(Types t) const;
};

ENUM_NAMES(CustomerManagerForLine::States, Wait, GetInLine, Leave);

}  // namespace gemshaft
