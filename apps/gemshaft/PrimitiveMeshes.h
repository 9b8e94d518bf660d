// The primitive meshes the level data can name, generated once at start-up into one vertex and index list so
// every draw shares a single vertex layout. Sizes (object scale 1): box 1x1x1; sphere 1 across; cylinder and
// capsule 1 across, 2 tall; cone 1 across, 1 tall; torus 1 across in the XZ plane; gem 1 across; coin 1 across,
// 0.1 thick, lying flat; note 1x0.5, 0.02 thick, lying flat; plane 10x10 facing +Y. All centred on the origin.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/render/MeshRenderer.h"

namespace gemshaft {

struct MeshVertex {
  float position[3];
  float normal[3];
  float uv[2];
};

struct MeshRange {
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  float radius = 0;  // of the bounding sphere around the origin
};

class PrimitiveMeshes {
 public:
  static constexpr int kCount = 10;

  PrimitiveMeshes();

  const std::vector<MeshVertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  const MeshRange& range(PrimitiveMesh mesh) const { return ranges_[static_cast<size_t>(mesh)]; }

 private:
  void Begin(PrimitiveMesh mesh);
  void End(PrimitiveMesh mesh);
  uint32_t Vertex(float x, float y, float z, float nx, float ny, float nz, float u, float v);
  void Triangle(uint32_t a, uint32_t b, uint32_t c);
  void Quad(const float corners[4][3], const float normal[3]);
  // A surface of revolution about +Y through `profile` points (radius, height) with smooth normals.
  void Lathe(const std::vector<std::array<float, 4>>& profile, int segments);
  // A faceted solid: flat-shaded triangles.
  void FlatTriangle(const float a[3], const float b[3], const float c[3]);

  void Box(float sx, float sy, float sz);
  void Sphere();
  void Cylinder(float radius, float height, int segments);
  void Capsule();
  void Cone();
  void Torus();
  void Gem();
  void Plane();

  std::vector<MeshVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::array<MeshRange, kCount> ranges_{};
};

}  // namespace gemshaft
