// The window renderer at a large phone's pixel size (1170x2532) on whatever GL the display offers (Mesa's
// software renderer under xvfb-run). Reports the draw calls of a frame, which must stay flat as items are added,
// and the time of a whole frame: the runtime's tick, the render and the wait for the pixels.
// Run: xvfb-run -a -s "-screen 0 1170x2532x24" build/default/apps/gemshaft/gemshaft_window_bench
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/Boot.h"
#include "gemshaft/CanvasPainter.h"
#include "gemshaft/Renderer.h"
#include "gemshaft/TextRenderer.h"
#include "gemshaft/Window.h"
#include "platform/render/Camera.h"
#include "platform/ui/Screen.h"
#include "window/DemoScene.h"

namespace gemshaft {
namespace {

demo::Display& Shared() {
  return demo::SharedDisplay(1170, 2532);
}

void BM_RenderFrame(benchmark::State& state) {
  demo::Display& display = Shared();
  if (!display.ready) {
    state.SkipWithError(display.error.c_str());
    return;
  }
  Window& window = display.window;
  Renderer& renderer = display.renderer;
  Runtime runtime;
  View view = demo::Build(runtime, static_cast<int>(state.range(0)));
  int width = window.framebufferWidth(), height = window.framebufferHeight();
  for (auto _ : state) {
    runtime.Tick(1.0 / 60);
    renderer.Render(runtime, view, width, height);
    glFinish();
  }
  state.counters["drawCalls"] = renderer.stats().drawCalls;
  state.counters["instances"] = renderer.stats().instances;
  state.counters["pixels"] = static_cast<double>(width) * height;
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}
BENCHMARK(BM_RenderFrame)->Arg(0)->Arg(300)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The shipped level after the boot screen and the start tap, with its UI, as the window draws it.
void BM_ShippedLevelFrame(benchmark::State& state) {
  demo::Display& display = Shared();
  if (!display.ready) {
    state.SkipWithError(display.error.c_str());
    return;
  }
  Runtime runtime;
  int width = display.window.framebufferWidth(), height = display.window.framebufferHeight();
  runtime.screen().width = width;
  runtime.screen().height = height;
  std::vector<std::string> problems = game::Boot(runtime, GEMSHAFT_SHIPPED_DATA);
  if (!problems.empty()) {
    state.SkipWithError(problems.front().c_str());
    return;
  }
  for (int i = 0; i < 7 * 60; ++i) runtime.Tick(1.0 / 60);
  CanvasPainter painter;
  for (auto _ : state) {
    runtime.Tick(1.0 / 60);
    Camera* camera = Camera::main(runtime);
    painter.Paint(runtime, display.renderer.ui(), display.text);
    display.renderer.Render(runtime, camera != nullptr ? CameraView(*camera) : View{}, width, height);
    glFinish();
  }
  state.counters["drawCalls"] = display.renderer.stats().drawCalls;
  state.counters["instances"] = display.renderer.stats().instances;
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ShippedLevelFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace gemshaft
