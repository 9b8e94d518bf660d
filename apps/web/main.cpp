// gemshaft in a phone's browser: the window host on the page's canvas, its frames on the browser's refreshes at no
// more than the rate the game asks for, the page's touches (one finger, as the game is played) and mouse driving
// the pointer, the canvas kept at the page's size and pixel density, and the save committed when the page is
// hidden. The page's address may carry the host's options: "?seed=3&now=2026-12-23T08:00:00Z" is
// "--seed 3 --now 2026-12-23T08:00:00Z".
#include <emscripten.h>
#include <emscripten/html5.h>

#include <GLFW/glfw3.h>

#include <cstdio>
#include <string>

#include "game/Boot.h"
#include "gemshaft/HostOptions.h"
#include "gemshaft/WindowHost.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

namespace gemshaft {
namespace {

constexpr const char* kCanvas = "#canvas";

WindowHost* windowHost = nullptr;
// The work of the latest frames in milliseconds (ticking and drawing, without the browser's own compositing),
// for the page's figures.
constexpr int kFrameTimes = 600;
double frameTimes[kFrameTimes];
long frameCount = 0;
int finger = -1;  // the touch that drives the pointer; others are ignored, as multi-touch is off in the game

// The canvas's size in CSS pixels, times the screen's density: the framebuffer a sharp picture needs.
void CanvasPixels(int& width, int& height) {
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  double ratio = emscripten_get_device_pixel_ratio();
  width = static_cast<int>(cssWidth * ratio + 0.5);
  height = static_cast<int>(cssHeight * ratio + 0.5);
}

// CSS pixels from the canvas's top left to framebuffer pixels from its bottom left, as the runtime wants them.
Vector2 ToPixels(long x, long y) {
  int width = 0, height = 0;
  glfwGetFramebufferSize(glfwGetCurrentContext(), &width, &height);
  float ratio = static_cast<float>(emscripten_get_device_pixel_ratio());
  return Vector2(static_cast<float>(x) * ratio, static_cast<float>(height) - static_cast<float>(y) * ratio);
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void*) {
  Input& input = windowHost->runtime().input();
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& t = event->touches[i];
    if (!t.isChanged) continue;
    Vector2 p = ToPixels(t.targetX, t.targetY);
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART && finger < 0) {
      finger = static_cast<int>(t.identifier);
      input.PointerDown(p);
    } else if (static_cast<int>(t.identifier) == finger) {
      if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
        input.PointerMove(p);
      } else if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
        input.PointerUp(p);
        finger = -1;
      }
    }
  }
  // Handled: the page neither scrolls nor zooms under the finger, and no mouse events are made up from it.
  return EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void*) {
  if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
  Input& input = windowHost->runtime().input();
  Vector2 p = ToPixels(event->targetX, event->targetY);
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) input.PointerDown(p);
  if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) input.PointerMove(p);
  if (type == EMSCRIPTEN_EVENT_MOUSEUP) input.PointerUp(p);
  return EM_TRUE;
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void*) {
  int width = 0, height = 0;
  CanvasPixels(width, height);
  if (width > 0 && height > 0) glfwSetWindowSize(glfwGetCurrentContext(), width, height);
  return EM_FALSE;
}

// A hidden page may be closed or killed without another frame: the game hears that it goes to the background,
// and what is not yet stored is stored now.
bool paused = false;
void SetPaused(bool hidden) {
  if (hidden == paused) return;
  paused = hidden;
  windowHost->Pause(hidden);
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  SetPaused(event->hidden != 0);
  return EM_FALSE;
}

void Frame() {
  double begin = emscripten_get_now();
  // Called back at every refresh of the display, which may be 90 or 120 a second: only the game's frames are run.
  if (!windowHost->FrameDue(begin / 1000.0)) return;
  bool going = windowHost->Frame();
  frameTimes[frameCount++ % kFrameTimes] = emscripten_get_now() - begin;
  if (going) return;
  emscripten_cancel_main_loop();
  EM_ASM(if (Module.onGameStopped) Module.onGameStopped(););
}

}  // namespace
}  // namespace gemshaft

extern "C" {

// The page's unload handler ("pagehide") calls this: the last chance to store the save, where the page was not
// hidden first.
EMSCRIPTEN_KEEPALIVE void gemshaft_page_hidden() {
  if (gemshaft::windowHost != nullptr) gemshaft::SetPaused(true);
}

// For the page's browser test: where an object is, as JSON. {"found":false} when there is no object at `path`;
// else its activity, its world position and, for an object on a canvas, the centre of its rectangle in CSS pixels
// from the page's top left (where a finger lands to tap it), and for a text what it reads. "player" names the
// player.
EMSCRIPTEN_KEEPALIVE const char* gemshaft_probe(const char* path) {
  static std::string out;
  using namespace gemshaft;
  if (windowHost == nullptr) return "{\"found\":false}";
  Runtime& runtime = windowHost->runtime();
  GameObject* object = std::string(path) == "player" ? game::Player(runtime) : runtime.Find(path);
  if (object == nullptr) return "{\"found\":false}";
  Vector3 w = object->transform().position();
  char buffer[256];
  int n = std::snprintf(buffer, sizeof buffer, "{\"found\":true,\"active\":%s,\"world\":[%g,%g,%g]",
                        object->activeInHierarchy() ? "true" : "false", w.x, w.y, w.z);
  out.assign(buffer, static_cast<size_t>(n));
  if (auto* rect = object->GetComponent<RectTransform>()) {
    float ratio = static_cast<float>(emscripten_get_device_pixel_ratio());
    Vector2 c = rect->screenRect().center();
    std::snprintf(buffer, sizeof buffer, ",\"screen\":[%g,%g]", c.x / ratio,
                  (static_cast<float>(runtime.screen().height) - c.y) / ratio);
    out += buffer;
  }
  if (auto* text = object->GetComponent<Text>()) {
    out += ",\"text\":\"";
    for (char c : text->text()) {
      if (c == '"' || c == '\\') out += '\\';
      if (static_cast<unsigned char>(c) >= 0x20) out += c;
    }
    out += "\"";
  }
  out += "}";
  return out.c_str();
}

// The recorded frame times, oldest first, as a JSON array of milliseconds.
EMSCRIPTEN_KEEPALIVE const char* gemshaft_frame_times() {
  static std::string out;
  using namespace gemshaft;
  out = "[";
  long first = frameCount > kFrameTimes ? frameCount - kFrameTimes : 0;
  for (long i = first; i < frameCount; ++i) {
    char number[32];
    std::snprintf(number, sizeof number, "%s%.3f", i == first ? "" : ",", frameTimes[i % kFrameTimes]);
    out += number;
  }
  out += "]";
  return out.c_str();
}

}  // extern "C"

int main(int argc, char** argv) {
  using namespace gemshaft;
  std::string error;
  auto options = ParseHostOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "gemshaft: %s\n", error.c_str());
    return 2;
  }
  // The window is the canvas, at the page's size and density.
  CanvasPixels(options->width, options->height);
  windowHost = new WindowHost(*options);  // lives as long as the page
  if (!windowHost->Start()) return 1;
  GLFWwindow* window = glfwGetCurrentContext();
  // The page's own events drive the pointer: this GLFW reports touches without their places.
  glfwSetCursorPosCallback(window, nullptr);
  glfwSetMouseButtonCallback(window, nullptr);
  emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, OnMouse);
  emscripten_set_mousemove_callback(kCanvas, nullptr, EM_TRUE, OnMouse);
  emscripten_set_mouseup_callback(kCanvas, nullptr, EM_TRUE, OnMouse);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnResize);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
  EM_ASM(if (Module.onGameStarted) Module.onGameStarted(););
  emscripten_set_main_loop(Frame, 0, EM_TRUE);
  return 0;
}
