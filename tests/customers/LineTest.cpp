// The queue: straight and node places, serving order, moving up.
#include "customers/SalesFixture.h"

namespace gemshaft {
namespace {

// Checks where a line puts its places and whom it serves. The first two tests set the line's
// layout fields directly and ask for places by their number, which starts at 1; the last enrols
// customers through the spawner and drives arrival and departure by hand, so no frames have to
// run.
class LineTest : public SalesFixture {};

TEST_F(LineTest, StraightPlacesRunAlongOneAxisFromTheLinesOwnPosition) {
  using A = Line::LineAxis;
  using D = Line::LineDirection;
  // The expected offset is (index - 1) times the distance along the signed axis: place 3 at 1.5 on
  // minus Z is -3, and place 5 at 0.5 on minus X is -2.
  struct Case {
    A axis;
    D direction;
    float distance;
    int index;
    Vector3 offset;
  } cases[] = {
      {A::Z, D::Minus, 1.5f, 1, {0, 0, 0}},  {A::Z, D::Minus, 1.5f, 2, {0, 0, -1.5f}},
      {A::Z, D::Minus, 1.5f, 3, {0, 0, -3}}, {A::X, D::Plus, 2, 3, {4, 0, 0}},
      {A::Y, D::Plus, 1, 2, {0, 1, 0}},      {A::X, D::Minus, 0.5f, 5, {-2, 0, 0}},
  };
  const Vector3 at = line->transform().position();
  for (const Case& c : cases) {
    line->lineAxis = c.axis;
    line->lineDirection = c.direction;
    line->lineDistance = c.distance;
    Vector3 place = line->GetLinePosition(c.index);
    EXPECT_NEAR(glm::length(place - (at + c.offset)), 0, 1e-5) << "place " << c.index;
  }
}

TEST_F(LineTest, ANodeLineUsesItsNodesAndCarriesOnStraightPastTheLast) {
  GameObject& nodes = runtime.CreateGameObject("Nodes");
  const Vector3 points[] = {{1, 2, -7}, {2, 2, -8}, {4, 2, -8}};
  // The nodes are created as children in queue order, so child 0 is place 1.
  for (Vector3 p : points) runtime.CreateGameObject("Node", &nodes.transform()).transform().SetPosition(p);
  line->lineType = Line::LineType::Node;
  line->nodesParent = nodes;
  line->lineAxis = Line::LineAxis::X;
  line->lineDirection = Line::LineDirection::Plus;
  line->lineDistance = 1.25f;
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(line->GetLinePosition(i), points[i - 1]);
  // More customers than nodes: the queue goes on past the last node instead of failing.
  EXPECT_EQ(line->GetLinePosition(4), Vector3(5.25f, 2, -8));
  // Three places past the last node at x = 4: 4 + 3 * 1.25 = 7.75, with y and z kept from that
  // node.
  EXPECT_EQ(line->GetLinePosition(6), Vector3(7.75f, 2, -8));
}

TEST_F(LineTest, NobodyIsServedUntilSomeoneReachedItsPlaceAndLeavingMovesEveryoneUp) {
  // The fixture leaves the spawner inactive, so it is switched on before it is asked for
  // customers.
  spawner->gameObject().SetActive(true);
  std::vector<CustomerManagerForLine*> queue;
  for (int i = 0; i < 3; ++i) {
    spawner->SpawnCustomerImmediately();
    queue.push_back(spawner->lastCustomerSpawned.get());
  }
  EXPECT_EQ(line->FirstCustomer(), nullptr);  // enrolled, but nobody has stood at a place yet
  // The second customer reports first on purpose: an arrival opens serving, but enrolment order
  // decides who is served.
  line->CustomerReachedTheLine(*queue[1]);
  EXPECT_EQ(line->FirstCustomer(), queue[0]);  // the first enrolled is served first
  line->CustomerReachedTheLine(*queue[0]);
  // Takes no argument: it is the front customer, queue[0], that goes, and the others' targets
  // shift by one place at once.
  line->RemoveCustomerFromLine();
  EXPECT_EQ(line->enrolled(), 2);
  EXPECT_EQ(queue[1]->TargetPositionToGo(), line->GetLinePosition(1));
  EXPECT_EQ(queue[2]->TargetPositionToGo(), line->GetLinePosition(2));
  EXPECT_EQ(line->FirstCustomer(), queue[1]);
}

}  // namespace
}  // namespace gemshaft
