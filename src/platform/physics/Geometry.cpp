#include "platform/physics/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gemshaft {
namespace {

constexpr float kHair = 1e-5f;

float ClosestT(Vector3 a, Vector3 b, Vector3 p) {
  Vector3 ab = b - a;
  float len2 = glm::dot(ab, ab);
  return len2 > 1e-12f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
}

// Closest points of segments p1q1 and p2q2.
void ClosestSegments(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, Vector3& c1, Vector3& c2) {
  Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  float s = 0, t = 0;
  if (a <= 1e-12f && e <= 1e-12f) {
  } else if (a <= 1e-12f) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    float c = glm::dot(d1, r);
    if (e <= 1e-12f) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      float b = glm::dot(d1, d2), denom = a * e - b * b;
      s = denom > 1e-12f ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  c1 = p1 + d1 * s;
  c2 = p2 + d2 * t;
}

bool CapsuleCapsule(const Shape& s, const Shape& o, Contact& contact) {
  Vector3 c1, c2;
  ClosestSegments(s.a, s.b, o.a, o.b, c1, c2);
  Vector3 d = c1 - c2;
  float dist = glm::length(d);
  contact.depth = s.radius + o.radius - dist;
  if (contact.depth <= kHair) return false;
  contact.normal = dist > 1e-6f ? d / dist : Vector3(0, 1, 0);
  contact.point = c2 + contact.normal * o.radius;
  contact.surface = contact.normal;
  return true;
}

bool CapsuleBox(const Shape& cap, const Shape& box, Contact& contact) {
  glm::mat3 toLocal = glm::transpose(box.axes);
  Vector3 la = toLocal * (cap.a - box.centre), lb = toLocal * (cap.b - box.centre);
  Vector3 h = box.half;
  // Alternating projections between the segment and the box converge on the closest pair (both are convex).
  Vector3 p = (la + lb) * 0.5f;
  for (int i = 0; i < 8; ++i) {
    Vector3 q = glm::clamp(p, -h, h);
    Vector3 next = la + (lb - la) * ClosestT(la, lb, q);
    bool settled = glm::dot(next - p, next - p) < 1e-12f;
    p = next;
    if (settled) break;
  }
  Vector3 q = glm::clamp(p, -h, h);
  Vector3 d = p - q;
  float dist = glm::length(d);
  contact.point = box.centre + box.axes * q;
  if (dist > 1e-6f) {
    contact.depth = cap.radius - dist;
    if (contact.depth <= kHair) return false;
    contact.normal = box.axes * (d / dist);
    contact.surface = Vector3(0.0f);
    for (int i = 0; i < 3; ++i) {
      if (d[i] == 0) continue;  // the capsule is not beyond this pair of faces
      Vector3 face = box.axes[i] * (d[i] > 0 ? 1.0f : -1.0f);
      if (contact.surface == Vector3(0.0f) || face.y > contact.surface.y) contact.surface = face;
    }
    return true;
  }
  // The segment reaches inside: leave through the face that needs the shortest push for the whole segment.
  contact.depth = std::numeric_limits<float>::max();
  for (int i = 0; i < 3; ++i) {
    float up = h[i] - std::min(la[i], lb[i]) + cap.radius;
    float down = std::max(la[i], lb[i]) + h[i] + cap.radius;
    if (up < contact.depth) {
      contact.depth = up;
      contact.normal = box.axes[i];
    }
    if (down < contact.depth) {
      contact.depth = down;
      contact.normal = -box.axes[i];
    }
  }
  contact.surface = contact.normal;
  return true;
}

// The separating-axis test. With `kContact` false it only answers whether the boxes overlap (the same answer,
// from the same sums), and `contact` is left alone.
template <bool kContact>
bool BoxBox(const Shape& s, const Shape& o, Contact& contact) {
  // Separating axes in s's frame: R[i][j] = A_i . B_j turns every one of the 15 tests into a few products.
  Vector3 between = s.centre - o.centre;
  float r[3][3], absR[3][3], t[3];
  for (int i = 0; i < 3; ++i) {
    t[i] = glm::dot(between, s.axes[i]);
    for (int j = 0; j < 3; ++j) {
      r[i][j] = glm::dot(s.axes[i], o.axes[j]);
      absR[i][j] = std::abs(r[i][j]) + 1e-6f;
    }
  }
  const Vector3 &ha = s.half, &hb = o.half;
  float best = std::numeric_limits<float>::max();
  Vector3 normal(0.0f);
  // `bias` > 1 lets edge axes win only clearly, so resting boxes keep their face normals.
  auto consider = [&](float ra, float rb, float dist, float length, float bias, auto axis) {
    float overlap = (ra + rb - std::abs(dist)) / length;
    if (overlap <= kHair) return false;
    if (kContact && overlap * bias < best) {
      best = overlap * bias;
      contact.depth = overlap;
      normal = axis() * (dist >= 0 ? 1.0f : -1.0f) / length;
    }
    return true;
  };
  for (int i = 0; i < 3; ++i) {
    float rb = hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2];
    if (!consider(ha[i], rb, t[i], 1.0f, 1.0f, [&] { return s.axes[i]; })) return false;
  }
  for (int j = 0; j < 3; ++j) {
    float ra = ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j];
    float dist = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (!consider(ra, hb[j], dist, 1.0f, 1.0f, [&] { return o.axes[j]; })) return false;
  }
  for (int i = 0; i < 3; ++i) {
    int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      float length = std::sqrt(std::max(0.0f, 1.0f - r[i][j] * r[i][j]));
      if (length < 1e-3f) continue;  // parallel edges: the face axes decide
      int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      float ra = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j];
      float rb = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
      float dist = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (!consider(ra, rb, dist, length, 1.05f, [&] { return glm::cross(s.axes[i], o.axes[j]); })) return false;
    }
  }
  if (kContact) {
    contact.normal = normal;
    contact.point = s.centre - normal * glm::dot(between, normal);  // rough: only capsules need the point
    contact.surface = normal;
  }
  return true;
}

}  // namespace

Shape Shape::Box(Vector3 centre, Quaternion rotation, Vector3 half) {
  Shape s;
  s.kind = Kind::Box;
  s.centre = centre;
  s.axes = glm::mat3_cast(rotation);
  s.half = half;
  return s;
}

Shape Shape::Capsule(Vector3 a, Vector3 b, float radius) {
  Shape s;
  s.kind = Kind::Capsule;
  s.a = a;
  s.b = b;
  s.centre = (a + b) * 0.5f;
  s.radius = radius;
  return s;
}

Aabb Shape::Bounds() const {
  if (kind == Kind::Capsule) return {glm::min(a, b) - Vector3(radius), glm::max(a, b) + Vector3(radius)};
  const Vector3 reach = BoxReach();
  return {centre - reach, centre + reach};
}

Vector3 Shape::BoxReach() const {
  Vector3 reach(0.0f);
  for (int i = 0; i < 3; ++i) reach += glm::abs(axes[i]) * half[i];
  return reach;
}

void Shape::Translate(Vector3 d) {
  centre += d;
  if (kind == Kind::Capsule) {
    a += d;
    b += d;
  }
}

bool Penetration(const Shape& s, const Shape& other, Contact& contact) {
  using K = Shape::Kind;
  if (s.kind == K::Capsule && other.kind == K::Capsule) return CapsuleCapsule(s, other, contact);
  if (s.kind == K::Capsule) return CapsuleBox(s, other, contact);
  if (other.kind == K::Capsule) {
    if (!CapsuleBox(other, s, contact)) return false;
    contact.normal = -contact.normal;
    contact.surface = contact.normal;
    return true;
  }
  return BoxBox<true>(s, other, contact);
}

bool Overlapping(const Shape& s, const Shape& other) {
  if (s.kind == Shape::Kind::Box && other.kind == Shape::Kind::Box) {
    // Boxes whose inscribed spheres overlap clearly overlap on every axis the full test tries; the margin is far
    // above the test's rounding.
    const Vector3 between = s.centre - other.centre;
    const float inner = std::min({s.half.x, s.half.y, s.half.z}) + std::min({other.half.x, other.half.y, other.half.z});
    const float reach = (inner - kHair) * 0.999f;
    if (reach > 0 && glm::dot(between, between) < reach * reach) return true;
    Contact unused;
    return BoxBox<false>(s, other, unused);
  }
  Contact unused;
  return Penetration(s, other, unused);
}

}  // namespace gemshaft
