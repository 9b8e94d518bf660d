// The queue in front of a sale counter: where each enrolled customer stands and who is served next. Places are
// numbered from 1 (at the counter); a straight line spaces them along one world axis, a node line puts them on
// the children of a node parent. The first enrolled customer is served first; when it leaves, everyone moves up.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"

namespace gemshaft {

class CustomerManagerForLine;

class Line : public Component {
 public:
  COMPONENT_BASE(Line, Component);
  enum class LineType { Straigt = 0, Node = 1 };
  enum class LineAxis { X = 0, Y = 1, Z = 2 };
  enum class LineDirection { Minus = 0, Plus = 1 };

  // Level data.
  LineType lineType = LineType::Straigt;
  LineAxis lineAxis = LineAxis::Z;
  LineDirection lineDirection = LineDirection::Minus;
  float lineDistance = 1.5f;    // between two neighbouring places of a straight line
  Ref<GameObject> nodesParent;  // a node line's places, in child order
  static void Fields(auto& f) {
    FIELD(lineType);
    FIELD(lineAxis);
    FIELD(lineDirection);
    FIELD(lineDistance, kNonNegative);
    FIELD(nodesParent);
  }

  // Run-time state.
  std::vector<Ref<GameObject>> nodes;                        // filled from nodesParent when first needed
  std::vector<Ref<CustomerManagerForLine>> customersAll;     // every enrolled customer; index 0 is served next
  std::vector<Ref<CustomerManagerForLine>> customersInLine;  // those that have reached their place once
  int enrolled() const { return static_cast<int>(customersAll.size()); }

  // Enrols the customer and gives it the last place as its target.
  void AddCustomerToLineAndSetTargetPosition(CustomerManagerForLine& customer);
  void CustomerReachedTheLine(CustomerManagerForLine& customer);
  // The customer to serve: none until someone has reached its place, then the first enrolled.
  CustomerManagerForLine* FirstCustomer() const;
  // The front customer leaves; everyone else gets the place one nearer the counter.
  void RemoveCustomerFromLine();
  void ReArrangeLine();
  // World position of place `index` (from 1). A node line has a place for every node; places past its last
  // node continue from the last node as a straight line would (the line's axis, direction and spacing), so a
  // queue longer than the designer planned still gets places of its own instead of failing.
  Vector3 GetLinePosition(int index);
  void FindNodes();
  void SetCustomerInFrontIfExist(CustomerManagerForLine& customer);

 protected:
  void TakeRoom() override;

 private:
  static constexpr size_t kRoom = 12;
  Vector3 Along(Vector3 from, int steps) const;
};

// The line of a counter: the class customers look their line up by, on the counter's object.
class ReceptionLine final : public Line {};

ENUM_NAMES(Line::LineType, Straigt, Node);
ENUM_NAMES(Line::LineAxis, X, Y, Z);
ENUM_NAMES(Line::LineDirection, Minus, Plus);

}  // namespace gemshaft
