// The desktop window: GLFW with an OpenGL 3.3 core context loaded through libepoxy. Sizes are logical points
// (a portrait phone, 390x844, by default); on a high-density screen the framebuffer has more pixels than that,
// and pixelRatio() says how many per point.
#pragma once

#include <string>

struct GLFWwindow;

namespace gemshaft {

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Opens the window and makes its context current. On failure returns false with the reason.
  bool Open(int widthPoints, int heightPoints, const std::string& title, std::string* error);

  GLFWwindow* handle() const { return window_; }
  bool ShouldClose() const;
  void RequestClose();
  void PollEvents();
  void SwapBuffers();

  int framebufferWidth() const;
  int framebufferHeight() const;
  // Framebuffer pixels per window point (1 on ordinary screens, 2 or more on dense ones).
  float pixelRatio() const;

 private:
  GLFWwindow* window_ = nullptr;
  bool glfwStarted_ = false;
};

}  // namespace gemshaft
