// The narrow phase: the overlap-only answer that trigger pairs and queries use must be the one the full contact
// test gives, however the boxes are turned and however close to touching they stand.
#include <gtest/gtest.h>

#include <random>

#include "platform/physics/Geometry.h"

namespace gemshaft {
namespace {

TEST(GeometryTest, OverlappingAgreesWithPenetrationOnTurnedBoxesAroundTouching) {
  std::mt19937 random(12345);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f), size(0.05f, 2.0f), spread(0.0f, 1.2f);
  auto turn = [&] {
    Quaternion q(unit(random), unit(random), unit(random), unit(random));
    return glm::length(q) > 1e-3f ? glm::normalize(q) : Quaternion(1, 0, 0, 0);
  };
  int overlapping = 0, apart = 0, nearlyCentred = 0;
  for (int i = 0; i < 20000; ++i) {
    // Far from the origin as well as near it, as the level's volumes stand.
    const Vector3 at = Vector3(unit(random), unit(random), unit(random)) * (i % 2 == 0 ? 2.0f : 60.0f);
    const Shape a = Shape::Box(at, turn(), Vector3(size(random), size(random), size(random)) * 0.5f);
    const Vector3 half(size(random), size(random), size(random));
    // Every other pair is axis-aligned, where faces meet exactly; the distance runs from centred to well apart.
    const Quaternion rotation = i % 4 < 2 ? turn() : Quaternion(1, 0, 0, 0);
    Vector3 direction(unit(random), unit(random), unit(random));
    if (glm::length(direction) < 1e-3f) direction = Vector3(1, 0, 0);
    const float reach = glm::length(a.half) + glm::length(half * 0.5f);
    const float distance = reach * spread(random);
    const Shape b = Shape::Box(at + glm::normalize(direction) * distance, rotation, half * 0.5f);
    Contact contact;
    const bool full = Penetration(a, b, contact);
    ASSERT_EQ(Overlapping(a, b), full) << "pair " << i;
    ASSERT_EQ(Overlapping(b, a), Penetration(b, a, contact)) << "pair " << i;
    (full ? overlapping : apart) += 1;
    if (distance < 0.3f * reach) ++nearlyCentred;
  }
  // The sample must hold plenty of both answers, and of the pairs the quick inner-sphere answer settles.
  EXPECT_GT(overlapping, 4000);
  EXPECT_GT(apart, 4000);
  EXPECT_GT(nearlyCentred, 2000);

  // Slabs stacked along their thin side touch where their inner spheres do, so a quick answer that reached a
  // little too far would call parted slabs overlapping.
  std::uniform_real_distribution<float> thin(0.01f, 0.3f), around(0.97f, 1.03f);
  for (int i = 0; i < 2000; ++i) {
    const float ha = thin(random), hb = thin(random);
    const Quaternion rotation = turn();
    const Vector3 up = rotation * Vector3(0, 1, 0);
    const Vector3 at = Vector3(unit(random), unit(random), unit(random)) * 30.0f;
    const Shape a = Shape::Box(at, rotation, {1.5f, ha, 1.0f});
    const Shape b = Shape::Box(at + up * ((ha + hb) * around(random)), rotation, {1.0f, hb, 1.2f});
    Contact contact;
    ASSERT_EQ(Overlapping(a, b), Penetration(a, b, contact)) << "slabs " << i;
  }
}

}  // namespace
}  // namespace gemshaft
