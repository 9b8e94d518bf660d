#include "gemshaft/WindowHost.h"

#include "gemshaft/Gl.h"

#include <GLFW/glfw3.h>

#include <chrono>
#include <cstdio>
#include <thread>
#include <utility>

#include "gemshaft/HapticPulse.h"
#include "platform/audio/Audio.h"
#include "platform/core/Assets.h"
#include "platform/haptics/Haptics.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/routine/Scheduler.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Screen.h"

namespace gemshaft {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kSaveNoticeSeconds = 12.0;  // how long the line on what became of the save stays up

bool KeyCodeOf(int key, KeyCode& out) {
  switch (key) {
    case GLFW_KEY_W:
      out = KeyCode::W;
      return true;
    case GLFW_KEY_A:
      out = KeyCode::A;
      return true;
    case GLFW_KEY_S:
      out = KeyCode::S;
      return true;
    case GLFW_KEY_D:
      out = KeyCode::D;
      return true;
    case GLFW_KEY_UP:
      out = KeyCode::UpArrow;
      return true;
    case GLFW_KEY_LEFT:
      out = KeyCode::LeftArrow;
      return true;
    case GLFW_KEY_DOWN:
      out = KeyCode::DownArrow;
      return true;
    case GLFW_KEY_RIGHT:
      out = KeyCode::RightArrow;
      return true;
    default:
      return false;
  }
}

// Runs `work` on a thread of its own until the end of the scope (at once where there are no threads: the browser).
class Alongside {
 public:
  template <class Work>
  explicit Alongside(Work&& work) {
#ifdef __EMSCRIPTEN__
    work();
#else
    thread_ = std::thread(std::forward<Work>(work));
#endif
  }
  ~Alongside() {
    if (thread_.joinable()) thread_.join();
  }
  Alongside(const Alongside&) = delete;
  Alongside& operator=(const Alongside&) = delete;

 private:
  std::thread thread_;
};

WindowHost& HostOf(GLFWwindow* window) {
  return *static_cast<WindowHost*>(Window::OwnerOf(window));
}

}  // namespace

WindowHost::WindowHost(HostOptions options) : options_(std::move(options)), session_({"gemshaft", true, true}) {}

WindowHost::~WindowHost() {
  // Closing the window commits what the last frame changed (the store's own close commits too).
  session_.Finish();
}

bool WindowHost::Start() {
  // The save, the level and the fonts are read on a thread of their own while the window opens, which (the window
  // system's connection and the GL context) is most of the start. The window is shown once the level has started:
  // a level that cannot start stops the host before any window shows.
  bool started = false, fonts = false;
  std::string fontError;
  double asideMs = 0;
  auto prepare = [&] {
    auto begin = std::chrono::steady_clock::now();
    started = session_.Start(options_.session);
    fonts = started && text_.Prepare(&fontError);
    asideMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
  };
  std::string error;
  bool opened = false;
  {
    Alongside aside(prepare);
    opened = window_.Open(options_.width, options_.height, "gemshaft", &error);
    startup_.Mark("window");
    opened = opened && renderer_.Init(&error);
    startup_.Mark("renderer");
  }
  startup_.Mark("waiting for the level");
  startup_.Alongside("game data and fonts", asideMs);
  runtime().MakeCurrent();     // the game's own thread from here on
  if (!started) return false;  // the reason printed
  if (!opened || !fonts) {
    session_.Say(opened ? fontError : error);
    return false;
  }
  text_.Upload();
  window_.Show();
  startup_.Mark("text and showing");
  window_.SetOwner(this);
  glfwSetCursorPosCallback(window_.handle(), OnCursor);
  glfwSetMouseButtonCallback(window_.handle(), OnButton);
  glfwSetKeyCallback(window_.handle(), OnKey);
  glfwSetWindowIconifyCallback(window_.handle(), OnIconify);
  renderer_.ui().SetGlyphTexture(text_.texture());

  Runtime& game = runtime();
  auto pulse = std::make_unique<HapticPulse>();
  pulse_ = pulse.get();
  game.haptics().SetBackend(std::move(pulse));
  game.SetRenderHook([this] { Draw(); });
  if (!options_.recordPath.empty()) {
    recorder_ = std::make_unique<Recorder>();
    if (!recorder_->Open(options_.recordPath, session_.seed(), session_.clockStart(), session_.utcOffsetHours(),
                         game.prefs(), &error)) {
      session_.Say(error);
      return false;
    }
    game.input().SetObserver([this](const Input::Event& e) { recorder_->Take(e); });
    session_.SetPauseObserver([this](bool paused) { recorder_->Pause(paused); });
  }
  return true;
}

Vector2 WindowHost::ToPixels(double x, double y) const {
  // GLFW reports points from the top left; the runtime wants framebuffer pixels from the bottom left.
  float ratio = window_.pixelRatio();
  return Vector2(static_cast<float>(x) * ratio,
                 static_cast<float>(window_.framebufferHeight()) - static_cast<float>(y) * ratio);
}

void WindowHost::OnCursor(GLFWwindow* window, double x, double y) {
  WindowHost& host = HostOf(window);
  host.runtime().input().PointerMove(host.ToPixels(x, y));
}

void WindowHost::OnButton(GLFWwindow* window, int button, int action, int) {
  if (button != GLFW_MOUSE_BUTTON_LEFT) return;
  WindowHost& host = HostOf(window);
  double x = 0, y = 0;
  glfwGetCursorPos(window, &x, &y);
  Vector2 p = host.ToPixels(x, y);
  if (action == GLFW_PRESS) host.runtime().input().PointerDown(p);
  if (action == GLFW_RELEASE) host.runtime().input().PointerUp(p);
}

void WindowHost::OnIconify(GLFWwindow* window, int iconified) {
  // A minimised window is the desktop's "in the background": the game may not be seen running again.
  HostOf(window).session_.Pause(iconified == GLFW_TRUE);
}

void WindowHost::OnKey(GLFWwindow* window, int key, int, int action, int) {
  WindowHost& host = HostOf(window);
  if (action == GLFW_PRESS && key == GLFW_KEY_ESCAPE) host.runtime().input().BackPressed();
  if (action == GLFW_PRESS && key == GLFW_KEY_F1) host.overlay_ = !host.overlay_;
  KeyCode code;
  if (!KeyCodeOf(key, code)) return;
  if (action == GLFW_PRESS) host.runtime().input().KeyDown(code);
  if (action == GLFW_RELEASE) host.runtime().input().KeyUp(code);
}

void WindowHost::Draw() {
  bool screenshot = !options_.screenshotPath.empty();
  // A screenshot run draws only the frame it keeps: the software renderer needs its time for that one.
  if (screenshot && runtime().time().unscaledTime + 1e-9 < options_.at) return;
  bool timed = options_.startupTimes && !shown_;
  if (timed) startup_.Mark("ticks");
  int width = window_.framebufferWidth(), height = window_.framebufferHeight();
  Camera* camera = Camera::main(runtime());
  View view = camera != nullptr ? CameraView(*camera) : View{};
  painter_.Paint(runtime(), renderer_.ui(), text_);
  pulse_->Draw(renderer_.ui(), text_, clock_, width, window_.pixelRatio());
  if (session_.saveFailing()) {
    DrawSaveLine("The game cannot be saved: progress is not kept", Color(0.55f, 0.08f, 0.06f, 0.85f));
  } else if (!session_.saveNotice().empty() && clock_ < kSaveNoticeSeconds) {
    DrawSaveLine(session_.saveNotice(), Color(0.12f, 0.1f, 0.08f, 0.85f));
  }
  if (overlay_) DrawOverlay();
  renderer_.Render(runtime(), view, width, height);
  if (timed) startup_.Mark("draw");
  drawn_ = true;
}

void WindowHost::DrawSaveLine(const std::string& line, Color background) {
  // Said where the player looks, not only on a terminal they may not have: what became of their progress.
  float r = window_.pixelRatio();
  float w = static_cast<float>(window_.framebufferWidth()) - 16 * r, h = 46 * r, x = 8 * r;  // room to wrap once
  float y = static_cast<float>(window_.framebufferHeight()) * 0.9f - h;  // under the top bar, clear of panels
  renderer_.ui().Rect(x, y, w, h, background, 8 * r);
  text_.Draw(renderer_.ui(), line, x + 8 * r, y + 6 * r, w - 16 * r, h - 12 * r, 14 * r, 0.5f, 0.5f, false,
             Color(1, 0.97f, 0.9f, 1));
}

void WindowHost::DrawOverlay() {
  float r = window_.pixelRatio();
  const auto& last = runtime().haptics().last();
  char haptic[16] = "-";
  if (last) std::snprintf(haptic, sizeof haptic, "%d", last->preset);
  char lines[512];
  std::snprintf(lines, sizeof lines,
                "frame %.1f ms  draws %d\nobjects %zu  routines %zu  tweens %zu\nsound %s\nhaptic %s",
                frameSeconds_ * 1000.0, renderer_.stats().drawCalls, runtime().ObjectCount(),
                runtime().scheduler().RunningCount(), runtime().tweens().ActiveCount(),
                audio_.lastSound().empty() ? "-" : audio_.lastSound().c_str(), haptic);
  // Bottom left, clear of the game's top bar.
  float w = 250 * r, h = 78 * r, x = 8 * r, y = 8 * r;
  renderer_.ui().Rect(x, y, w, h, Color(0.1f, 0.08f, 0.06f, 0.72f), 8 * r);
  text_.Draw(renderer_.ui(), lines, x + 8 * r, y + 6 * r, w - 16 * r, h - 12 * r, 13 * r, 0, 1, false,
             Color(1, 0.97f, 0.9f, 1));
}

bool WindowHost::Frame() {
  using Clock = std::chrono::steady_clock;
  bool screenshot = !options_.screenshotPath.empty();
  window_.PollEvents();
  runtime().screen().width = window_.framebufferWidth();
  runtime().screen().height = window_.framebufferHeight();
  runtime().screen().dpi = 96.0f * window_.pixelRatio();
  auto now = Clock::now();
  if (start_ == Clock::time_point{}) start_ = last_ = now;
  double elapsed = std::chrono::duration<double>(now - last_).count();
  last_ = now;
  // A screenshot's frames come as fast as the machine makes them: the host's own timings (the haptic pulse, the
  // save line) then follow game time, so the picture of a moment is the same on every machine.
  clock_ = screenshot ? runtime().time().unscaledTime : std::chrono::duration<double>(now - start_).count();
  frameSeconds_ += (elapsed - frameSeconds_) * 0.1;
  pulse_->SetNow(clock_);
  // A screenshot is taken at a moment of game time, whatever the machine's speed: steady 60 Hz frames.
  if (!session_.Frame(screenshot ? kFrame : elapsed)) {
    exitStatus_ = session_.exitStatus();
    return false;
  }
  if (!renderer_.error().empty()) {
    session_.Say(renderer_.error());
    exitStatus_ = 1;
    return false;
  }
  if (recorder_) recorder_->Frame(session_.lastFrameSeconds(), runtime().screen().width, runtime().screen().height);
  if (runtime().input().BackRequested()) window_.RequestClose();  // no panel took the back: quit
  audio_.Update(runtime().audio());
  if (std::string problem = audio_.TakeProblem(); !problem.empty()) session_.Say(problem + "; playing silent");
  bool drawn = std::exchange(drawn_, false);
  if (screenshot && !drawn) return true;
  renderer_.Present(window_.framebufferWidth(), window_.framebufferHeight());
  window_.SwapBuffers();
  bool first = !std::exchange(shown_, true);
  if (first && options_.startupTimes) {
    glFinish();  // on the screen means drawn, not only handed to the driver
    startup_.Mark("gl and swap");
    session_.Say(startup_.Line());
  }
  if (screenshot) {
    std::string error;
    if (!renderer_.WritePng(options_.screenshotPath, &error)) {
      session_.Say(error);
      exitStatus_ = 1;
    }
    window_.RequestClose();
  }
  // The sound opens after the first picture, which it is not needed for (and which it would keep from the
  // terminal's error stream, see AudioOut::Open); a window closing with its first picture (a screenshot) plays
  // nothing.
  if (first && !window_.ShouldClose()) audio_.Open(runtime().assets(), options_.audioLog);
  return true;
}

void WindowHost::WaitForFrame() {
  // The swap waits for the display's refresh where there is one, which may come faster than the game asks (a 120 Hz
  // monitor) or not at all (a virtual screen): the wait for the frame's time keeps the game's own rate.
  auto seconds = [] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  };
  for (double now = seconds(); !FrameDue(now); now = seconds())
    std::this_thread::sleep_for(std::chrono::duration<double>(pacer_.due() - now));
}

int WindowHost::Run() {
  bool screenshot = !options_.screenshotPath.empty();
  while (!window_.ShouldClose()) {
    // A screenshot's frames come as fast as the machine makes them: they are steps of game time (see Frame).
    if (!screenshot) WaitForFrame();
    if (!Frame()) return exitStatus_;
  }
  return exitStatus_;
}

}  // namespace gemshaft
