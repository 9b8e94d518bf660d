/*
 * Fills a caller's Runtime with a fixed scene, and separately keeps one window with its renderers
 * for the whole process. Build stores the materials first, then creates meshes that find them by
 * name, and ends with the camera's view. BuildUi needs nothing that Build made: its price sign
 * stands over the machine only because both use the same coordinates, so moving one means moving
 * the other. Neither touches the display, so a runtime can be filled without a window.
 */
#include "window/DemoScene.h"

#include <memory>
#include <string>

#include "platform/core/Assets.h"
#include "platform/input/FloatingJoystick.h"
#include "platform/level/ComponentTypes.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace gemshaft::demo {

// The first call does the opening and its result is kept: later calls ignore their width and
// height, and a failed opening is not tried again. Callers must check `ready` before drawing; when
// it is false, `error` is what the failed step was given to fill.
Display& SharedDisplay(int width, int height) {
  static Display display;
  static bool opened = false;
  if (!opened) {
    opened = true;
    // The && chain stops at the first failure, so neither renderer is initialised without an open
    // window, and a later step cannot overwrite the error.
    display.ready = display.window.Open(width, height, "gemshaft test", &display.error) &&
                    display.renderer.Init(&display.error) && display.text.Init(&display.error);
    if (!display.ready) return display;
    display.window.Show();
    // Glyphs are drawn by the UI renderer from the text renderer's texture, so the two are joined
    // only once both are initialised.
    display.renderer.ui().SetGlyphTexture(display.text.texture());
  }
  return display;
}
namespace {

// The returned reference outlives the local pointer because the runtime's assets hold the
// material.
Material& AddMaterial(Runtime& runtime, const std::string& name, Color color,
                      TexturePattern pattern = TexturePattern::None, Vector2 tiling = {1, 1}) {
  auto m = std::make_shared<Material>();
  m->color = color;
  m->pattern = pattern;
  m->textureTiling = tiling;
  return runtime.assets().Add(name, m);
}

// The material is looked up here, not at draw time, so AddMaterial must have run for that name
// before the mesh is made.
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

// Where the two anchors differ on an axis, the size on that axis is relative to the parent's;
// where they are equal it is the size itself.
RectTransform& Ui(Runtime& runtime, const char* name, Transform& parent, Vector2 anchorMin, Vector2 anchorMax,
                  Vector2 size, Vector2 position) {
  GameObject& o = runtime.CreateGameObject(name, &parent);
  auto& rt = o.AddComponent<RectTransform>();
  rt.SetAnchorMin(anchorMin);
  rt.SetAnchorMax(anchorMax);
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(position);
  return rt;
}

// The text goes on the rect's own object, so a rect that already has an Image, such as the sign's
// board, carries both.
Text& Label(RectTransform& rt, const char* text, int size, Color color) {
  auto& t = rt.gameObject().AddComponent<Text>();
  t.SetText(text);
  t.fontSize = size;
  t.bold = true;
  t.alignment = TextAnchor::MiddleCenter;
  t.color = color;
  return t;
}

}  // namespace

void BuildUi(Runtime& runtime) {
  GameObject& hud = runtime.CreateGameObject("Hud");
  hud.AddComponent<Canvas>();
  // Anchored along the whole top edge: a width of -60 leaves the panel 60 narrower than its
  // parent, while 170 is its real height.
  RectTransform& panel = Ui(runtime, "Money", hud.transform(), {0, 1}, {1, 1}, {-60, 170}, {0, -120});
  auto& image = panel.gameObject().AddComponent<Image>();
  image.color = kPanel;
  image.type = ImageType::Sliced;
  Label(Ui(runtime, "Amount", panel.transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0}), "12,345$", 80, {1, 1, 1, 1});
  RectTransform& timer = Ui(runtime, "Timer", panel.transform(), {1, 0.5f}, {1, 0.5f}, {110, 110}, {-90, 0});
  auto& fill = timer.gameObject().AddComponent<Image>();
  fill.color = {0.3f, 0.85f, 0.4f, 1};
  fill.type = ImageType::Filled;
  fill.fillAmount = 0.7f;

  RectTransform& base = Ui(runtime, "StickBase", hud.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {260, 260}, {0, 0});
  base.gameObject().AddComponent<Image>();
  RectTransform& knob = Ui(runtime, "Knob", base.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {110, 110}, {0, 0});
  knob.gameObject().AddComponent<Image>();
  auto& stick = hud.AddComponent<FloatingJoystick>();
  // Half of the base's 260, so the knob's travel ends at the base's edge.
  stick.radius = 130;
  stick.background = &base;
  stick.knob = &knob;
  // Hides the knob too, as its child. The joystick component sits on the hud, which stays active.
  base.gameObject().SetActive(false);

  GameObject& sign = runtime.CreateGameObject("PriceSign");
  sign.transform().SetLocalPosition({-3, 4.2f, 4});
  // Brings UI units down to world size: the 220 x 110 rect set below becomes 2.2 x 1.1, a little
  // narrower than the 2.5 wide machine.
  sign.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
  // The same 50 degree tilt as Build's camera, so the board faces it squarely; change both
  // together.
  sign.transform().SetLocalEulerAngles({50, 0, 0});
  auto& world = sign.AddComponent<Canvas>();
  world.renderMode = RenderMode::WorldSpace;
  // No RectTransform is added here, so the object must already have one by this line.
  sign.GetComponent<RectTransform>()->SetSizeDelta({220, 110});
  RectTransform& board = Ui(runtime, "Board", sign.transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto& boardImage = board.gameObject().AddComponent<Image>();
  boardImage.color = {0.2f, 0.2f, 0.25f, 0.85f};
  boardImage.type = ImageType::Sliced;
  Label(board, "50$", 70, {1, 0.85f, 0.3f, 1});
}

View Build(Runtime& runtime, int items) {
  AddMaterial(runtime, "Floor", kFloor, TexturePattern::Checker, {8, 8});
  AddMaterial(runtime, "Wall", {0.98f, 0.93f, 0.86f, 1}, TexturePattern::Stripes, {6, 1});
  AddMaterial(runtime, "Machine", {0.95f, 0.45f, 0.35f, 1}, TexturePattern::Dots, {3, 3});
  AddMaterial(runtime, "Rock", {0.55f, 0.45f, 0.40f, 1}, TexturePattern::Noise);
  AddMaterial(runtime, "Player", kPlayer);
  AddMaterial(runtime, "Gem", {0.35f, 0.95f, 0.75f, 1});
  AddMaterial(runtime, "Gold", {1.0f, 0.80f, 0.25f, 1});
  // The one material with an alpha below 1, which gives the scene something to blend.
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
    // Items fill rows of 16 along x, 12 rows along z, then start a new layer 0.25 higher after
    // every 192. Item 200 gets x = -8 + 8 = 0, row 12 wraps to z = -6, and layer 1 puts it at y =
    // 0.55.
    float x = -8.0f + static_cast<float>(i % 16), z = -6.0f + static_cast<float>(i / 16 % 12);
    float y = 0.3f + 0.25f * static_cast<float>(i / 192);
    // Every third item, from item 0 on, is a coin. The yaw also comes from the index (item 200:
    // 7400 % 360 = 200 degrees), so each run builds the same scene.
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

  GameObject& eye = runtime.CreateGameObject("Main Camera");
  eye.SetTag("MainCamera");
  // From 14 up, a 50 degree downward tilt meets the floor about 11.7 ahead, near z = 1.7, which
  // keeps the middle of the scene in the middle of the picture.
  eye.transform().SetLocalPosition({0, 14, -10});
  eye.transform().SetLocalEulerAngles({50, 0, 0});
  auto& camera = eye.AddComponent<Camera>();
  camera.fieldOfView = 50;
  // Taken last, once the camera's place, tilt and field of view are set.
  return CameraView(camera);
}

}  // namespace gemshaft::demo
