// World-space volumes the physics works with (oriented boxes and capsules; a sphere is a capsule whose ends
// meet) and the one narrow-phase question asked of them: how far, and along what, must one leave the other.
#pragma once

#include <glm/glm.hpp>

#include "platform/math/Math.h"

namespace gemshaft {

struct Aabb {
  Vector3 min{0.0f};
  Vector3 max{0.0f};
  bool Overlaps(const Aabb& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
           o.min.z <= max.z;
  }
};

struct Shape {
  enum class Kind : uint8_t { Box, Capsule };
  Kind kind = Kind::Box;
  // Box: centre, axes (columns, orthonormal) and half extents along them.
  Vector3 centre{0.0f};
  glm::mat3 axes{1.0f};
  Vector3 half{0.0f};
  // Capsule: the segment between the centres of its two end spheres, and their radius.
  Vector3 a{0.0f};
  Vector3 b{0.0f};
  float radius = 0.0f;

  static Shape Box(Vector3 centre, Quaternion rotation, Vector3 half);
  static Shape Capsule(Vector3 a, Vector3 b, float radius);
  Aabb Bounds() const;
  // A box's bounds less its centre: half the size of its bounds, which depends only on its axes and half extents.
  Vector3 BoxReach() const;
  void Translate(Vector3 d);
};

// What a volume looks like in its object's local space; compared between steps to see if it changed.
struct LocalShape {
  Shape::Kind kind = Shape::Kind::Box;
  Vector3 center{0.0f};
  Vector3 size{0.0f};
  float radius = 0.0f;
  float height = 0.0f;
  int direction = 1;     // capsule axis: 0 = X, 1 = Y, 2 = Z
  bool upright = false;  // stays along world Y whatever the object's rotation (the character's capsule)
  bool trigger = false;  // a solid turned trigger lets what rests on it fall
  bool operator==(const LocalShape&) const = default;
};

// How `s` leaves `other`: by moving `depth` along the unit vector `normal`. When `s` is a capsule, `point` is where
// it touches `other` and `surface` is the outward normal of the face of `other` there: on a box's edge, the most
// upward of the faces meeting at it that face the capsule (what one would stand on).
struct Contact {
  Vector3 normal{0.0f};
  float depth = 0.0f;
  Vector3 point{0.0f};
  Vector3 surface{0.0f};
};

// True when `s` and `other` overlap by more than a hair. Boxes use the separating-axis test (rotated on every
// axis), capsules exact closest points.
bool Penetration(const Shape& s, const Shape& other, Contact& contact);
// Whether Penetration would be true, answered without working out how to part them (trigger pairs).
bool Overlapping(const Shape& s, const Shape& other);

}  // namespace gemshaft
