#include "window/DemoScene.h"

#include <memory>
#include <string>

#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"

namespace gemshaft::demo {
namespace {

Material& AddMaterial(Runtime& runtime, const std::string& name, Color color,
                      TexturePattern pattern = TexturePattern::None, Vector2 tiling = {1, 1}) {
  auto m = std::make_shared<Material>();
  m->color = color;
  m->pattern = pattern;
  m->textureTiling = tiling;
  return runtime.assets().Add(name, m);
}

GameObject& Mesh(Runtime& runtime, const char* name, PrimitiveMesh mesh, const char* material, Vector3 position,
                 Vector3 scale = {1, 1, 1}, Vector3 euler = {0, 0, 0}) {
  GameObject& o = runtime.CreateGameObject(name);
  o.transform().SetLocalPosition(position);
  o.transform().SetLocalScale(scale);
  o.transform().SetLocalEulerAngles(euler);
  auto& r = o.AddComponent<MeshRenderer>();
  r.mesh = mesh;
  r.material.name = material;
  r.material.asset = runtime.assets().Get<Material>(material);
  return o;
}

}  // namespace

View Build(Runtime& runtime, int items) {
  AddMaterial(runtime, "Floor", kFloor, TexturePattern::Checker, {8, 8});
  AddMaterial(runtime, "Wall", {0.98f, 0.93f, 0.86f, 1}, TexturePattern::Stripes, {6, 1});
  AddMaterial(runtime, "Machine", {0.95f, 0.45f, 0.35f, 1}, TexturePattern::Dots, {3, 3});
  AddMaterial(runtime, "Rock", {0.55f, 0.45f, 0.40f, 1}, TexturePattern::Noise);
  AddMaterial(runtime, "Player", kPlayer);
  AddMaterial(runtime, "Gem", {0.35f, 0.95f, 0.75f, 1});
  AddMaterial(runtime, "Gold", {1.0f, 0.80f, 0.25f, 1});
  AddMaterial(runtime, "Glass", {0.7f, 0.9f, 1.0f, 0.45f});

  Mesh(runtime, "Floor", PrimitiveMesh::Plane, "Floor", {0, 0, 0}, {2, 1, 2});
  Mesh(runtime, "WallBack", PrimitiveMesh::Box, "Wall", {0, 1.5f, 10}, {20, 3, 0.5f});
  Mesh(runtime, "WallLeft", PrimitiveMesh::Box, "Wall", {-10, 1.5f, 0}, {0.5f, 3, 20});
  Mesh(runtime, "Machine", PrimitiveMesh::Box, "Machine", {-3, 1, 4}, {2.5f, 2, 2});
  Mesh(runtime, "Chimney", PrimitiveMesh::Cylinder, "Rock", {-3, 2.5f, 4}, {0.6f, 0.8f, 0.6f});
  Mesh(runtime, "Rock", PrimitiveMesh::Sphere, "Rock", {4, 0.6f, 5}, {1.6f, 1.2f, 1.4f});
  Mesh(runtime, "Cone", PrimitiveMesh::Cone, "Machine", {4, 0.5f, 1});
  Mesh(runtime, "Ring", PrimitiveMesh::Torus, "Gold", {2, 0.8f, -1}, {1, 1, 1}, {70, 0, 0});
  Mesh(runtime, "Window", PrimitiveMesh::Box, "Glass", {3, 1.2f, 8}, {3, 2, 0.2f});
  Mesh(runtime, "Player", PrimitiveMesh::Capsule, "Player", {0, 1, 0}, {0.8f, 0.8f, 0.8f});
  for (int i = 0; i < items; ++i) {
    float x = -8.0f + static_cast<float>(i % 16), z = -6.0f + static_cast<float>(i / 16 % 12);
    float y = 0.3f + 0.25f * static_cast<float>(i / 192);
    bool gem = i % 3 != 0;
    Mesh(runtime, gem ? "Gem" : "Coin", gem ? PrimitiveMesh::Gem : PrimitiveMesh::Coin, gem ? "Gem" : "Gold", {x, y, z},
         {0.5f, 0.5f, 0.5f}, {0, static_cast<float>(i * 37 % 360), 0});
  }
  GameObject& sparks = runtime.CreateGameObject("Sparks");
  sparks.transform().SetLocalPosition({-3, 3, 4});
  auto& effect = sparks.AddComponent<ParticleEffect>();
  effect.color = {1, 0.9f, 0.3f, 1};
  effect.burstCount = 24;
  effect.lifetime = 3;
  effect.duration = 3;
  effect.Play();

  GameObject& sun = runtime.CreateGameObject("Sun");
  sun.transform().SetLocalEulerAngles({50, -30, 0});
  auto& light = sun.AddComponent<Light>();
  light.color = {1, 0.96f, 0.88f, 1};
  light.intensity = 1.1f;

  View view;
  view.position = {0, 14, -10};
  view.rotation = math::Euler({50, 0, 0});
  view.fieldOfView = 50;
  return view;
}

}  // namespace gemshaft::demo
