// The playable window around one runtime: opens the window, the renderer, the text, the sound and the save,
// boots the level data, then runs frames paced to 60 a second, feeding mouse and keys into the runtime's input
// and drawing what the scene holds in the runtime's render slot. Closing the window commits the save.
#pragma once

#include <memory>
#include <string>

#include "gemshaft/AudioOut.h"
#include "gemshaft/CanvasPainter.h"
#include "gemshaft/HostOptions.h"
#include "gemshaft/Renderer.h"
#include "gemshaft/TextRenderer.h"
#include "gemshaft/Window.h"
#include "platform/core/Runtime.h"
#include "platform/script/ScriptRunner.h"

namespace gemshaft {

class HapticPulse;

class WindowHost {
 public:
  explicit WindowHost(HostOptions options);
  ~WindowHost();
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  // Opens everything and boots the game from the data folder. False with a one-line reason when the game
  // cannot start.
  bool Start(std::string* error);
  // Runs until the window closes (or the screenshot is written). Returns the process exit status.
  int Run();

  Runtime& runtime() { return runtime_; }

 private:
  static void OnCursor(struct GLFWwindow* window, double x, double y);
  static void OnButton(struct GLFWwindow* window, int button, int action, int mods);
  static void OnKey(struct GLFWwindow* window, int key, int scancode, int action, int mods);

  bool Boot(std::string* error);
  void Draw();
  void DrawOverlay();
  Vector2 ToPixels(double x, double y) const;

  HostOptions options_;
  Runtime runtime_;
  Window window_;
  Renderer renderer_;
  TextRenderer text_;
  CanvasPainter painter_;
  AudioOut audio_;
  HapticPulse* pulse_ = nullptr;                  // owned by the runtime's haptics
  std::unique_ptr<script::ScriptRunner> runner_;  // with --script: plays it before each frame
  bool overlay_ = false;
  double frameSeconds_ = 0;  // smoothed, for the overlay
  double clock_ = 0;         // seconds since start, real time
  int exitStatus_ = 0;
};

}  // namespace gemshaft
