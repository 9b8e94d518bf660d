// World and local placement under turned and unevenly scaled parents, checked against the product of the chain's
// matrices: points in and out of a transform's space, reparenting with and without keeping the world placement,
// and copies made at the root keeping where the original stood in the world.
#include <gtest/gtest.h>

#include <iterator>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"

namespace gemshaft {
namespace {

// Builds an independent reference for transform placement: local matrices are made from the local
// position, rotation and scale, then multiplied up the parent links, and what Transform reports is
// compared with that product. The fixture's Build makes a fresh Root, Mid and Leaf chain from one
// row of a table, and the tests then set, reparent, copy or order transforms in the one runtime
// they share. Because the matrices are worked out again from local values on each call, they also
// check setters without leaning on Transform's own world getters. Build must run before root, mid
// or leaf is used.
glm::mat4 LocalMatrix(const Transform& t) {
  return glm::translate(glm::mat4(1), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
         glm::scale(glm::mat4(1), t.localScale());
}

// Recurses to the root, with the parent's matrix on the left so that a point passes through the
// leaf's own placement first. A full matrix also holds the shear that a turned child gets inside
// an uneven scale, which a single position, rotation and scale cannot express.
glm::mat4 WorldMatrix(const Transform& t) {
  return t.parent() == nullptr ? LocalMatrix(t) : WorldMatrix(*t.parent()) * LocalMatrix(t);
}

// The 1 in the fourth place makes the matrix's translation count; with 0 the point would be
// treated as a direction.
Vector3 Apply(const glm::mat4& m, Vector3 p) {
  return Vector3(m * glm::vec4(p, 1));
}

void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// A quaternion and its negative stand for the same rotation, so the dot product of two equal unit
// rotations may be 1 or -1, and the sign is dropped.
void ExpectSameRotation(Quaternion actual, Quaternion expected) {
  EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f);
}

struct Chain {
  Vector3 rootEuler, rootScale, midEuler, midScale;
};

// In the third chain Mid's quarter turn points Leaf's local x along Root's z, so Root's doubled x
// must not lengthen Leaf's offset; code that merely multiplied scales axis by axis would fail
// there.
const Chain kChains[] = {
    {{0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {1, 1, 1}},
    {{0, 90, 0}, {2, 2, 2}, {0, 0, 0}, {1, 1, 1}},
    {{0, 0, 0}, {2, 1, 1}, {0, 90, 0}, {1, 1, 1}},  // a turned parent inside an unevenly scaled one
    {{30, 45, 10}, {1, 3, 0.5f}, {0, -60, 20}, {2, 1, 1}},
};

class TransformTest : public ::testing::Test {
 protected:
  // Each call adds a new chain and points the three members at it. The chain built before stays in
  // the runtime, so references taken to it remain usable.
  void Build(const Chain& c) {
    root = &runtime.CreateGameObject("Root").transform();
    root->SetLocalPosition(Vector3(1, 2, 3));
    root->SetLocalEulerAngles(c.rootEuler);
    root->SetLocalScale(c.rootScale);
    mid = &runtime.CreateGameObject("Mid", root).transform();
    mid->SetLocalPosition(Vector3(-2, 0.5f, 1));
    mid->SetLocalEulerAngles(c.midEuler);
    mid->SetLocalScale(c.midScale);
    leaf = &runtime.CreateGameObject("Leaf", mid).transform();
    leaf->SetLocalPosition(Vector3(1, 0, 0));
    leaf->SetLocalEulerAngles(Vector3(0, 0, 15));
  }

  Runtime runtime;
  Transform* root = nullptr;
  Transform* mid = nullptr;
  Transform* leaf = nullptr;
};

TEST_F(TransformTest, WorldPlacementIsTheProductOfTheChainAndSettingItRoundTrips) {
  for (size_t i = 0; i < std::size(kChains); ++i) {
    SCOPED_TRACE(testing::Message() << "chain " << i);
    Build(kChains[i]);
    const glm::mat4 world = WorldMatrix(*leaf);
    ExpectNear(leaf->position(), Apply(world, Vector3(0)));
    ExpectNear(leaf->TransformPoint(Vector3(0.5f, -1, 2)), Apply(world, Vector3(0.5f, -1, 2)));
    ExpectNear(leaf->InverseTransformPoint(Apply(world, Vector3(0.5f, -1, 2))), Vector3(0.5f, -1, 2));
    // World rotation is the product of the local rotations alone; scales take no part, even uneven
    // ones.
    ExpectSameRotation(leaf->rotation(), root->localRotation() * mid->localRotation() * leaf->localRotation());

    leaf->SetPosition(Vector3(4, -1, 2));
    ExpectNear(leaf->position(), Vector3(4, -1, 2));
    // Checks the new local position through the matrices too, so that a wrong setter and a wrong
    // getter cannot cancel each other out.
    ExpectNear(Apply(WorldMatrix(*leaf), Vector3(0)), Vector3(4, -1, 2));
  }
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlacementOrTheLocalValuesAsAsked) {
  for (size_t i = 0; i < std::size(kChains); ++i) {
    SCOPED_TRACE(testing::Message() << "chain " << i);
    Build(kChains[i]);
    Transform& loose = runtime.CreateGameObject("Loose").transform();
    loose.SetLocalPosition(Vector3(3, 1, -2));
    loose.SetLocalEulerAngles(Vector3(0, 30, 0));
    const Vector3 position = loose.position();
    const Quaternion rotation = loose.rotation();

    // Without a second argument SetParent keeps the world placement. Only position and rotation
    // are compared, as a local scale cannot in general undo an uneven, turned parent.
    loose.SetParent(mid);
    ExpectNear(loose.position(), position);
    ExpectSameRotation(loose.rotation(), rotation);
    loose.SetParent(nullptr);
    ExpectNear(loose.position(), position);
    ExpectSameRotation(loose.rotation(), rotation);

    const Vector3 local = loose.localPosition();
    loose.SetParent(mid, false);
    ExpectNear(loose.localPosition(), local);
    // With the local values kept, the old root position is now read in Mid's space, so Mid's whole
    // chain moves it.
    ExpectNear(loose.position(), Apply(WorldMatrix(*mid), local));
  }
}

TEST_F(TransformTest, CopyAtTheRootStandsWhereTheOriginalStandsInTheWorld) {
  for (size_t i = 0; i < std::size(kChains); ++i) {
    SCOPED_TRACE(testing::Message() << "chain " << i);
    Build(kChains[i]);
    leaf->SetLocalScale(Vector3(0.5f, 2, 1));
    GameObject& copy = runtime.Instantiate(leaf->gameObject());
    EXPECT_EQ(copy.transform().parent(), nullptr);
    ExpectNear(copy.transform().position(), leaf->position());
    ExpectSameRotation(copy.transform().rotation(), leaf->rotation());
    ExpectNear(copy.transform().localScale(), Vector3(0.5f, 2, 1));  // the scale stays the original's own

    // The position and rotation passed in are world values even though a parent is given.
    GameObject& placed = runtime.Instantiate(leaf->gameObject(), Vector3(7, 0, 1), math::Euler(Vector3(0, 45, 0)), mid);
    EXPECT_EQ(placed.transform().parent(), mid);
    ExpectNear(placed.transform().position(), Vector3(7, 0, 1));
    ExpectSameRotation(placed.transform().rotation(), math::Euler(Vector3(0, 45, 0)));
  }
}

// World values are kept between changes: after any change up the chain, a transform whose values were read before
// gives exactly (not nearly) what a twin never read before gives, and its change stamp has grown.
TEST_F(TransformTest, KeptWorldValuesFollowEveryChangeAboveThemExactly) {
  struct Change {
    const char* name;
    void (*apply)(Transform& root, Transform& mid);
  };
  const Change changes[] = {
      {"root moves", [](Transform& root, Transform&) { root.SetPosition(Vector3(5, -1, 2)); }},
      {"root turns", [](Transform& root, Transform&) { root.SetLocalEulerAngles(Vector3(10, 20, 30)); }},
      {"root scales", [](Transform& root, Transform&) { root.SetLocalScale(Vector3(1, 2, 3)); }},
      {"mid moves", [](Transform&, Transform& mid) { mid.SetLocalPosition(Vector3(0, 4, 0)); }},
      {"mid leaves its parent", [](Transform&, Transform& mid) { mid.SetParent(nullptr, false); }},
      {"mid comes back under a moved root",
       [](Transform& root, Transform& mid) {
         // Root moves while Mid is detached, so that move cannot reach Leaf through the chain;
         // only the reattachment can tell Leaf that its kept values are out of date.
         mid.SetParent(nullptr, false);
         root.SetPosition(Vector3(3, 3, 3));
         mid.SetParent(&root, false);
       }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    Build(kChains[3]);
    // These references must be taken before the second Build, which points the members at the twin
    // chain.
    Transform& readRoot = *root;
    Transform& readMid = *mid;
    Transform& read = *leaf;
    Build(kChains[3]);
    const Vector3 before = read.position();  // fills the kept values
    (void)read.rotation();
    (void)read.lossyScale();
    const uint64_t stamp = read.ChangeStamp();

    change.apply(readRoot, readMid);
    change.apply(*root, *mid);
    EXPECT_GT(read.ChangeStamp(), stamp);
    EXPECT_EQ(read.position(), leaf->position());
    EXPECT_EQ(read.rotation(), leaf->rotation());
    EXPECT_EQ(read.lossyScale(), leaf->lossyScale());
    // Makes sure the change really moved Leaf, so that the equalities above compare new values.
    EXPECT_NE(read.position(), before);
  }
}

TEST_F(TransformTest, SceneOrderIsParentsBeforeChildrenSiblingsInOrderAndTheSurvivorsLast) {
  auto make = [this](const char* name, Transform* parent) {
    return &runtime.CreateGameObject(name, parent).transform();
  };
  Transform* kept = make("Kept", nullptr);
  runtime.DontDestroyOnLoad(kept->gameObject());
  Transform* a = make("A", nullptr);
  Transform* a1 = make("A1", a);
  Transform* a1a = make("A1a", a1);
  Transform* a2 = make("A2", a);
  Transform* b = make("B", nullptr);
  Transform* b1 = make("B1", b);
  // Checks each pair both ways and each transform against itself, as a strict ordering needs.
  auto expectOrder = [this](const std::vector<Transform*>& order) {
    for (size_t i = 0; i < order.size(); ++i) {
      EXPECT_FALSE(runtime.SceneOrderBefore(*order[i], *order[i])) << order[i]->gameObject().name();
      for (size_t j = i + 1; j < order.size(); ++j) {
        const std::string pair = order[i]->gameObject().name() + " " + order[j]->gameObject().name();
        EXPECT_TRUE(runtime.SceneOrderBefore(*order[i], *order[j])) << pair;
        EXPECT_FALSE(runtime.SceneOrderBefore(*order[j], *order[i])) << pair;
      }
    }
  };
  // Kept was created first, yet it sorts last because it survives scene loads.
  expectOrder({a, a1, a1a, a2, b, b1, kept});
  a2->SetAsFirstSibling();
  // B1 now follows A1a directly and so comes before its former parent B.
  b1->SetParent(a1a);
  expectOrder({a, a2, a1, a1a, b1, b, kept});
  // Moving B to the front of the roots leaves B1 behind, as it now belongs to A1a.
  b->SetAsFirstSibling();
  expectOrder({b, a, a2, a1, a1a, b1, kept});
}

}  // namespace
}  // namespace gemshaft
