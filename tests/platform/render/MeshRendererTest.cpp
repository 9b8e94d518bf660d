// What a host draws: each renderer's own material copy (a tint on one never shows on another sharing the asset),
// and render components keeping their level data through a copy.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/level/ComponentTypes.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"

namespace gemshaft {
namespace {

const Color kRed{1, 0, 0, 1};

class MeshRendererTest : public ::testing::Test {
 protected:
  MeshRendererTest() {
    Material stone;
    // Grey and the noise pattern differ from the white default look, so a copy made from this
    // asset can be told from one made from the default.
    stone.color = {0.5f, 0.5f, 0.5f, 1};
    stone.pattern = TexturePattern::Noise;
    // Keeps the address of the asset itself, so tests can edit it in place and compare it with
    // what a renderer draws.
    shared = &runtime.assets().Add("Stone", std::make_shared<Material>(stone));
  }

  MeshRenderer& MakeRenderer(const char* name) {
    auto& r = runtime.CreateGameObject(name).AddComponent<MeshRenderer>();
    r.material = {"Stone", shared};
    return r;
  }

  Runtime runtime;
  Material* shared = nullptr;
};

TEST_F(MeshRendererTest, ChangingOneRenderersColourLeavesTheOthersSharingTheMaterial) {
  MeshRenderer& a = MakeRenderer("A");
  MeshRenderer& b = MakeRenderer("B");
  // Naming a material makes no copy; the first write through SetColor or GetMaterial does.
  EXPECT_FALSE(a.HasOwnMaterial());

  ColorTarget& fade = a;  // what a colour fade writes through
  fade.SetColor(kRed);
  a.GetMaterial().textureOffset = {0.5f, 0};

  EXPECT_EQ(a.GetColor(), kRed);
  EXPECT_EQ(a.DrawnMaterial().pattern, TexturePattern::Noise);  // the copy starts as the shared look
  EXPECT_EQ(a.DrawnMaterial().textureOffset, Vector2(0.5f, 0));
  EXPECT_EQ(b.GetColor(), Color(0.5f, 0.5f, 0.5f, 1));
  // Comparing addresses shows that b still draws the asset itself, and that reading its colour
  // made no copy.
  EXPECT_EQ(&b.DrawnMaterial(), shared);
  EXPECT_EQ(shared->color, Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(shared->textureOffset, Vector2(0, 0));

  // Later edits of the shared asset still reach renderers without a copy of their own.
  shared->color = {0, 0, 1, 1};
  EXPECT_EQ(b.GetColor(), Color(0, 0, 1, 1));
  EXPECT_EQ(a.GetColor(), kRed);
}

TEST_F(MeshRendererTest, PointingARendererAtAnotherMaterialDropsItsStaleCopy) {
  Material goldLook;
  goldLook.color = {1, 0.8f, 0, 1};
  Material* gold = &runtime.assets().Add("Gold", std::make_shared<Material>(goldLook));
  MeshRenderer& r = MakeRenderer("Block");
  r.SetColor(kRed);
  // This is a plain field assignment with no call to the renderer, so the red copy made from Stone
  // has to be recognised as stale when the material is next asked for.
  r.material = {"Gold", gold};
  EXPECT_EQ(&r.DrawnMaterial(), gold);
  // Writing again makes a new copy, this time from Gold: colour (1, 0.8, 0) is kept and only alpha
  // drops to 0.5, while the asset's alpha stays 1.
  r.GetMaterial().color.a = 0.5f;
  EXPECT_EQ(r.GetColor(), Color(1, 0.8f, 0, 0.5f));
  EXPECT_EQ(gold->color.a, 1);
}

TEST_F(MeshRendererTest, RendererWithoutMaterialDrawsTheDefaultLook) {
  auto& r = runtime.CreateGameObject("Bare").AddComponent<MeshRenderer>();
  EXPECT_EQ(r.GetColor(), Color(1, 1, 1, 1));
  // With no asset to copy, the tint must go into a copy of the default look. The second bare
  // renderer below would turn red if that default were written to directly.
  r.SetColor(kRed);
  EXPECT_EQ(r.GetColor(), kRed);
  auto& other = runtime.CreateGameObject("Bare2").AddComponent<MeshRenderer>();
  EXPECT_EQ(other.GetColor(), Color(1, 1, 1, 1));
}

TEST_F(MeshRendererTest, CopyKeepsLevelDataButNotTheRunTimeMaterial) {
  GameObject& original = runtime.CreateGameObject("Lamp");
  auto& renderer = original.AddComponent<MeshRenderer>();
  renderer.mesh = PrimitiveMesh::Gem;
  renderer.material = {"Stone", shared};
  // Gives the original a red copy of its own, so the clone would draw red if that copy were
  // carried along.
  renderer.SetColor(kRed);
  auto& light = original.AddComponent<Light>();
  light.intensity = 0.7f;
  light.shadows = LightShadows::Hard;
  auto& effect = original.AddComponent<ParticleEffect>();
  effect.burstCount = 3;
  effect.lifetime = 0.4f;
  // The same red as the tint, but here it is level data in a field, so the clone must keep it.
  effect.color = kRed;

  GameObject& copy = runtime.Instantiate(original);
  auto* r = copy.GetComponent<MeshRenderer>();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->mesh, PrimitiveMesh::Gem);
  // The clone draws the Stone asset itself by address, so it has the material reference but no
  // copy of its own.
  EXPECT_EQ(&r->DrawnMaterial(), shared);
  EXPECT_FLOAT_EQ(copy.GetComponent<Light>()->intensity, 0.7f);
  EXPECT_EQ(copy.GetComponent<Light>()->shadows, LightShadows::Hard);
  auto* e = copy.GetComponent<ParticleEffect>();
  EXPECT_EQ(e->burstCount, 3);
  EXPECT_FLOAT_EQ(e->lifetime, 0.4f);
  EXPECT_EQ(e->color, kRed);
}

}  // namespace
}  // namespace gemshaft
