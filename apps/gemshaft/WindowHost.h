// The playable window around the host loop: opens the window, the renderer, the text and the sound around one
// session (save, clock, script, boot), then runs its frames at the rate the game asks for, feeding mouse and keys into
// the runtime's input and drawing what the scene holds in the runtime's render slot. Closing the window commits the
// save.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "gemshaft/AudioOut.h"
#include "gemshaft/CanvasPainter.h"
#include "gemshaft/HostOptions.h"
#include "gemshaft/Recorder.h"
#include "gemshaft/Renderer.h"
#include "gemshaft/StartupTimes.h"
#include "gemshaft/TextRenderer.h"
#include "gemshaft/Window.h"
#include "host/FramePacer.h"
#include "host/Session.h"

namespace gemshaft {

class HapticPulse;

class WindowHost {
 public:
  explicit WindowHost(HostOptions options);
  ~WindowHost();
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  // Opens everything and boots the game from the data folder. False when the game cannot start (the reason
  // printed).
  bool Start();
  // Runs until the window closes (or the screenshot is written). Returns the process exit status.
  int Run();
  // One frame of Run without its pacing: events, the game's tick, sound, the picture. False when the game has to
  // stop (the reason printed; exitStatus() says how). A browser, called back at each of the display's refreshes,
  // calls this alone when FrameDue says so.
  bool Frame();
  // Whether the next frame is due at `now` (seconds on a steady clock) at the rate the game asks for; a frame due
  // counts as started. Run waits for it; a host called back by the display skips a call that comes too early.
  bool FrameDue(double now) { return pacer_.Take(now, runtime().time().targetFrameRate); }
  int exitStatus() const { return exitStatus_; }
  // The application goes to the background or comes back (the window minimised, the page hidden).
  void Pause(bool paused) { session_.Pause(paused); }

  Runtime& runtime() { return session_.runtime(); }

 private:
  static void OnCursor(struct GLFWwindow* window, double x, double y);
  static void OnButton(struct GLFWwindow* window, int button, int action, int mods);
  static void OnKey(struct GLFWwindow* window, int key, int scancode, int action, int mods);
  static void OnIconify(struct GLFWwindow* window, int iconified);

  void WaitForFrame();
  void Draw();
  void DrawOverlay();
  void DrawSaveLine(const std::string& line, Color background);
  Vector2 ToPixels(double x, double y) const;

  StartupTimes startup_;  // first, so its clock starts before anything of the host is made
  HostOptions options_;
  host::Session session_;
  Window window_;
  Renderer renderer_;
  TextRenderer text_;
  CanvasPainter painter_;
  AudioOut audio_;
  HapticPulse* pulse_ = nullptr;        // owned by the runtime's haptics
  std::unique_ptr<Recorder> recorder_;  // with --record
  host::FramePacer pacer_;
  bool overlay_ = false;
  bool drawn_ = false;       // this frame's picture was made (a screenshot run makes only the one it keeps)
  bool shown_ = false;       // a frame has been on the screen
  double frameSeconds_ = 0;  // smoothed, for the overlay
  double clock_ = 0;         // seconds since start, real time
  std::chrono::steady_clock::time_point start_, last_;
  int exitStatus_ = 0;
};

}  // namespace gemshaft
