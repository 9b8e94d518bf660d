#include "gemshaft/Window.h"

#include "gemshaft/Gl.h"

#include <GLFW/glfw3.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

namespace gemshaft {
namespace {

std::string lastGlfwError;

void RememberError(int, const char* description) {
  lastGlfwError = description;
}

}  // namespace

Window::~Window() {
  if (window_ != nullptr) glfwDestroyWindow(window_);
  if (glfwStarted_) glfwTerminate();
}

bool Window::Open(int widthPoints, int heightPoints, const std::string& title, std::string* error) {
  glfwSetErrorCallback(RememberError);
  if (glfwInit() == GLFW_FALSE) {
    *error = "cannot start GLFW: " + lastGlfwError;
    return false;
  }
  glfwStarted_ = true;
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
  glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
  glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
  glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
  // Hidden until the game is ready to draw: a level that cannot start never shows an empty window.
  glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
  // Ask for a framebuffer at the screen's density, so text stays sharp on dense screens.
#ifndef __EMSCRIPTEN__  // the page sizes the browser's canvas at its density itself
  glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
  glfwWindowHint(GLFW_COCOA_RETINA_FRAMEBUFFER, GLFW_TRUE);
#endif
  window_ = glfwCreateWindow(widthPoints, heightPoints, title.c_str(), nullptr, nullptr);
  if (window_ == nullptr) {
    *error = "cannot open an OpenGL 3.3 window: " + lastGlfwError;
    return false;
  }
  glfwMakeContextCurrent(window_);
  glfwSwapInterval(1);
  glfwSetWindowUserPointer(window_, this);
  // Either size may change alone (a move to a denser screen changes only the framebuffer's).
  glfwSetWindowSizeCallback(window_, OnResize);
  glfwSetFramebufferSizeCallback(window_, OnResize);
  ReadSize();
  return true;
}

void* Window::OwnerOf(GLFWwindow* window) {
  return static_cast<Window*>(glfwGetWindowUserPointer(window))->owner_;
}

void Window::OnResize(GLFWwindow* window, int, int) {
  static_cast<Window*>(glfwGetWindowUserPointer(window))->ReadSize();
}

void Window::ReadSize() {
  int w = 0, h = 0;
  glfwGetWindowSize(window_, &w, &h);
  glfwGetFramebufferSize(window_, &framebufferWidth_, &framebufferHeight_);
#ifdef __EMSCRIPTEN__
  // The browser's GLFW sizes the window in canvas pixels; the page sets those at its density.
  pixelRatio_ = static_cast<float>(emscripten_get_device_pixel_ratio());
#else
  pixelRatio_ = w > 0 ? static_cast<float>(framebufferWidth_) / static_cast<float>(w) : 1.0f;
#endif
}

void Window::Show() {
  glfwShowWindow(window_);
}

bool Window::ShouldClose() const {
  return glfwWindowShouldClose(window_) != 0;
}

void Window::RequestClose() {
  glfwSetWindowShouldClose(window_, GLFW_TRUE);
}

void Window::PollEvents() {
  glfwPollEvents();
}

void Window::SwapBuffers() {
  glfwSwapBuffers(window_);
}

}  // namespace gemshaft
