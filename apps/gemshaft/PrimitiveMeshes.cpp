/*
 * Builds the primitive shapes in code, all into one vertex list and one index list. The
 * constructor brackets each shape with Begin and End, which note the stretch of indices it added
 * and its bounding radius. The shape methods work out positions and normals and hand them to a few
 * shared builders: Quad for flat rectangles, Lathe for round bodies and FlatTriangle for facets.
 * Indices count from the start of the shared vertex list, so a draw needs just a MeshRange and no
 * base vertex.
 */
#include "gemshaft/PrimitiveMeshes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gemshaft {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

}  // namespace

// Shapes must be built one after another, without nesting, since a range is simply the indices
// appended between its Begin and End. A new shape needs its own pair here and room in ranges_,
// which holds kCount entries.
PrimitiveMeshes::PrimitiveMeshes() {
  Begin(PrimitiveMesh::Box);
  Box(1, 1, 1);
  End(PrimitiveMesh::Box);
  Begin(PrimitiveMesh::Sphere);
  Sphere();
  End(PrimitiveMesh::Sphere);
  Begin(PrimitiveMesh::Cylinder);
  Cylinder(0.5f, 2.0f, 24);
  End(PrimitiveMesh::Cylinder);
  Begin(PrimitiveMesh::Capsule);
  Capsule();
  End(PrimitiveMesh::Capsule);
  Begin(PrimitiveMesh::Cone);
  Cone();
  End(PrimitiveMesh::Cone);
  Begin(PrimitiveMesh::Torus);
  Torus();
  End(PrimitiveMesh::Torus);
  Begin(PrimitiveMesh::Gem);
  Gem();
  End(PrimitiveMesh::Gem);
  Begin(PrimitiveMesh::Coin);
  Cylinder(0.5f, 0.1f, 20);
  End(PrimitiveMesh::Coin);
  Begin(PrimitiveMesh::Note);
  Box(1.0f, 0.02f, 0.5f);
  End(PrimitiveMesh::Note);
  Begin(PrimitiveMesh::Plane);
  Plane();
  End(PrimitiveMesh::Plane);
}

void PrimitiveMeshes::Begin(PrimitiveMesh mesh) {
  ranges_[static_cast<size_t>(mesh)].firstIndex = static_cast<uint32_t>(indices_.size());
}

// The radius is the distance from the origin to the farthest vertex the shape's indices use; for
// the unit box that is sqrt(0.75), about 0.87. The renderer scales it to bound the scene for the
// shadow map, so a shape built off centre would get a larger sphere than it needs.
void PrimitiveMeshes::End(PrimitiveMesh mesh) {
  MeshRange& r = ranges_[static_cast<size_t>(mesh)];
  r.indexCount = static_cast<uint32_t>(indices_.size()) - r.firstIndex;
  float radius = 0;
  for (uint32_t i = r.firstIndex; i < r.firstIndex + r.indexCount; ++i) {
    const float* p = vertices_[indices_[i]].position;
    radius = std::max(radius, std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]));
  }
  r.radius = radius;
}

// Returns the index in the shared list. Quad and FlatTriangle rely on consecutive calls giving
// consecutive indices.
uint32_t PrimitiveMeshes::Vertex(float x, float y, float z, float nx, float ny, float nz, float u, float v) {
  vertices_.push_back({{x, y, z}, {nx, ny, nz}, {u, v}});
  return static_cast<uint32_t>(vertices_.size() - 1);
}

void PrimitiveMeshes::Triangle(uint32_t a, uint32_t b, uint32_t c) {
  indices_.insert(indices_.end(), {a, b, c});
}

// The corners must run around the rectangle in order, because the two triangles share the diagonal
// from corner 0 to corner 2. The four vertices are the quad's own, so a box keeps hard edges where
// its faces meet.
void PrimitiveMeshes::Quad(const float c[4][3], const float n[3]) {
  static constexpr float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  uint32_t first = 0;
  for (int i = 0; i < 4; ++i) {
    uint32_t v = Vertex(c[i][0], c[i][1], c[i][2], n[0], n[1], n[2], uv[i][0], uv[i][1]);
    if (i == 0) first = v;
  }
  Triangle(first, first + 1, first + 2);
  Triangle(first, first + 2, first + 3);
}

void PrimitiveMeshes::Box(float sx, float sy, float sz) {
  float x = sx / 2, y = sy / 2, z = sz / 2;
  // Each face lists its corners counter-clockwise as seen from outside, starting where the
  // texture's (0, 0) goes.
  const float faces[6][4][3] = {
      {{x, -y, z}, {x, -y, -z}, {x, y, -z}, {x, y, z}},      // +X
      {{-x, -y, -z}, {-x, -y, z}, {-x, y, z}, {-x, y, -z}},  // -X
      {{-x, y, z}, {x, y, z}, {x, y, -z}, {-x, y, -z}},      // +Y
      {{-x, -y, -z}, {x, -y, -z}, {x, -y, z}, {-x, -y, z}},  // -Y
      {{-x, -y, z}, {x, -y, z}, {x, y, z}, {-x, y, z}},      // +Z
      {{x, -y, -z}, {-x, -y, -z}, {-x, y, -z}, {x, y, -z}},  // -Z
  };
  const float normals[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (int f = 0; f < 6; ++f) Quad(faces[f], normals[f]);
}

// Turns the profile about the Y axis, one ring of vertices per row, and joins neighbouring rings
// with two triangles per segment. It needs at least two rows, as v divides by rows - 1. The
// cylinder's side, with 2 rows and 24 segments, gives 50 vertices and 48 triangles.
void PrimitiveMeshes::Lathe(const std::vector<std::array<float, 4>>& profile, int segments) {
  // profile rows: radius, height, normal radial part, normal vertical part
  uint32_t first = static_cast<uint32_t>(vertices_.size());
  size_t rows = profile.size();
  for (size_t r = 0; r < rows; ++r) {
    const auto& p = profile[r];
    // One vertex more than there are segments: the last lies on the first but has u = 1, so the
    // texture meets itself at the seam instead of running backwards across the last segment.
    for (int s = 0; s <= segments; ++s) {
      float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
      float c = std::cos(a), sn = std::sin(a);
      Vertex(p[0] * c, p[1], p[0] * sn, p[2] * c, p[3], p[2] * sn, static_cast<float>(s) / static_cast<float>(segments),
             static_cast<float>(r) / static_cast<float>(rows - 1));
    }
  }
  uint32_t stride = static_cast<uint32_t>(segments) + 1;
  for (uint32_t r = 0; r + 1 < rows; ++r) {
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
      // a and b are neighbours on one ring, c and d the same two on the next. Where a ring has
      // radius 0 its points coincide, and one triangle of each pair has no area.
      uint32_t a = first + r * stride + s, b = a + 1, c = a + stride, d = c + 1;
      Triangle(a, c, b);
      Triangle(b, c, d);
    }
  }
}

void PrimitiveMeshes::Sphere() {
  std::vector<std::array<float, 4>> profile;
  constexpr int kRings = 16;
  for (int i = 0; i <= kRings; ++i) {
    // The angle climbs from -90 to 90 degrees in 16 steps, so the first and last of the 17 rows
    // are the poles. On a sphere the normal is the direction from the centre, hence the same
    // cosine and sine without the 0.5.
    float t = -kPi / 2 + kPi * static_cast<float>(i) / kRings;
    profile.push_back({0.5f * std::cos(t), 0.5f * std::sin(t), std::cos(t), std::sin(t)});
  }
  Lathe(profile, 24);
}

void PrimitiveMeshes::Cylinder(float radius, float height, int segments) {
  float h = height / 2;
  // Side, top and bottom are separate surfaces with their own vertices along the rims. Shared ones
  // would have to average the normals and would shade the edge as if it were round.
  Lathe({{radius, -h, 1, 0}, {radius, h, 1, 0}}, segments);
  Lathe({{0, h, 0, 1}, {radius, h, 0, 1}}, segments);
  Lathe({{radius, -h, 0, -1}, {0, -h, 0, -1}}, segments);
}

void PrimitiveMeshes::Capsule() {
  std::vector<std::array<float, 4>> profile;
  constexpr int kCap = 8;
  // Two half spheres, centred at heights -0.5 and 0.5. Both lists hold their equator row, and the
  // band Lathe puts between those two rows is the capsule's straight side.
  for (int i = 0; i <= kCap; ++i) {
    float t = -kPi / 2 + (kPi / 2) * static_cast<float>(i) / kCap;
    profile.push_back({0.5f * std::cos(t), -0.5f + 0.5f * std::sin(t), std::cos(t), std::sin(t)});
  }
  for (int i = 0; i <= kCap; ++i) {
    float t = (kPi / 2) * static_cast<float>(i) / kCap;
    profile.push_back({0.5f * std::cos(t), 0.5f + 0.5f * std::sin(t), std::cos(t), std::sin(t)});
  }
  Lathe(profile, 24);
}

void PrimitiveMeshes::Cone() {
  // The side's normal leans up by the slope of radius 0.5 over height 1.
  float len = std::sqrt(1.0f + 0.25f);
  Lathe({{0.5f, -0.5f, 1 / len, 0.5f / len}, {0.0f, 0.5f, 1 / len, 0.5f / len}}, 32);
  Lathe({{0.5f, -0.5f, 0, -1}, {0, -0.5f, 0, -1}}, 32);
}

void PrimitiveMeshes::Torus() {
  constexpr int kMajor = 32, kMinor = 12;
  // The ring's centre line lies at 0.38, so with the 0.12 tube the outer edge comes to 0.5.
  constexpr float kTube = 0.12f, kRing = 0.5f - kTube;
  uint32_t first = static_cast<uint32_t>(vertices_.size());
  for (int i = 0; i <= kMajor; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / kMajor;
    for (int j = 0; j <= kMinor; ++j) {
      float b = 2 * kPi * static_cast<float>(j) / kMinor;
      float nx = std::cos(b) * std::cos(a), ny = std::sin(b), nz = std::cos(b) * std::sin(a);
      Vertex(kRing * std::cos(a) + kTube * nx, kTube * ny, kRing * std::sin(a) + kTube * nz, nx, ny, nz,
             static_cast<float>(i) / kMajor, static_cast<float>(j) / kMinor);
    }
  }
  for (uint32_t i = 0; i < kMajor; ++i) {
    for (uint32_t j = 0; j < kMinor; ++j) {
      // Each step around the ring added 13 vertices (kMinor + 1), so c is a's neighbour on the
      // next step and b its neighbour around the tube.
      uint32_t a = first + i * (kMinor + 1) + j, b = a + 1, c = a + kMinor + 1, d = c + 1;
      Triangle(a, b, c);
      Triangle(b, d, c);
    }
  }
}

void PrimitiveMeshes::FlatTriangle(const float a[3], const float b[3], const float c[3]) {
  float u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  float v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  // The cross product of two edges is perpendicular to the facet, but its sign depends on the
  // corner order. The test below settles it with the sum of the corners, since only the sign
  // matters. Making len negative turns the normal in the division, while the index order stays as
  // passed. The corners must not lie on one line, or len would be 0.
  float n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
  float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  // The gem is convex around the origin, so the outward normal points away from it.
  float centre[3] = {a[0] + b[0] + c[0], a[1] + b[1] + c[1], a[2] + b[2] + c[2]};
  if (n[0] * centre[0] + n[1] * centre[1] + n[2] * centre[2] < 0) len = -len;
  for (float& k : n) k /= len;
  uint32_t i = Vertex(a[0], a[1], a[2], n[0], n[1], n[2], 0, 0);
  Vertex(b[0], b[1], b[2], n[0], n[1], n[2], 1, 0);
  Vertex(c[0], c[1], c[2], n[0], n[1], n[2], 0.5f, 1);
  Triangle(i, i + 1, i + 2);
}

void PrimitiveMeshes::Gem() {
  // A brilliant-like cut: a flat table, an eight-sided crown and a pointed pavilion, flat-shaded so the facets
  // catch the light one by one.
  constexpr int kSides = 8;
  constexpr float kGirdle = 0.5f, kTable = 0.28f, kCrownY = 0.18f, kGirdleY = 0.0f, kTipY = -0.42f;
  auto at = [](float radius, float y, int i, float shift) {
    float a = 2 * kPi * (static_cast<float>(i) + shift) / kSides;
    return std::array<float, 3>{radius * std::cos(a), y, radius * std::sin(a)};
  };
  std::array<float, 3> top{0, kCrownY, 0}, tip{0, kTipY, 0};
  for (int i = 0; i < kSides; ++i) {
    // The table's corners sit half a step around from the girdle's, so the crown is a zigzag of
    // triangles: t0 lies midway between g0 and g1. Each of the eight rounds adds one facet of the
    // table, two of the crown and one of the pavilion, 32 in all.
    auto t0 = at(kTable, kCrownY, i, 0.5f), t1 = at(kTable, kCrownY, i + 1, 0.5f);
    auto g0 = at(kGirdle, kGirdleY, i, 0), g1 = at(kGirdle, kGirdleY, i + 1, 0);
    FlatTriangle(top.data(), t1.data(), t0.data());
    FlatTriangle(t0.data(), t1.data(), g1.data());
    FlatTriangle(t0.data(), g1.data(), g0.data());
    FlatTriangle(g0.data(), g1.data(), tip.data());
  }
}

void PrimitiveMeshes::Plane() {
  const float c[4][3] = {{-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, {-5, 0, -5}};
  const float n[3] = {0, 1, 0};
  Quad(c, n);
}

}  // namespace gemshaft
