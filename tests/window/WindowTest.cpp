// The window keeps its sizes from the window system's resize messages: after a resize they are the new ones.
#include <gtest/gtest.h>

#include <chrono>

#include "window/DemoScene.h"  // before GLFW: it brings the GL loader, which must come first

#include <GLFW/glfw3.h>

namespace gemshaft {
namespace {

TEST(Window, SizesFollowAResize) {
  demo::Display& d = demo::SharedDisplay(390, 844);
  ASSERT_TRUE(d.ready) << d.error;
  Window& window = d.window;
  auto resizeTo = [&](int width, int height) {
    glfwSetWindowSize(window.handle(), width, height);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (window.framebufferWidth() != width && std::chrono::steady_clock::now() < deadline) {
      glfwWaitEventsTimeout(0.05);
    }
  };
  resizeTo(300, 650);
  EXPECT_EQ(window.framebufferWidth(), 300);
  EXPECT_EQ(window.framebufferHeight(), 650);
  EXPECT_EQ(window.pixelRatio(), 1.0f);  // the virtual screen has one pixel a point
  resizeTo(390, 844);                    // the other tests' size
  EXPECT_EQ(window.framebufferWidth(), 390);
  EXPECT_EQ(window.framebufferHeight(), 844);
}

}  // namespace
}  // namespace gemshaft
