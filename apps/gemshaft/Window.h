// The window: GLFW with an OpenGL 3.3 core context loaded through libepoxy (in a browser, emscripten's GLFW on the
// page's canvas with WebGL2). Sizes are logical points
// (a portrait phone, 390x844, by default); on a high-density screen the framebuffer has more pixels than that,
// and pixelRatio() says how many per point. The sizes are kept from the window system's resize messages, so asking
// for them costs nothing.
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

  // Opens the window, not shown yet, and makes its context current. On failure returns false with the reason.
  bool Open(int widthPoints, int heightPoints, const std::string& title, std::string* error);
  // Puts the window on the screen.
  void Show();

  GLFWwindow* handle() const { return window_; }
  // The host's object behind the window, for its input callbacks (the window keeps GLFW's own pointer).
  void SetOwner(void* owner) { owner_ = owner; }
  static void* OwnerOf(GLFWwindow* window);
  bool ShouldClose() const;
  void RequestClose();
  void PollEvents();
  void SwapBuffers();

  int framebufferWidth() const { return framebufferWidth_; }
  int framebufferHeight() const { return framebufferHeight_; }
  // Framebuffer pixels per window point (1 on ordinary screens, 2 or more on dense ones).
  float pixelRatio() const { return pixelRatio_; }

 private:
  static void OnResize(GLFWwindow* window, int width, int height);
  void ReadSize();

  GLFWwindow* window_ = nullptr;
  bool glfwStarted_ = false;
  void* owner_ = nullptr;
  int framebufferWidth_ = 0, framebufferHeight_ = 0;
  float pixelRatio_ = 1;
};

}  // namespace gemshaft
