// Renders the demo scene in a real window (under Xvfb with Mesa's software renderer in CI) and checks the picture
// is a scene: not blank, the warm floor in the lower half, the player's blue where the camera puts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "gemshaft/CanvasPainter.h"
#include "gemshaft/Gl.h"
#include "gemshaft/HapticPulse.h"
#include "gemshaft/Renderer.h"
#include "gemshaft/ShaderProgram.h"
#include "gemshaft/TextRenderer.h"
#include "gemshaft/Window.h"
#include "platform/core/Assets.h"
#include "platform/haptics/Haptics.h"
#include "platform/input/Input.h"
#include "platform/math/Ray.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "support/Files.h"
#include "window/DemoScene.h"
#include "window/ScratchDir.h"

namespace gemshaft {
namespace {

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
  const unsigned char* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

Picture Load(const std::string& path) {
  Picture p;
  int channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 4);
  if (data != nullptr) {
    p.rgba.assign(data, data + static_cast<size_t>(p.width) * p.height * 4);
    stbi_image_free(data);
  }
  return p;
}

// Share of pixels in the box (fractions of the picture) for which `test` holds.
template <class Test>
double Share(const Picture& p, double x0, double y0, double x1, double y1, Test test) {
  int hits = 0, total = 0;
  for (int y = static_cast<int>(y0 * p.height); y < static_cast<int>(y1 * p.height); ++y) {
    for (int x = static_cast<int>(x0 * p.width); x < static_cast<int>(x1 * p.width); ++x) {
      const unsigned char* c = p.At(x, y);
      hits += test(c[0], c[1], c[2]) ? 1 : 0;
      ++total;
    }
  }
  return total == 0 ? 0 : static_cast<double>(hits) / total;
}

// The first and last picture rows (top down, in pixels) in the box that hold a pixel for which `test` holds, or
// (-1, -1).
template <class Test>
std::pair<int, int> RowsWith(const Picture& p, double x0, double y0, double x1, double y1, Test test) {
  std::pair<int, int> rows{-1, -1};
  for (int y = static_cast<int>(y0 * p.height); y < static_cast<int>(y1 * p.height); ++y) {
    for (int x = static_cast<int>(x0 * p.width); x < static_cast<int>(x1 * p.width); ++x) {
      const unsigned char* c = p.At(x, y);
      if (!test(c[0], c[1], c[2])) continue;
      if (rows.first < 0) rows.first = y;
      rows.second = y;
      break;
    }
  }
  return rows;
}

// Earth or rock in shade: warm brown, well short of grey, and darker than any band's blocks in the mine.
bool DarkEarth(int r, int g, int b) {
  return r < 100 && r > g && g > b && (r - b) * 100 > r * 35;
}

demo::Display& Shared() {
  return demo::SharedDisplay(390, 844);
}

// The first seconds of a fresh game as a player goes through them: the daily reward's card, up after `wait`
// seconds, is claimed, and the start screen tapped away.
std::string PastTheStart(const char* wait = "6.5") {
  return std::string("wait ") + wait + "\ntap DailyReward/Canvas/Card/Claim\nwait 1\ntap GameCanvas/TapToStart\n";
}

// A later game's save: the guide done and the first `count` things of the production chain bought (the factory,
// the melting machine, then the ring, necklace and earring makers).
std::string Bought(int count) {
  static constexpr const char* kChain[] = {
      "IsBoughtFactoryAreaFactory float 200", "IsBoughtMeltingMachineAreaMeltingMachine float 600",
      "IsBoughtRingMakerAreaRingMaker float 1000", "IsBoughtNecklaceMakerAreaNecklaceMaker float 6000",
      "IsBoughtEarringMakerAreaEarringMaker float 24000"};
  std::string script = "set-save AllTutorialsDone int 1\n";
  for (int i = 0; i < count; ++i) script += std::string("set-save ") + kChain[i] + "\n";
  return script;
}

// From the start to the top of the stairs, and from there to the truck's place by the mine.
constexpr const char* kOntoTheStairs =
    "walk-to Workshop/Stair/StairRig/Approach 0.4\nwalk-to Workshop/Stair/StairRig/TopLanding 0.3\n";
constexpr const char* kToTheTruck =
    "walk-to Workshop/LookGates/DealerGate 0.6\nwalk-to TruckParking/EarlyMoneyPlace 0.5\n"
    "walk-to TruckParking/SellingTruck/Zones/Zone 0.5\n";
// From the start up and to the right into a loose money pick-up, whose coin then flies to the counter.
constexpr const char* kIntoAPickUp = "stick 0.7 0.7\nwait 1.2\nrelease\nwait 2\n";
// Down the stairs from their top, off them into the mine and a step along the set.
constexpr const char* kOffTheStairsBelow =
    "walk-to Workshop/Stair/StairRig/BottomEnd 0.3\nstick 0 -1\nwait 0.6\nrelease\nstick -1 0\nwait 0.5\n";
// Off the stairs at the bottom, a round of the set's blocks walked through and dug, ending where it began.
constexpr const char* kDigARound =
    "stick -1 0\nwait 0.5\nstick 0 1\nwait 0.8\nstick 1 0\nwait 0.8\nstick 0 -1\nwait 0.8\n"
    "stick -1 0\nwait 0.8\nstick 0 1\nwait 0.23\nstick 1 0\nwait 0.8\nrelease\n";

// Starts the window host on the level in `data` and returns the picture it takes `at` seconds in (empty when it
// wrote none), expecting the host to end well. It plays `script` (none when empty) on `save` (empty: a fresh save
// of the shot's own); `options` go on its command line as they stand. Files are named after the shot.
Picture HostShot(const std::string& name, double at, const std::string& script, const std::string& options = {},
                 const char* data = GEMSHAFT_SHIPPED_DATA, std::string save = {}) {
  const std::string dir = ScratchDir();
  const std::string shot = dir + "gemshaft-" + name + ".png";
  if (save.empty()) {
    save = dir + "gemshaft-" + name + ".sqlite3";
    for (const char* suffix : {"", "-wal", "-shm"}) std::remove((save + suffix).c_str());
  }
  std::remove(shot.c_str());
  std::string command = std::string(GEMSHAFT_HOST_BINARY) + " --data " + data + " --save " + save;
  if (!script.empty()) {
    const std::string path = dir + name + ".txt";
    std::ofstream(path) << script;
    command += " --script " + path;
  }
  if (!options.empty()) command += " " + options;
  command += " --screenshot " + shot + " --at " + std::to_string(at) + " 2>/dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return Load(shot);
}

TEST(Screenshot, DemoSceneIsAPictureOfTheScene) {
  demo::Display& d = Shared();
  ASSERT_TRUE(d.ready) << d.error;
  Window& window = d.window;
  Renderer& renderer = d.renderer;
  std::string error;

  Runtime runtime;
  View view = demo::Build(runtime, 60);
  for (int i = 0; i < 10; ++i) runtime.Tick(1.0 / 60);
  renderer.Render(runtime, view, window.framebufferWidth(), window.framebufferHeight());
  std::string path = ScratchDir() + "gemshaft-demo.png";
  ASSERT_TRUE(renderer.WritePng(path, &error)) << error;

  Picture p = Load(path);
  ASSERT_EQ(p.width, window.framebufferWidth());
  ASSERT_EQ(p.height, window.framebufferHeight());

  // Not blank: the brightness varies across the picture.
  double sum = 0, sumSquares = 0;
  size_t n = p.rgba.size() / 4;
  for (size_t i = 0; i < n; ++i) {
    double luma = 0.3 * p.rgba[i * 4] + 0.59 * p.rgba[i * 4 + 1] + 0.11 * p.rgba[i * 4 + 2];
    sum += luma;
    sumSquares += luma * luma;
  }
  double mean = sum / static_cast<double>(n);
  EXPECT_GT(std::sqrt(sumSquares / static_cast<double>(n) - mean * mean), 12.0);

  // The floor, warm sand, fills most of the picture's lower part.
  auto warm = [](int r, int g, int b) { return r > 120 && r > g && g > b && r - b > 40; };
  EXPECT_GT(Share(p, 0.1, 0.75, 0.9, 0.95, warm), 0.5);
  // The player's blue capsule stands a little below the centre, where the camera looks.
  auto blue = [](int r, int g, int b) { return b > 150 && b > r + 60 && b > g + 10; };
  EXPECT_GT(Share(p, 0.4, 0.5, 0.6, 0.7, blue), 0.05);
  EXPECT_LT(Share(p, 0.0, 0.8, 1.0, 1.0, blue), 0.01);
  EXPECT_LE(renderer.stats().drawCalls, 40);
}

// The window shows the very picture a screenshot writes, whether the frame drew something (copied onto the
// window) or nothing but the clear colour (the window's first frame, cleared on the window itself).
TEST(Screenshot, TheWindowShowsThePictureTheFrameWrites) {
  demo::Display& d = Shared();
  ASSERT_TRUE(d.ready) << d.error;
  const int w = d.window.framebufferWidth(), h = d.window.framebufferHeight();
  Runtime empty, scene;
  View view = demo::Build(scene, 10);
  scene.Tick(1.0 / 60);
  for (Runtime* runtime : {&empty, &scene}) {
    SCOPED_TRACE(runtime == &empty ? "nothing drawn" : "the demo scene");
    d.renderer.Render(*runtime, runtime == &empty ? View{} : view, w, h);
    std::string path = ScratchDir() + "gemshaft-presented.png", error;
    ASSERT_TRUE(d.renderer.WritePng(path, &error)) << error;
    d.renderer.Present(w, h);
    std::vector<unsigned char> shown(static_cast<size_t>(w) * h * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, shown.data());
    d.window.SwapBuffers();
    Picture written = Load(path);
    ASSERT_EQ(written.width, w);
    ASSERT_EQ(written.height, h);
    int differ = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const unsigned char* a = written.At(x, y);
        const unsigned char* b = &shown[(static_cast<size_t>(h - 1 - y) * w + x) * 4];  // GL's rows run bottom up
        differ += a[0] != b[0] || a[1] != b[1] || a[2] != b[2] ? 1 : 0;
      }
    }
    EXPECT_EQ(differ, 0);
  }
  EXPECT_GT(d.renderer.stats().drawCalls, 0);
}

// A GL program is built when a frame first draws with it; one that does not build says why, then and at every use
// after, without building again.
TEST(Screenshot, AProgramThatDoesNotBuildSaysWhyAtEveryUse) {
  demo::Display& d = Shared();
  ASSERT_TRUE(d.ready) << d.error;
  ShaderProgram broken("void main() { gl_Position = nonsense; }", "out vec4 c; void main() { c = vec4(1); }");
  std::string first, again;
  EXPECT_FALSE(broken.Use(&first));
  EXPECT_NE(first.find("vertex shader"), std::string::npos) << first;
  EXPECT_FALSE(broken.Use(&again));
  EXPECT_EQ(again, first);
}

// Looking straight down a deep square shaft of dark earth, its four walls are seen nearly edge-on. They keep the
// earth's colour: the light added where a face turns away from the eye must not wash a dark face out to grey.
TEST(Screenshot, ADarkShaftSeenFromAboveKeepsItsWallsColour) {
  demo::Display& d = Shared();
  ASSERT_TRUE(d.ready) << d.error;
  std::string error;

  Runtime runtime;
  auto earth = std::make_shared<Material>();
  earth->color = {0.29f, 0.20f, 0.15f, 1};  // dark brown
  runtime.assets().Add("Earth", earth);
  auto wall = [&](Vector3 position, Vector3 scale) {
    GameObject& o = runtime.CreateGameObject("Wall");
    o.transform().SetLocalPosition(position);
    o.transform().SetLocalScale(scale);
    auto& r = o.AddComponent<MeshRenderer>();
    r.mesh = PrimitiveMesh::Box;
    r.material.name = "Earth";
    r.material.asset = earth.get();
  };
  wall({-2.2f, -20, 0}, {0.4f, 40, 4.8f});
  wall({2.2f, -20, 0}, {0.4f, 40, 4.8f});
  wall({0, -20, -2.2f}, {4.8f, 40, 0.4f});
  wall({0, -20, 2.2f}, {4.8f, 40, 0.4f});
  GameObject& sun = runtime.CreateGameObject("Sun");
  sun.transform().SetLocalEulerAngles({50, -30, 0});
  sun.AddComponent<Light>().intensity = 1.1f;
  GameObject& eye = runtime.CreateGameObject("Camera");
  eye.transform().SetLocalPosition({0, 2, 0});
  eye.transform().SetLocalEulerAngles({90, 0, 0});
  auto& camera = eye.AddComponent<Camera>();
  camera.fieldOfView = 55;
  d.renderer.Render(runtime, CameraView(camera), d.window.framebufferWidth(), d.window.framebufferHeight());
  const std::string path = ScratchDir() + "gemshaft-dark-shaft.png";
  ASSERT_TRUE(d.renderer.WritePng(path, &error)) << error;
  Picture p = Load(path);
  ASSERT_GT(p.width, 0);

  // Three walls, each where it fills the picture: the left side, the bottom and the sunlit top.
  EXPECT_GT(Share(p, 0.0, 0.3, 0.2, 0.7, DarkEarth), 0.9) << "the left wall turns grey";
  EXPECT_GT(Share(p, 0.3, 0.85, 0.7, 1.0, DarkEarth), 0.9) << "the wall at the bottom turns grey";
  EXPECT_GT(Share(p, 0.3, 0.0, 0.7, 0.15, DarkEarth), 0.9) << "the sunlit wall at the top turns grey";
}

// The 2D layer over the scene: the screen canvas, a world canvas seen through the camera, the joystick where the
// finger pressed and the haptic pulse.
TEST(Screenshot, UiLayerShowsCanvasesJoystickAndHapticPulse) {
  demo::Display& d = Shared();
  ASSERT_TRUE(d.ready) << d.error;
  Renderer& renderer = d.renderer;
  TextRenderer& text = d.text;
  std::string error;
  int w = d.window.framebufferWidth(), h = d.window.framebufferHeight();

  Runtime runtime;
  runtime.screen().width = w;
  runtime.screen().height = h;
  View view = demo::Build(runtime, 0);
  demo::BuildUi(runtime);
  auto pulse = std::make_unique<HapticPulse>();
  HapticPulse& shown = *pulse;
  runtime.haptics().SetBackend(std::move(pulse));
  runtime.Tick(1.0 / 60);
  Vector2 press(w * 0.5f, h * 0.3f);
  runtime.input().PointerDown(press);
  runtime.input().PointerMove(press + Vector2(20, 0));
  runtime.Tick(1.0 / 60);
  runtime.haptics().Play(3);

  CanvasPainter painter;
  painter.Paint(runtime, renderer.ui(), text);
  shown.Draw(renderer.ui(), text, 0.05, w, 1);
  renderer.Render(runtime, view, w, h);
  std::string path = ScratchDir() + "gemshaft-ui.png";
  ASSERT_TRUE(renderer.WritePng(path, &error)) << error;
  Picture p = Load(path);
  ASSERT_GT(p.width, 0);

  auto orange = [](int r, int g, int b) { return r > 220 && g > 110 && g < 190 && b < 90; };
  auto white = [](int r, int g, int b) { return r > 240 && g > 240 && b > 240; };
  // The money panel and its text: orange across the top, white letters inside it.
  EXPECT_GT(Share(p, 0.1, 0.03, 0.6, 0.075, orange), 0.5);
  double letters = Share(p, 0.3, 0.03, 0.7, 0.075, white);
  EXPECT_GT(letters, 0.08);
  EXPECT_LT(letters, 0.7);
  // The joystick: white ring and knob around the press (rows run top down in the picture).
  double px = press.x / w, py = 1.0 - press.y / h;
  EXPECT_GT(Share(p, px - 0.15, py - 0.07, px + 0.15, py + 0.07, white), 0.04);
  EXPECT_LT(Share(p, px - 0.15, 0.45, px + 0.15, 0.55, white), 0.01);
  // The haptic pulse in the bottom right corner.
  auto pulseColour = [](int r, int g, int b) { return r > 200 && r - b > 90 && g < 200; };
  EXPECT_GT(Share(p, 0.8, 0.85, 1.0, 0.94, pulseColour), 0.03);
  // The price sign's dark board where the camera sees the sign.
  Vector3 sign = Camera::main(runtime)->WorldToScreenPoint(runtime.Find("PriceSign")->transform().position());
  double sx = sign.x / w, sy = 1.0 - sign.y / h;
  auto dark = [](int r, int g, int b) { return r < 110 && g < 110 && b < 120; };
  EXPECT_GT(Share(p, sx - 0.05, sy - 0.02, sx + 0.05, sy + 0.02, dark), 0.3);
  EXPECT_LE(renderer.stats().drawCalls, 40);
}

// A small world of boxes and flat magenta signs two units by one, seen by a camera at (0, 8, -8) looking 45
// degrees down, drawn as the window draws it: the scene, then its canvases.
class WorldSigns {
 public:
  WorldSigns() : display_(Shared()) {
    runtime.screen().width = display_.window.framebufferWidth();
    runtime.screen().height = display_.window.framebufferHeight();
    GameObject& eye = runtime.CreateGameObject("Camera");
    eye.SetTag("MainCamera");
    eye.transform().SetLocalPosition({0, 8, -8});
    eye.transform().SetLocalEulerAngles({45, 0, 0});
    camera = &eye.AddComponent<Camera>();
    camera->fieldOfView = 50;
  }
  bool ready() const { return display_.ready; }

  void Box(const char* name, Vector3 position, Vector3 scale, Color color) {
    auto m = std::make_shared<Material>();
    m->color = color;
    runtime.assets().Add(name, m);
    GameObject& o = runtime.CreateGameObject(name);
    o.transform().SetLocalPosition(position);
    o.transform().SetLocalScale(scale);
    auto& r = o.AddComponent<MeshRenderer>();
    r.mesh = PrimitiveMesh::Box;
    r.material.name = name;
    r.material.asset = m.get();
  }
  // A board facing the camera, as the painter draws world canvases.
  void Sign(Vector3 position) {
    GameObject& o = runtime.CreateGameObject("Sign");
    o.transform().SetLocalPosition(position);
    o.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    o.AddComponent<Canvas>().renderMode = RenderMode::WorldSpace;
    o.GetComponent<RectTransform>()->SetSizeDelta({200, 100});
    Fill(o, {0.9f, 0.1f, 0.8f, 1});
  }
  // Makes `o` a panel filling its parent.
  static void Fill(GameObject& o, Color color) {
    GameObject& board = o.runtime().CreateGameObject("Board", &o.transform());
    auto& rt = board.AddComponent<RectTransform>();
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({1, 1});
    rt.SetSizeDelta({0, 0});
    board.AddComponent<Image>().color = color;
  }
  // Pixels a unit of a sign at `distance` spans.
  float Unit(float distance) {
    return static_cast<float>(runtime.screen().height) /
           (2 * std::tan(glm::radians(camera->fieldOfView) * 0.5f) * distance);
  }

  Picture Shoot(const std::string& name) {
    runtime.Tick(1.0 / 60);
    CanvasPainter painter;
    painter.Paint(runtime, display_.renderer.ui(), display_.text);
    display_.renderer.Render(runtime, CameraView(*camera), runtime.screen().width, runtime.screen().height);
    const std::string path = ScratchDir() + "gemshaft-" + name + ".png";
    std::string error;
    EXPECT_TRUE(display_.renderer.WritePng(path, &error)) << error;
    return Load(path);
  }

  static bool Magenta(int r, int g, int b) { return r > 180 && g < 80 && b > 150; }

  Runtime runtime;
  Camera* camera = nullptr;

 private:
  demo::Display& display_;
};

// Signs stand in the world among its things: one behind the player, seen past him, is hidden where he stands in
// front of it, while one against the wall it hangs on shows whole, though the wall's upper part is nearer the
// camera than the sign's middle.
TEST(Screenshot, AWorldSignIsHiddenByWhatStandsInFrontOfItNotByItsOwnWall) {
  WorldSigns world;
  ASSERT_TRUE(world.ready());
  world.Box("Wall", {-1, 1.5f, 2}, {2.6f, 3, 0.3f}, {0.8f, 0.8f, 0.8f, 1});
  world.Sign({-1, 1.6f, 1.8f});
  const Vector3 player(0.8f, 1, -1);
  world.Box("Player", player, {0.8f, 2, 0.8f}, demo::kPlayer);
  // Three units beyond the player along the line of sight to him: straight behind him on the screen.
  const Vector3 behind = player + glm::normalize(player - world.camera->transform().position()) * 3.0f;
  world.Sign(behind);
  Picture p = world.Shoot("signs-in-depth");
  ASSERT_GT(p.width, 0);

  auto blue = [](int r, int g, int b) { return b > 150 && b > r + 60 && b > g + 10; };
  // A box of the picture (fractions, rows top down) around where `place` shows, `across` by `up` units of a sign
  // at that distance.
  auto around = [&](Vector3 place, float across, float up, auto test) {
    const Vector3 s = world.camera->WorldToScreenPoint(place);
    const float unit = world.Unit(s.z);
    const double x = s.x / p.width, y = 1.0 - s.y / p.height;
    const double dx = across * unit / p.width / 2, dy = up * unit / p.height / 2;
    return Share(p, x - dx, y - dy, x + dx, y + dy, test);
  };
  EXPECT_GT(around(player, 0.5f, 1.2f, blue), 0.9) << "the sign behind the player is drawn over him";
  EXPECT_GT(around(behind - Vector3(0.85f, 0, 0), 0.2f, 0.8f, WorldSigns::Magenta), 0.9)
      << "the sign behind is hidden past him";
  EXPECT_GT(around(Vector3(-1, 1.6f, 1.8f), 1.8f, 0.9f, WorldSigns::Magenta), 0.95)
      << "the sign is cut by its own wall";
}

// The top of the screen holds the game's panels (the money counters, the hint). A far sign reaching up under
// them is held whole just below them, as at the screen's other edges; one whose middle lies well under them shows
// nothing there.
TEST(Screenshot, AFarSignIsHeldWholeBelowThePanelsAtTheTop) {
  WorldSigns world;
  ASSERT_TRUE(world.ready());
  const float w = static_cast<float>(world.runtime.screen().width);
  const float h = static_cast<float>(world.runtime.screen().height);
  // A half-clear bar hanging from the top, a sixth of the screen deep, so what is drawn under it shows through.
  GameObject& hud = world.runtime.CreateGameObject("Hud");
  hud.AddComponent<Canvas>().referenceResolution = {w, h};
  GameObject& bar = world.runtime.CreateGameObject("Bar", &hud.transform());
  auto& rt = bar.AddComponent<RectTransform>();
  rt.SetAnchorMin({0, 1});
  rt.SetAnchorMax({1, 1});
  rt.SetPivot({0.5f, 1});
  rt.SetSizeDelta({0, h / 6});
  rt.SetAnchoredPosition({0, 0});
  bar.AddComponent<Image>().color = {0.1f, 0.12f, 0.2f, 0.5f};
  const float below = h * 5 / 6;  // the bar's lower edge, in pixels from the bottom
  const float unit = world.Unit(14);
  // A sign 14 units deep in the view, straight ahead of a point of the screen.
  auto signAt = [&](float x, float y) {
    const Ray ray = world.camera->ScreenPointToRay(Vector3(x, y, 0));
    const Vector3 eye = world.camera->transform().position();
    world.Sign(eye + ray.direction * (14.0f / glm::dot(ray.direction, world.camera->transform().forward())));
  };
  signAt(w * 0.5f, below - 0.3f * unit);  // its top fifth reaches under the bar
  signAt(w * 0.2f, below + 0.8f * unit);  // its middle well under the bar
  Picture p = world.Shoot("signs-under-the-bar");
  ASSERT_GT(p.width, 0);

  // Held whole: its lowest tenth a whole sign's height below the bar, where the sign at its own place ends short.
  const double top = 1.0 - below / h, tall = unit / h;
  EXPECT_GT(Share(p, 0.4, top + 0.87 * tall, 0.6, top + 0.97 * tall, WorldSigns::Magenta), 0.9)
      << "the sign is not held below the bar";
  EXPECT_GT(Share(p, 0.4, top + 0.03 * tall, 0.6, top + 0.13 * tall, WorldSigns::Magenta), 0.9);
  auto throughTheBar = [](int r, int g, int b) { return r > 90 && g < 70 && b > 90; };
  EXPECT_LT(Share(p, 0.0, 0.0, 1.0, top - 0.01, throughTheBar), 0.001) << "a sign shows under the bar";
}

// The host itself, as a player starts it: the level from the data folder through the loader, the screen canvas
// on top, the picture written at a moment of game time.
TEST(Screenshot, HostWritesThePictureOfTheLevelAndItsUi) {
  Picture p = HostShot("host", 0.5, "", "", GEMSHAFT_TEST_DATA);
  ASSERT_GT(p.width, 0);
  EXPECT_EQ(p.width * 844, p.height * 390);  // the portrait phone window

  // The top bar: a blue panel across the top with white text inside it.
  auto panelBlue = [](int r, int g, int b) { return b > 170 && b > r + 80 && g < 160; };
  auto white = [](int r, int g, int b) { return r > 235 && g > 235 && b > 235; };
  EXPECT_GT(Share(p, 0.05, 0.015, 0.95, 0.08, panelBlue), 0.45);
  double text = Share(p, 0.1, 0.025, 0.9, 0.075, white);
  EXPECT_GT(text, 0.05);
  EXPECT_LT(text, 0.6);
  // The sun's shadow of the player falls on the light floor: darker pixels among bright ones mid-screen.
  auto shade = [](int r, int g, int b) { return r < 215 && b > r && g < 225; };
  EXPECT_GT(Share(p, 0.3, 0.45, 0.55, 0.58, shade), 0.02);
  // Outside the canvas the floor shows, not the clear colour.
  auto floor = [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; };
  EXPECT_GT(Share(p, 0.1, 0.75, 0.9, 0.95, floor), 0.8);
}

// The shipped game as a player starts it: the boot screen waited out, the start tap, a short walk, then the
// picture: the workshop floor, the player, the top bar's texts and the start prompt gone.
TEST(Screenshot, HostPlaysTheShippedLevelFromBootToAWalk) {
  Picture p = HostShot("walk", 8.8, PastTheStart("6") + "wait 0.3\nstick 0.0 1.0\nwait 1.0\nrelease\n");
  ASSERT_GT(p.width, 0);

  // (The ring maker's sign stands on the bottom edge below this.)
  auto floor = [](int r, int g, int b) { return r > 150 && r > g && g > b && r - b > 50; };
  EXPECT_GT(Share(p, 0.05, 0.55, 0.95, 0.85, floor), 0.8);
  // The player has walked off from the middle; the shirt shows somewhere in the middle column.
  auto shirt = [](int r, int g, int b) { return b > 150 && b > r + 80 && b > g + 20; };
  EXPECT_GT(Share(p, 0.3, 0.1, 0.7, 0.6, shirt), 0.005);
  // The top bar's texts (level, money): light letters on their dark panels.
  auto letters = [](int r, int g, int b) { return r > 215 && g > 215 && b > 215; };
  auto panel = [](int r, int g, int b) { return r < 150 && g < 150 && b < 150; };
  EXPECT_GT(Share(p, 0.0, 0.025, 1.0, 0.065, letters), 0.01);
  EXPECT_GT(Share(p, 0.0, 0.025, 1.0, 0.065, panel), 0.1);
  // The prompt's light letters (about an eighth of this band while it shows) over the brown floor.
  auto light = [](int r, int g, int b) { return r > 225 && g > 205 && b > 185; };
  EXPECT_LT(Share(p, 0.2, 0.67, 0.8, 0.73, light), 0.005) << "the start prompt is still showing";
}

// Walking into a loose money pick-up sends its coin flying up to the money counter: a frame taken mid-flight
// shows the coin on its way, between the floor's pick-ups and the top bar.
TEST(Screenshot, ACollectedCoinIsSeenFlyingToTheCounter) {
  Picture p = HostShot("coin", 8.65, PastTheStart() + kIntoAPickUp);
  ASSERT_GT(p.width, 0);
  auto gold = [](int r, int g, int b) { return r > 220 && g > 170 && g < 220 && b < 90; };
  EXPECT_GT(Share(p, 0.0, 0.08, 1.0, 0.45, gold), 0.0005) << "no coin between the floor and the counter";
}

// The settings button opens its panel over the dimmed game: a dark card in the middle with its title's light
// letters and the four switches, three green (on) and the music one dark after it was switched off; the guided
// hints are dimmed with the game.
TEST(Screenshot, TheSettingsPanelOpensWithItsSwitches) {
  Picture p = HostShot("settings", 8.3,
                       PastTheStart() +
                           "wait 0.2\ntap GameCanvas/SettingsGroup/SettingsButton\n"
                           "wait 0.2\ntap GameCanvas/SettingsGroup/Settings/Music/Button\nwait 0.3\n"
                           "expect-save isMusicOpen == 0\n");
  ASSERT_GT(p.width, 0);
  auto card = [](int r, int g, int b) { return r < 60 && g < 60 && b > r + 15 && b < 90; };
  auto green = [](int r, int g, int b) { return g > 160 && g > r + 60 && g > b + 40; };
  auto letters = [](int r, int g, int b) { return r > 215 && g > 215 && b > 215; };
  EXPECT_GT(Share(p, 0.15, 0.33, 0.85, 0.62, card), 0.4) << "no panel in the middle";
  EXPECT_GT(Share(p, 0.3, 0.3, 0.7, 0.34, letters), 0.05) << "no title";
  EXPECT_GT(Share(p, 0.62, 0.37, 0.82, 0.41, green), 0.5) << "vibration shows off";
  EXPECT_LT(Share(p, 0.62, 0.44, 0.82, 0.48, green), 0.05) << "music still shows on";
  EXPECT_GT(Share(p, 0.62, 0.51, 0.82, 0.55, green), 0.5) << "sound effects show off";
  EXPECT_GT(Share(p, 0.62, 0.58, 0.82, 0.62, green), 0.5) << "joystick shows off";
  // The guided hints lie under the panel's dimming with the rest of the game.
  EXPECT_LT(Share(p, 0.2, 0.08, 0.8, 0.12, letters), 0.005) << "the guided hint is not dimmed";
  EXPECT_LT(Share(p, 0.3, 0.8, 0.8, 0.845, letters), 0.005) << "the drag hint is not dimmed";
}

TEST(Screenshot, HostShowsTheMachinesOfTheProductionFloor) {
  // Every machine bought, so the guided first steps are long done; in front of the necklace maker, the jewellery
  // machine behind it.
  const std::string script = Bought(5) + PastTheStart() + "walk-to Production/NecklaceMaker/Zones/In 0.4\nwait 0.5\n";
  Picture p = HostShot("production", 13, script);
  ASSERT_GT(p.width, 0);

  // The player stands in the middle third, on the necklace maker's green input pad, seen whole: no sign hangs
  // between him and the camera (the earring counter's stands at its desk, nearer the camera).
  auto shirt = [](int r, int g, int b) { return b > 150 && b > r + 80 && b > g + 20; };
  EXPECT_GT(Share(p, 0.33, 0.33, 0.67, 0.6, shirt), 0.005);
  EXPECT_GT(Share(p, 0.42, 0.42, 0.58, 0.5, shirt), 0.1) << "a sign covers the player";
  auto plate = [](int r, int g, int b) { return r < 110 && g < 85 && b < 60 && r > g && g > b; };
  EXPECT_GT(Share(p, 0.2, 0.62, 0.55, 0.655, plate), 0.4) << "no earring counter's sign at its desk";
  auto green = [](int r, int g, int b) { return g > 150 && g > r + 80 && g > b + 40; };
  auto orange = [](int r, int g, int b) { return r > 200 && g > 110 && g < 170 && b < 80; };
  EXPECT_GT(Share(p, 0.0, 0.45, 1.0, 0.56, green), 0.05) << "the makers' input pads";
  EXPECT_GT(Share(p, 0.0, 0.45, 1.0, 0.56, orange), 0.05) << "the makers' output pads";
  // The three makers' workers in their shirts: ring red and necklace green in view.
  auto ringShirt = [](int r, int g, int b) { return r > 170 && g < 110 && b > 70 && b < 130; };
  EXPECT_GT(Share(p, 0.05, 0.33, 0.3, 0.42, ringShirt), 0.02);
  // The makers' signs: light letters on dark boards above the benches, readable at phone size.
  auto letters = [](int r, int g, int b) { return r > 225 && g > 225 && b > 225; };
  auto board = [](int r, int g, int b) { return r < 70 && g < 80 && b < 90; };
  EXPECT_GT(Share(p, 0.0, 0.3, 1.0, 0.34, letters), 0.04);
  EXPECT_GT(Share(p, 0.0, 0.3, 1.0, 0.34, board), 0.3);
  // The jewellery machine's band with its orange pallets behind the makers.
  auto pallet = [](int r, int g, int b) { return r > 190 && g > 90 && g < 140 && b < 90; };
  EXPECT_GT(Share(p, 0.5, 0.17, 0.85, 0.22, pallet), 0.03);
}

// A new player's first guided step as seen on the phone, once its camera shot is over: the yellow arrow on the
// floor from the player towards the stairs, the hint in the row of the settings button, and the floor of the
// start readable to its edges.
TEST(Screenshot, TheFirstGuidedStepShowsTheArrowAndAReadableHint) {
  auto arrow = [](int r, int g, int b) { return r > 200 && g > 170 && b < 110; };
  auto panel = [](int r, int g, int b) { return r < 60 && g < 60 && b < 70; };
  auto letters = [](int r, int g, int b) { return r > 215 && g > 215 && b > 215; };
  Picture first = HostShot("guide-first", 8.8, PastTheStart("6") + "wait 0.5\n");
  ASSERT_GT(first.width, 0);
  // The stairs lie behind and to the left of the start: the arrow runs up the screen to the left of the player.
  EXPECT_GT(Share(first, 0.0, 0.33, 0.45, 0.48, arrow), 0.1);
  EXPECT_LT(Share(first, 0.55, 0.33, 1.0, 0.48, arrow), 0.03);
  // The hint: light letters on a dark card left of the settings button, its yellow mark at the left.
  EXPECT_GT(Share(first, 0.1, 0.08, 0.8, 0.12, panel), 0.5);
  EXPECT_GT(Share(first, 0.2, 0.08, 0.8, 0.12, letters), 0.03);
  EXPECT_GT(Share(first, 0.05, 0.08, 0.11, 0.12, arrow), 0.4);
  // Below that row the floor shows: the hint covers none of the places at the far side of the floor.
  EXPECT_LT(Share(first, 0.1, 0.16, 0.8, 0.23, panel), 0.05);
  // The upgrade zone's sign at the left reads whole, clear of the screen's edge.
  EXPECT_GT(Share(first, 0.05, 0.56, 0.28, 0.6, panel), 0.3);
  EXPECT_GT(Share(first, 0.05, 0.565, 0.28, 0.595, letters), 0.05);
  EXPECT_LT(Share(first, 0.0, 0.55, 0.015, 0.61, panel), 0.05);
}

// The second guided step, once the first gem is dug: out of the mine, the arrow runs from the player down to the
// truck at the left. A player who then sells the truck only part of its order stands there with an empty back:
// the arrow turns back up to the stairs, to dig the rest.
TEST(Screenshot, TheSecondGuidedStepPointsAtTheTruckThenBackToTheMine) {
  auto arrow = [](int r, int g, int b) { return r > 200 && g > 170 && b < 110; };
  const std::string dig =
      PastTheStart() + "wait 1.6\n" + kOntoTheStairs + kOffTheStairsBelow +
      "walk-to Workshop/Stair/StairRig/BottomEnd 0.4\nwalk-to Workshop/Stair/StairRig/TopEnd 0.3\nstick 0 1\n"
      "wait 0.6\nrelease\nwalk-to Workshop/Stair/StairRig/Approach 0.4\nexpect-save IsShowedDigMine == 1\n";
  Picture toTruck = HostShot("guide-truck", 15.9, dig);
  ASSERT_GT(toTruck.width, 0);
  EXPECT_GT(Share(toTruck, 0.0, 0.4, 0.4, 0.5, arrow), 0.1) << "no arrow down to the truck";
  EXPECT_LT(Share(toTruck, 0.55, 0.3, 1.0, 0.7, arrow), 0.02);

  Picture emptied = HostShot("guide-emptied", 25.3,
                             dig +
                                 "walk-to Workshop/LookGates/DealerGate 0.6\nwalk-to "
                                 "TruckParking/SellingTruck/Zones/Zone 0.5\nwait 3\n"
                                 "expect-save IsShowedSellMine == absent\n");
  ASSERT_GT(emptied.width, 0);
  EXPECT_GT(Share(emptied, 0.6, 0.28, 0.88, 0.4, arrow), 0.1) << "no arrow back up to the stairs";
}

// Twenty-five sets down the first shovel cannot dig on, and the pointer to the shovel shop opens: in the mine,
// with the shop up the shaft out of the mine camera's sight, an arrow at the top border of that view turned
// towards it (not where the floor's camera would put it); back on the floor beside the shop, a pin over its pad.
TEST(Screenshot, ThePointerToTheShopShowsAsAnArrowThenAPin) {
  auto yellow = [](int r, int g, int b) { return r > 200 && g > 170 && b < 110; };
  const std::string stuck =
      "set-save JumpedMineOnce int 1\nset-save Depth int 25\nset-save SoilA float -52\nset-save SoilB float -50\n" +
      PastTheStart() + kOntoTheStairs + "stick 0 -1\nwait 8.5\n" + kDigARound + "wait 0.5\n" +
      "expect Player.CharacterShovel.shovelCantMine == true\n";
  Picture arrow = HostShot("pointer-arrow", 24.4, stuck);
  ASSERT_GT(arrow.width, 0);
  // Its head up and to the right, its tail down and to the left.
  EXPECT_GT(Share(arrow, 0.74, 0.104, 0.775, 0.116, yellow), 0.5) << "no arrow head";
  EXPECT_GT(Share(arrow, 0.695, 0.125, 0.725, 0.136, yellow), 0.5) << "no arrow tail";
  EXPECT_LT(Share(arrow, 0.69, 0.515, 0.785, 0.545, yellow), 0.05) << "the arrow is placed through the floor's camera";

  Picture pin = HostShot("pointer-pin", 32.7,
                         stuck +
                             "stick 0 -1\nwait 0.1\nwalk-to Workshop/Stair/StairRig/BottomEnd 0.3\nstick 0 1\n"
                             "wait 0.2\nwalk-to Workshop/Stair/StairRig/TopLanding 0.3\n"
                             "walk-to Workshop/Stair/StairRig/Approach 0.4\n");
  ASSERT_GT(pin.width, 0);
  // The pin stands on the shop's pad: its round head above, its point on the middle of the pad.
  auto pad = [](int r, int, int b) { return b > 180 && r < 100; };
  const auto [head, point] = RowsWith(pin, 0.515, 0.42, 0.55, 0.75, yellow);
  const auto [near, far] = RowsWith(pin, 0.515, 0.42, 0.55, 0.75, pad);
  ASSERT_GE(head, 0) << "no pin";
  ASSERT_GE(near, 0) << "no pad";
  EXPECT_GT(point - head, 30) << "the pin is not standing";
  EXPECT_NEAR(point, (near + far) / 2, 0.008 * pin.height) << "the pin's point is off the middle of the pad";
  EXPECT_LT(Share(pin, 0.44, 0.42, 0.49, 0.6, yellow), 0.05);
}

// The second step seen from the mine once the first gem is dug: the arrow runs over the player's head up the
// shaft to the stairs, as narrow on the screen as it is over the floor, not a band across the shaft.
TEST(Screenshot, TheArrowInTheMineRunsUpTheShaftAsNarrowAsOverTheFloor) {
  auto arrow = [](int r, int g, int b) { return r > 200 && g > 170 && b < 110; };
  Picture p = HostShot("guide-mine", 15,
                       PastTheStart() + "wait 1.6\n" + kOntoTheStairs + kOffTheStairsBelow +
                           "walk-to Workshop/Stair/StairRig/BottomEnd 0.4\nstick 0 -1\nwait 0.4\nrelease\n"
                           "expect-save IsShowedDigMine == 1\nexpect Player.JoystickControl.groundStates == Mine\n");
  ASSERT_GT(p.width, 0);
  const double across = Share(p, 0.0, 0.2, 1.0, 0.45, arrow);
  EXPECT_GT(across, 0.04) << "no arrow up the shaft";
  EXPECT_LT(across, 0.14) << "the arrow is a band across the shaft";
  EXPECT_LT(Share(p, 0.0, 0.2, 0.3, 0.45, arrow), 0.01);
  EXPECT_LT(Share(p, 0.7, 0.2, 1.0, 0.45, arrow), 0.01);
}

// After the truck's first order the factory's step waits for its price: the hint says to collect the money and
// the arrow runs from the player to the truck's notes, instead of a screen that tells a new player nothing.
TEST(Screenshot, AStepWaitingForMoneySendsThePlayerToTheTrucksNotes) {
  auto arrow = [](int r, int g, int b) { return r > 200 && g > 170 && b < 110; };
  auto panel = [](int r, int g, int b) { return r < 60 && g < 60 && b < 70; };
  auto letters = [](int r, int g, int b) { return r > 215 && g > 215 && b > 215; };
  Picture p =
      HostShot("guide-money", 40,
               PastTheStart() + kOntoTheStairs + "stick 0 -1\nwait 2.5\n" + kDigARound + "wait 1\n" +
                   "walk-to Workshop/Stair/StairRig/BottomEnd 0.5\nstick 0 1\nwait 4\nrelease\nwait 0.5\n"
                   "walk-to Workshop/Stair/StairRig/Approach 0.4\n" +
                   kToTheTruck + "wait 3\n" +
                   "expect TruckParking/TruckMoney.Moneys.openMoneyCount == 10\nexpect-save IsShowedSellMine == 1\n"
                   "stick 1 0\nwait 0.6\nrelease\nwait 0.5\n");
  ASSERT_GT(p.width, 0);
  EXPECT_GT(Share(p, 0.1, 0.08, 0.8, 0.12, panel), 0.5) << "no hint";
  EXPECT_GT(Share(p, 0.2, 0.08, 0.8, 0.12, letters), 0.03) << "no hint";
  // The notes lie at the lower left, by the truck.
  EXPECT_GT(Share(p, 0.15, 0.5, 0.45, 0.6, arrow), 0.1) << "no arrow to the notes";
  EXPECT_LT(Share(p, 0.55, 0.3, 1.0, 0.7, arrow), 0.02);
}

// What the narrow portrait view shows of the floor. At the stairs by the back wall the camera has stopped
// following: the floor reaches up to the top third, the high back wall fills what lies beyond it, and no ground
// beyond the level shows. Walking to the makers, the ring maker's sign at the left side of the screen reads whole
// against it instead of cut by it, and so does it at the bottom when the player walks away from it.
TEST(Screenshot, TheFloorFillsThePortraitViewAndASignAtItsSideReadsWhole) {
  const std::string start = PastTheStart();
  auto beyond = [](int r, int g, int b) { return r > 235 && g > 205 && b > 160 && b < 195; };
  auto floor = [](int r, int g, int b) { return r > 180 && g > 130 && g < 190 && b > 80 && b < 140; };
  Picture back = HostShot("frame-back", 12, start + "walk-to Workshop/Stair/StairRig/Approach 0.4\n");
  ASSERT_GT(back.width, 0);
  EXPECT_LT(Share(back, 0.0, 0.13, 1.0, 1.0, beyond), 0.01) << "ground beyond the level";
  EXPECT_GT(Share(back, 0.6, 0.36, 1.0, 0.42, floor), 0.8) << "the camera followed the player to the wall";

  Picture side = HostShot("frame-side", 14, start + "walk-to Expansion/NecklaceMakerArea 1.5\n");
  ASSERT_GT(side.width, 0);
  auto gold = [](int r, int g, int b) { return r > 200 && g > 160 && g < 215 && b < 110; };
  EXPECT_GT(Share(side, 0.04, 0.44, 0.3, 0.48, gold), 0.08) << "no ring maker's price";
  EXPECT_LT(Share(side, 0.0, 0.44, 0.04, 0.48, gold), 0.01) << "the price is cut by the side of the screen";

  // Just after the start tap, walking up: the ring maker's sign behind the player reads whole on the bottom edge.
  Picture bottom = HostShot("frame-bottom", 9, start + "stick 0.3 1\nwait 1\nrelease\n");
  ASSERT_GT(bottom.width, 0);
  auto letters = [](int r, int g, int b) { return r > 215 && g > 215 && b > 215; };
  EXPECT_GT(Share(bottom, 0.5, 0.895, 0.7, 0.925, letters), 0.05) << "no ring maker's name";
  EXPECT_GT(Share(bottom, 0.45, 0.91, 0.78, 0.96, gold), 0.1) << "no ring maker's price";
  EXPECT_LT(Share(bottom, 0.45, 0.985, 0.78, 1.0, gold), 0.01) << "the price is cut by the bottom of the screen";
}

// Thirty sets down, in the second band's soil, as a player sees the mine: the mine camera looks down the shaft
// from above the current set, whose blocks wear the band's light look; the wall rings run on down the sides and
// beyond the set, and the shaft's front wall (not the empty world outside) fills the bottom of the picture, all of
// them dark earth (not grey planes that read as empty space), so the set stands out. The player stands among the
// blocks, the block just dug bursts into tumbling pieces over the lane it leaves, and the oxygen gauge is readable
// under the top bar. A second later the pieces are back in their pool.
TEST(Screenshot, TheMineLooksDownTheShaftAtTheDigging) {
  auto digIn = [](int band) {
    const std::string n = std::to_string(band);
    return "set-save AllTutorialsDone int 1\nset-save JumpedMineOnce int 1\nset-save Depth int 30\n"
           "set-save SoilA float -60\nset-save SoilB float -62\nset-save SoilAmaterialNumber int " +
           n + "\nset-save SoilBmaterialNumber int " + n + "\n" + PastTheStart() + kOntoTheStairs +
           "stick 0 -1\nwait 9.5\nrelease\nwait 1.5\n"
           "stick -1 0\nwait 0.3\nrelease\nexpect Player.JoystickControl.groundStates == Mine\n";
  };
  const std::string dig = digIn(1);
  Picture p = HostShot("mine", 22.3, dig);
  ASSERT_GT(p.width, 0);
  auto lightBand1 = [](int r, int g, int b) {
    return r > 120 && r < 200 && r - g > 20 && r - g < 45 && g - b > 10 && g - b < 35;
  };
  auto lightBand0 = [](int r, int g, int b) { return r > 130 && r > g && g > b && b * 100 < r * 56; };
  auto sand = [](int r, int g, int b) { return r > 200 && g > 180 && b > 140; };
  auto shirt = [](int r, int g, int b) { return b > 150 && b > r + 60 && b > g + 20; };
  auto gauge = [](int r, int g, int b) { return b > 220 && g > 180 && r < 120; };
  auto letters = [](int r, int g, int b) { return r < 60 && g < 80 && b < 90; };
  EXPECT_GT(Share(p, 0.1, 0.42, 0.9, 0.56, lightBand1), 0.5) << "the set's blocks not in the band's light look";
  EXPECT_LT(Share(p, 0.1, 0.42, 0.9, 0.56, lightBand0), 0.02) << "the blocks wear the first band's look";
  EXPECT_GT(Share(p, 0.15, 0.04, 0.33, 0.12, DarkEarth), 0.9) << "no earth wall going down beyond the set";
  EXPECT_GT(Share(p, 0.05, 0.85, 0.95, 0.97, DarkEarth), 0.9) << "no earth front wall at the bottom";
  EXPECT_LT(Share(p, 0.0, 0.75, 1.0, 1.0, sand), 0.01) << "the empty world outside the shaft shows";
  EXPECT_GT(Share(p, 0.1, 0.55, 0.45, 0.7, shirt), 0.01) << "no player among the blocks";
  EXPECT_GT(Share(p, 0.22, 0.14, 0.78, 0.165, gauge), 0.45) << "no oxygen gauge";
  double text = Share(p, 0.38, 0.14, 0.62, 0.165, letters);
  EXPECT_GT(text, 0.05) << "the gauge's name unreadable";
  EXPECT_LT(text, 0.6);
  const double burst = Share(p, 0.29, 0.6, 0.4, 0.66, lightBand1);
  EXPECT_GT(burst, 0.5) << "no pieces flying over the dug lane";
  Picture later = HostShot("mine-later", 23.6, dig + "wait 2\n");
  ASSERT_GT(later.width, 0);
  EXPECT_LT(Share(later, 0.29, 0.6, 0.4, 0.66, lightBand1), burst - 0.25) << "the pieces are still there";

  // The walls are the same earth in every band, and every band's blocks stand out from them.
  auto lighter = [](int r, int g, int b) { return 30 * r + 59 * g + 11 * b > 100 * 100; };
  for (int band : {0, 1, 2, 3}) {
    SCOPED_TRACE("band " + std::to_string(band));
    Picture shot = band == 1 ? p : HostShot("mine-band" + std::to_string(band), 22.3, digIn(band));
    ASSERT_GT(shot.width, 0);
    EXPECT_GT(Share(shot, 0.0, 0.3, 0.07, 0.6, DarkEarth), 0.9) << "no earth wall at the side";
    EXPECT_GT(Share(shot, 0.12, 0.42, 0.9, 0.55, lighter), 0.9) << "the blocks do not stand out from the walls";
  }
}

// However deep the mine, a player who has come down the stairs and stepped along the set sees himself in the
// middle third of the screen with the set's blocks around him, the shaft's walls at its edges rather than filling
// the view from close by.
TEST(Screenshot, TheMineCameraFramesThePlayerAndTheSetAtEveryDepth) {
  struct Row {
    int depth;
    double at;  // a moment after the script's end: the walk down the stairs grows with the depth
  };
  auto shirt = [](int r, int g, int b) { return b > 150 && b > r + 60 && b > g + 20; };
  auto lighter = [](int r, int g, int b) { return 30 * r + 59 * g + 11 * b > 100 * 100; };
  for (const Row row : {Row{0, 12.35}, Row{10, 15.65}, Row{25, 19.15}, Row{50, 23.15}, Row{100, 28.2}}) {
    SCOPED_TRACE("depth " + std::to_string(row.depth));
    const std::string depth = std::to_string(row.depth), band = std::to_string(row.depth / 25 % 4);
    Picture p =
        HostShot("mine-depth" + depth, row.at,
                 Bought(0) + "set-save JumpedMineOnce int 1\nset-save ShovelLevel int 3\nset-save Depth int " + depth +
                     "\nset-save SoilA float " + std::to_string(-2 * row.depth) + "\nset-save SoilB float " +
                     std::to_string(-2 * row.depth - 2) + "\nset-save SoilAmaterialNumber int " + band +
                     "\nset-save SoilBmaterialNumber int " + band + "\n" + PastTheStart() + kOntoTheStairs +
                     kOffTheStairsBelow + "release\nexpect Player.JoystickControl.groundStates == Mine\n");
    ASSERT_GT(p.width, 0);
    EXPECT_GT(Share(p, 0.1, 0.33, 0.9, 0.67, shirt), 0.03) << "the player is not in the middle third";
    EXPECT_LT(Share(p, 0.0, 0.67, 1.0, 1.0, shirt), 0.01) << "the player is low on the screen";
    EXPECT_GT(Share(p, 0.1, 0.4, 0.9, 0.62, lighter), 0.7) << "the set does not fill the middle";
    EXPECT_LT(Share(p, 0.1, 0.4, 0.9, 0.62, DarkEarth), 0.25) << "a wall fills the middle";
  }
}

// The haptic pulse shown where the device cannot vibrate plays as a collected coin flies up; it keeps to the
// bottom right corner, off the settings button and the gesture hint.
TEST(Screenshot, TheHapticPulseKeepsClearOfTheControls) {
  Picture p = HostShot("pulse", 8.45, PastTheStart() + kIntoAPickUp);
  ASSERT_GT(p.width, 0);
  auto pulse = [](int r, int g, int b) { return r > 200 && r - b > 90 && g > 100 && g < 170; };
  auto letters = [](int r, int g, int b) { return r > 215 && g > 215 && b > 215; };
  EXPECT_GT(Share(p, 0.8, 0.84, 1.0, 0.94, pulse), 0.03) << "no pulse in the corner";
  EXPECT_LT(Share(p, 0.85, 0.075, 0.965, 0.125, pulse), 0.005) << "the pulse is on the settings button";
  EXPECT_GT(Share(p, 0.85, 0.075, 0.965, 0.125, letters), 0.05) << "no gear on the settings button";
  EXPECT_LT(Share(p, 0.15, 0.795, 0.85, 0.845, pulse), 0.005) << "the pulse is on the gesture hint";
}

TEST(Screenshot, HostShowsACounterWithItsQueueAndTheFrontCustomersBubble) {
  // At the necklace counter of a later game (the guide done, the chain up to the necklace maker bought), once its
  // first two customers stand in line and the front one has ordered.
  Picture p =
      HostShot("counters", 25,
               Bought(4) + PastTheStart() + "walk-to SaleCounters/NecklaceCounter/NecklaceLine/Zones/Zone 0.4\n");
  ASSERT_GT(p.width, 0);
  auto shirt = [](int r, int g, int b) { return b > 150 && b > r + 80 && b > g + 20; };
  EXPECT_GT(Share(p, 0.43, 0.43, 0.57, 0.49, shirt), 0.05) << "the player behind the counter";
  // The counter's sign: light letters on a dark plate standing at the desk's front corner, clear of the player
  // behind the desk and of the queue in front of it.
  auto letters = [](int r, int g, int b) { return r > 220 && g > 200 && b > 150; };
  auto plate = [](int r, int g, int b) { return r < 110 && g < 85 && b < 60 && r > g && g > b; };
  EXPECT_GT(Share(p, 0.05, 0.54, 0.4, 0.58, plate), 0.4);
  EXPECT_GT(Share(p, 0.05, 0.54, 0.4, 0.58, letters), 0.05);
  EXPECT_LT(Share(p, 0.26, 0.41, 0.57, 0.5, letters), 0.005) << "the sign reaches up to the player";
  // A later game shows no guided hint under the money bar.
  auto hintPanel = [](int r, int g, int b) { return r < 50 && g < 50 && b < 60; };
  EXPECT_LT(Share(p, 0.1, 0.08, 0.8, 0.12, hintPanel), 0.1) << "the guide's hint shows";
  // The bubble over the front customer: white, with the dark count in it and the product's picture beside.
  auto white = [](int r, int g, int b) { return r > 240 && g > 240 && b > 240; };
  auto dark = [](int r, int g, int b) { return r < 80 && g < 80 && b < 80; };
  EXPECT_GT(Share(p, 0.49, 0.53, 0.58, 0.57, white), 0.3);
  EXPECT_GT(Share(p, 0.49, 0.53, 0.58, 0.57, dark), 0.03);
  // Two customers queue in front of the counter, nearer the camera: coats of the shoppers' colours.
  auto coat = [](int r, int g, int b) {
    return (g > 130 && g > r + 50 && g > b + 30) || (b > 150 && r > 100 && g < 100) || (r > 170 && g < 90 && b < 90);
  };
  EXPECT_GT(Share(p, 0.44, 0.57, 0.56, 0.7, coat), 0.15);
}

// The ring and earring counters of a game with every maker bought, once their first customers queue: each
// counter's name on its plate at the desk's corner, and over the front customer the bubble with the count in it
// and the picture of what that counter sells beside it (a gold ring, a pink earring).
TEST(Screenshot, TheRingAndEarringCountersShowTheirItemAndCount) {
  struct Row {
    const char* counter;
    bool (*item)(int, int, int);
    double itemBox[4], bubbleBox[4];
  };
  const Row rows[] = {
      {"RingCounter/RingLine",
       [](int r, int g, int b) { return r > 200 && g > 150 && b < 90; },
       {0.385, 0.535, 0.435, 0.55},
       {0.445, 0.525, 0.54, 0.565}},
      {"EarringCounter/EarringLine",
       [](int r, int g, int b) { return r > 200 && g < 140 && b > 120 && r - g > 80; },
       {0.465, 0.538, 0.515, 0.558},
       {0.52, 0.525, 0.62, 0.565}},
  };
  auto plate = [](int r, int g, int b) { return r < 110 && g < 85 && b < 60 && r > g && g > b; };
  auto letters = [](int r, int g, int b) { return r > 220 && g > 200 && b > 150; };
  auto white = [](int r, int g, int b) { return r > 240 && g > 240 && b > 240; };
  auto dark = [](int r, int g, int b) { return r < 80 && g < 80 && b < 80; };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.counter);
    const std::string counter = row.counter;
    Picture p = HostShot(counter.substr(0, counter.find('/')), 25,
                         Bought(5) + PastTheStart() + "walk-to SaleCounters/" + counter + "/Zones/Zone 0.4\n");
    ASSERT_GT(p.width, 0);
    EXPECT_GT(Share(p, 0.1, 0.545, 0.35, 0.57, plate), 0.4) << "no counter's plate";
    EXPECT_GT(Share(p, 0.1, 0.545, 0.35, 0.57, letters), 0.05) << "no counter's name";
    const double* b = row.bubbleBox;
    EXPECT_GT(Share(p, b[0], b[1], b[2], b[3], white), 0.5) << "no bubble";
    EXPECT_GT(Share(p, b[0], b[1], b[2], b[3], dark), 0.02) << "no count in the bubble";
    const double* i = row.itemBox;
    EXPECT_GT(Share(p, i[0], i[1], i[2], i[3], row.item), 0.25) << "not the counter's item beside the bubble";
  }
}

TEST(Screenshot, HostShowsTheTruckWithItsOrderBoard) {
  // At the truck, parked by the mine on a fresh game, wanting 5 mine objects.
  Picture p = HostShot("truck", 15, PastTheStart() + kToTheTruck);
  ASSERT_GT(p.width, 0);
  auto shirt = [](int r, int g, int b) { return b > 150 && b > r + 80 && b > g + 20; };
  EXPECT_GT(Share(p, 0.33, 0.4, 0.67, 0.55, shirt), 0.005) << "the player at the truck";
  // The truck on its road at the left: the white cargo box and the red cab.
  auto cargo = [](int r, int g, int b) { return r > 200 && g > 200 && b > 190 && r - b < 30; };
  auto cab = [](int r, int g, int b) { return r > 190 && g < 90 && b < 80; };
  EXPECT_GT(Share(p, 0.0, 0.33, 0.3, 0.5, cargo), 0.4);
  EXPECT_GT(Share(p, 0.0, 0.52, 0.28, 0.62, cab), 0.4);
  // The order board: a dark panel with the count in large white figures, readable at phone size.
  auto panel = [](int r, int g, int b) { return r < 50 && g < 55 && b < 65; };
  auto figure = [](int r, int g, int b) { return r > 235 && g > 235 && b > 235; };
  EXPECT_GT(Share(p, 0.44, 0.28, 0.64, 0.37, panel), 0.5);
  EXPECT_GT(Share(p, 0.5, 0.3, 0.58, 0.35, figure), 0.1);
  // Beside it, clear of the panel, the picture of what it wants, as a mine object looks: a blue gem on its rock.
  auto gem = [](int r, int g, int b) { return b > 200 && g > 170 && r < 160; };
  auto rock = [](int r, int g, int b) { return r >= 60 && r < 150 && r > g && g > b && r - b > 15 && r - b < 70; };
  EXPECT_GT(Share(p, 0.3, 0.318, 0.37, 0.335, gem), 0.6) << "no gem in the wanted kind's picture";
  EXPECT_GT(Share(p, 0.3, 0.345, 0.37, 0.365, rock), 0.6) << "no rock under the gem";
}

// The left front of the floor as a player walking past sees it: the speed upgrade area (blue, its gold price) and
// the upgrade panel's zone (its dark card with light letters) below the player.
TEST(Screenshot, TheUpgradeSignsStandAtTheLeftFrontReadableBelowThePlayer) {
  Picture p = HostShot("upgrades", 9, PastTheStart("6") + "stick -1 0.25\nwait 0.8\nrelease\n");
  ASSERT_GT(p.width, 0);
  auto shirt = [](int r, int g, int b) { return b > 150 && b > r + 80 && b > g + 20; };
  EXPECT_GT(Share(p, 0.35, 0.35, 0.65, 0.55, shirt), 0.01);
  auto blue = [](int r, int g, int b) { return b > 150 && r < 70 && g > 80 && g < 140; };
  EXPECT_GT(Share(p, 0.06, 0.59, 0.4, 0.73, blue), 0.3);  // the speed area
  EXPECT_GT(Share(p, 0.62, 0.67, 0.9, 0.74, blue), 0.3);  // the panel's zone under its card
  auto gold = [](int r, int g, int b) { return r > 200 && g > 160 && g < 215 && b < 110; };
  EXPECT_GT(Share(p, 0.12, 0.625, 0.38, 0.66, gold), 0.1);  // "100$"
  auto letters = [](int r, int g, int b) { return r > 215 && g > 215 && b > 215; };
  EXPECT_GT(Share(p, 0.64, 0.625, 0.89, 0.66, letters), 0.08);  // "UPGRADES"
}

// Paying at the speed area throws the player's bills up over the head: green notes above the player while the
// price is paid, where a player who cannot pay sees none.
TEST(Screenshot, PayingAtTheSpeedAreaThrowsBillsUpFromThePlayer) {
  const std::string walk = PastTheStart("6") + "walk-to Expansion/SpeedUpgradeArea 0.4\nwait 2\n";
  Picture paid = HostShot("bills-paid", 9, "set-save Money float 400\n" + walk);
  // The day's reward alone would pay the first price: here the area asks for more than that.
  Picture poor = HostShot("bills-poor", 9, "set-save NeedMoneyCountSpeedUpgradeArea float 5000\n" + walk);
  ASSERT_GT(paid.width, 0);
  ASSERT_GT(poor.width, 0);
  auto note = [](int r, int g, int b) { return g > 120 && g > r + 50 && g > b + 50; };
  const double thrown = Share(paid, 0.4, 0.3, 0.62, 0.44, note);
  EXPECT_GT(thrown, 0.02) << "no bills over the player who paid";
  EXPECT_LT(Share(poor, 0.4, 0.3, 0.62, 0.44, note), thrown / 10) << "bills over a player who could not pay";
}

// Standing in the panel's zone opens the panel: its light card over the dimmed floor, three rows with their
// green price buttons, and the guided step's hint on the oxygen row.
TEST(Screenshot, TheUpgradePanelOpensWithItsThreeRows) {
  Picture p = HostShot(
      "panel", 10, "set-save Money float 250\n" + PastTheStart("6") + "walk-to Expansion/UpgradeZone 0.4\nwait 0.5\n");
  ASSERT_GT(p.width, 0);
  auto card = [](int r, int g, int b) { return r > 225 && g > 220 && b > 210; };
  EXPECT_GT(Share(p, 0.12, 0.25, 0.88, 0.74, card), 0.4);
  auto green = [](int r, int g, int b) { return g > 130 && g > r + 60 && g > b + 40; };
  for (double row : {0.36, 0.465, 0.573}) EXPECT_GT(Share(p, 0.65, row - 0.015, 0.85, row + 0.015, green), 0.4) << row;
  auto hint = [](int r, int g, int b) { return r > 220 && g > 170 && b < 90; };
  EXPECT_GT(Share(p, 0.57, 0.45, 0.62, 0.48, hint), 0.4);
  auto dark = [](int r, int g, int b) { return r < 70 && g < 70 && b < 80; };
  EXPECT_GT(Share(p, 0.3, 0.265, 0.7, 0.295, dark), 0.05);  // "UPGRADES"
}

// The come-back panels at phone size: a start with both rewards due shows the calendar first (its seven tiles,
// the first one glowing, and the green claim button), then, once it is claimed, the offline earnings.
TEST(Screenshot, TheRewardPanelsOpenOneAfterTheOther) {
  auto run = [](const std::string& name, const std::string& script, double at) {
    return HostShot(name, at, script, "--now 2026-12-23T08:00:00Z");
  };
  const std::string due = "set-save LastOfflineRewardTime string 5251022078427387904\nwait 6\n";
  auto card = [](int r, int g, int b) { return r < 60 && g < 60 && b > r + 15 && b < 90; };
  auto green = [](int r, int g, int b) { return g > 160 && g > r + 60 && g > b + 40; };
  auto glow = [](int r, int g, int b) { return r > 230 && g > 180 && g < 225 && b < 100; };
  auto tile = [](int r, int g, int b) { return r > 190 && g > 180 && b > 160 && r - b < 50; };

  Picture daily = run("daily", due, 6.0);
  ASSERT_GT(daily.width, 0);
  EXPECT_GT(Share(daily, 0.1, 0.2, 0.9, 0.8, card), 0.15) << "no calendar card";
  EXPECT_GT(Share(daily, 0.1, 0.25, 0.9, 0.75, tile), 0.2) << "no day tiles";
  EXPECT_GT(Share(daily, 0.1, 0.25, 0.4, 0.45, glow), 0.01) << "the first day does not glow";
  EXPECT_GT(Share(daily, 0.3, 0.74, 0.7, 0.79, green), 0.5) << "no claim button";

  Picture offline = run("offline", due + "tap DailyReward/Canvas/Card/Claim\nwait 1.5\n", 8.0);
  ASSERT_GT(offline.width, 0);
  EXPECT_GT(Share(offline, 0.15, 0.35, 0.85, 0.62, card), 0.25) << "no offline card";
  EXPECT_GT(Share(offline, 0.25, 0.45, 0.75, 0.52, tile), 0.3) << "no amount box";
  EXPECT_GT(Share(offline, 0.3, 0.56, 0.7, 0.62, green), 0.3) << "no claim button";
}

// Asked, the host says how long after its process started its first frame was on the screen and what each step
// took: the figure is the steps done one after the other (not the one done alongside) plus the part before the
// host's code, and lies within the time the test saw the process run.
TEST(Screenshot, HostSaysWhenItsFirstFrameWasOnTheScreen) {
  const std::string log = ScratchDir() + "gemshaft-startup.log";
  const std::string command = std::string(GEMSHAFT_HOST_BINARY) + " --data " GEMSHAFT_TEST_DATA " --save " +
                              ScratchDir() + "gemshaft-startup.sqlite3 --screenshot " + ScratchDir() +
                              "gemshaft-startup.png --at 0.5 --startup-times 2>" + log;
  auto begin = std::chrono::steady_clock::now();
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const double ranMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
  const std::string text = testing::ReadBytes(log);
  const char* const kHead = "gemshaft: first frame on the screen ";
  size_t at = text.find(kHead);
  ASSERT_NE(at, std::string::npos) << text;
  std::string line = text.substr(at + std::strlen(kHead));
  line = line.substr(0, line.find('\n'));
  double total = 0, before = 0;
  int read = 0;
  ASSERT_EQ(std::sscanf(line.c_str(), "%lf ms after the process started (the host's code from %lf):%n", &total, &before,
                        &read),
            2)
      << line;
  // "name figure" parts after the colon, separated by commas.
  std::vector<std::string> names;
  double sum = before;
  std::string rest = line.substr(static_cast<size_t>(read));
  for (size_t start = 0; start < rest.size();) {
    size_t end = std::min(rest.find(',', start), rest.size());
    std::string part = rest.substr(start, end - start);
    bool alongside = part.size() > 10 && part.compare(part.size() - 10, 10, " alongside") == 0;
    if (alongside) part.resize(part.size() - 10);
    size_t space = part.rfind(' ');
    ASSERT_NE(space, std::string::npos) << part;
    names.push_back(part.substr(part.find_first_not_of(' '), space - part.find_first_not_of(' ')) +
                    (alongside ? " (alongside)" : ""));
    if (!alongside) sum += std::stod(part.substr(space + 1));
    start = end + 1;
  }
  EXPECT_EQ(names,
            std::vector<std::string>({"window", "renderer", "waiting for the level", "game data and fonts (alongside)",
                                      "text and showing", "ticks", "draw", "gl and swap"}))
      << line;
  EXPECT_NEAR(total, sum, 0.5 * static_cast<double>(names.size() + 2)) << line;  // each figure is rounded
  EXPECT_GE(before, 0) << line;
  // The process's start is read to the system's clock tick (10 ms), and as the tick's start.
  EXPECT_LE(total, ranMs + 10) << line;
  EXPECT_GT(Load(ScratchDir() + "gemshaft-startup.png").width, 0);
}

TEST(Screenshot, HostStopsWithTheReasonWhenTheLevelIsMissing) {
  std::string log = ScratchDir() + "gemshaft-missing.log";
  std::string command = std::string(GEMSHAFT_HOST_BINARY) + " --data /nonexistent --save " + ScratchDir() +
                        "gemshaft-missing.sqlite3 --screenshot " + ScratchDir() + "gemshaft-missing.png 2>" + log;
  int status = std::system(command.c_str());
  EXPECT_NE(status, 0);
  const std::string text = testing::ReadBytes(log);
  EXPECT_NE(text.find("bad level data: /nonexistent/scenes/boot.json"), std::string::npos) << text;
}

// A save that cannot be read is kept aside and the player reads one line about it under the top bar at the
// start; the next start, on the fresh save, shows no such line.
TEST(Screenshot, AKeptAsideSaveIsSaidOnScreenOnce) {
  const std::string folder = ScratchDir() + "gemshaft-notice", save = folder + "/save.sqlite3";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::ofstream(save) << "not a save at all";
  // The boot screen's plain background behind the band makes the line easy to tell.
  auto band = [&] { return HostShot("notice", 1, "", "", GEMSHAFT_SHIPPED_DATA, save); };
  auto dark = [](int r, int g, int b) { return r < 90 && g < 90 && b < 90; };
  auto light = [](int r, int g, int b) { return r > 200 && g > 200 && b > 190; };
  Picture told = band();
  ASSERT_GT(told.width, 0);
  EXPECT_GT(Share(told, 0.05, 0.105, 0.95, 0.145, dark), 0.5);
  EXPECT_GT(Share(told, 0.05, 0.105, 0.95, 0.145, light), 0.02);
  Picture again = band();
  ASSERT_GT(again.width, 0);
  EXPECT_LT(Share(again, 0.05, 0.105, 0.95, 0.145, dark), 0.05);
}

// A script drives the window like the simulator; what it writes is in the save after the window closes, and the
// next start reads it back.
TEST(Screenshot, HostPlaysAScriptAndClosingKeepsTheSave) {
  std::string dir = ScratchDir();
  std::string save = dir + "gemshaft-kept.sqlite3", log = dir + "gemshaft-kept.log";
  for (const char* suffix : {"", "-wal", "-shm"}) std::remove((save + suffix).c_str());
  auto run = [&](const std::string& script) {
    std::string path = dir + "gemshaft-kept.txt";
    std::ofstream(path) << script;
    std::string command = std::string(GEMSHAFT_HOST_BINARY) + " --data " GEMSHAFT_TEST_DATA " --save " + save +
                          " --script " + path + " --screenshot " + dir + "gemshaft-kept.png --at 0.3 2>" + log;
    int status = std::system(command.c_str());
    return std::make_pair(status, testing::ReadBytes(log));
  };
  auto [written, writeLog] = run("set-save Money int 1234\nwait 0.1\n");
  ASSERT_EQ(written, 0) << writeLog;
  auto [kept, keptLog] = run("expect-save Money == 1234\n");
  EXPECT_EQ(kept, 0) << keptLog;
  auto [wrong, wrongLog] = run("expect-save Money == 999\n");
  EXPECT_NE(wrong, 0);
  EXPECT_NE(wrongLog.find("Money is 1234"), std::string::npos) << wrongLog;
}

}  // namespace
}  // namespace gemshaft
