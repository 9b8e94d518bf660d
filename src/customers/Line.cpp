/*
 * Keeps two lists: customersAll in order of enrolment, which decides the places, and
 * customersInLine in order of arrival. Places count from 1 at the front, and a removal moves the
 * targets of those behind up by one.
 */
#include "customers/Line.h"

#include <algorithm>

#include "customers/CustomerManagerForLine.h"

namespace gemshaft {

// Room for a full line from the start (six counted customers and the successors on their way), so that
// customers joining and leaving never grow the lists during play.
void Line::TakeRoom() {
  customersAll.reserve(kRoom);
  customersInLine.reserve(kRoom);
}

void Line::AddCustomerToLineAndSetTargetPosition(CustomerManagerForLine& customer) {
  customersAll.push_back(customer);
  customer.TargetPositionToGo(GetLinePosition(enrolled()));
}

void Line::CustomerReachedTheLine(CustomerManagerForLine& customer) {
  customersInLine.push_back(customer);
}

CustomerManagerForLine* Line::FirstCustomer() const {
  // There is no first customer until someone has arrived, but the answer is then the front of
  // customersAll, not the first to arrive.
  if (customersInLine.empty() || customersAll.empty()) return nullptr;
  return customersAll.front().get();
}

void Line::RemoveCustomerFromLine() {
  CustomerManagerForLine* first = FirstCustomer();
  if (first != nullptr) {
    auto it = std::find(customersInLine.begin(), customersInLine.end(), first);
    if (it != customersInLine.end()) customersInLine.erase(it);
  }
  if (!customersAll.empty()) customersAll.erase(customersAll.begin());
  ReArrangeLine();
}

void Line::ReArrangeLine() {
  for (size_t i = 0; i < customersAll.size(); ++i)
    if (CustomerManagerForLine* customer = customersAll[i].get())
      customer->TargetPositionToGo(GetLinePosition(static_cast<int>(i) + 1));
}

Vector3 Line::Along(Vector3 from, int steps) const {
  float a = lineDistance * static_cast<float>(lineDirection == LineDirection::Plus ? steps : -steps);
  from[static_cast<int>(lineAxis)] += a;
  return from;
}

Vector3 Line::GetLinePosition(int index) {
  if (lineType == LineType::Node) {
    if (nodes.empty()) FindNodes();
    if (nodes.empty()) return Along(transform().position(), index - 1);
    int last = static_cast<int>(nodes.size());
    // With 4 nodes, place 6 is held to node 4 and then moved 6 - 4 = 2 steps along the axis, so a
    // line longer than its nodes carries on past the last one.
    int at = std::clamp(index, 1, last);
    const Ref<GameObject>& node = nodes[static_cast<size_t>(at - 1)];
    Vector3 base = node ? node->transform().position() : transform().position();
    return Along(base, index - at);
  }
  return Along(transform().position(), index - 1);
}

void Line::FindNodes() {
  if (!nodesParent) return;
  for (Transform* child : nodesParent->transform().children()) nodes.push_back(child->gameObject());
}

void Line::SetCustomerInFrontIfExist(CustomerManagerForLine& customer) {
  // `customer` is taken to be the last arrival: with three in the list, the one in front of it is
  // at index 1.
  if (customersInLine.size() > 1) customer.CustomerInFrontInLine(customersInLine[customersInLine.size() - 2].get());
}

}  // namespace gemshaft
