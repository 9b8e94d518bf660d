// Draws what a runtime's scenes hold: every active mesh renderer (instanced, one draw per primitive mesh and
// pass, so the count of draws stays flat however many items are on screen), particle bursts as small glowing
// spheres in the same batches, the directional light with a shadow map filtered for soft edges, then the 2D
// layer (screen UI, the host's own overlays) on top. It renders into its own framebuffer so screenshots read
// the same pixels a player sees, mapped or not.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "gemshaft/Gl.h"
#include "gemshaft/PrimitiveMeshes.h"
#include "gemshaft/ShaderProgram.h"
#include "gemshaft/UiBatch.h"
#include "platform/math/Color.h"
#include "platform/math/Math.h"

namespace gemshaft {

class Camera;
class Runtime;
class Transform;

// Where the scene is seen from.
struct View {
  Vector3 position{0, 10, -10};
  Quaternion rotation{1, 0, 0, 0};
  float fieldOfView = 60;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000;
};

// The view of a camera of the scene.
View CameraView(const Camera& camera);
// The scene's normalised device depth (-1 on the near plane, 1 on the far one) of a point `distance` in front of
// the view, as the scene's own pass writes it.
float DepthAt(const View& view, float distance);

struct RenderStats {
  int drawCalls = 0;
  int instances = 0;
};

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Needs a current GL 3.3 context. On failure returns false with the reason. The GL programs are built when a
  // frame first draws with them.
  bool Init(std::string* error);

  // Renders one frame at `width` x `height` pixels: the 3D scene from `view`, then whatever the UI batch holds
  // (which it then clears).
  void Render(Runtime& runtime, const View& view, int width, int height);
  // Why a frame could not be drawn (a GL program that does not build); empty while every frame could.
  const std::string& error() const { return error_; }
  // Copies the last frame onto the window's own framebuffer.
  void Present(int windowWidth, int windowHeight);
  // Writes the last frame as a PNG; false with the reason when it cannot.
  bool WritePng(const std::string& path, std::string* error) const;
  UiBatch& ui() { return ui_; }
  const RenderStats& stats() const { return stats_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  struct Instance {
    float model[16];
    float color[4];
    float emission[4];  // rgb, pattern
    float texture[4];   // tiling, offset
  };
  struct LightState {
    Vector3 toLight{0.4f, 0.8f, -0.45f};
    Vector3 color{1.0f, 0.95f, 0.85f};
    int softness = 2;
  };

  void Gather(Runtime& runtime, const View& view);
  void GatherTree(Transform& t, const Vector3& eye);
  void ResizeTarget(int width, int height);
  // The last frame's pixels, RGBA, top row first.
  std::vector<unsigned char> ReadPixels() const;
  glm::mat4 FitShadow(const glm::mat4& viewProjection, const Vector3& eye) const;
  // The meshes' passes with the mesh program in use.
  void DrawScene(const View& view, const glm::mat4& viewProjection, const glm::mat4& lightViewProjection, bool shadows);
  void DrawBatches(const std::array<std::vector<Instance>, PrimitiveMeshes::kCount>& batches);

  PrimitiveMeshes meshes_;
  ShaderProgram meshProgram_, shadowProgram_;
  GLuint vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0, instanceBuffer_ = 0;
  GLuint shadowFbo_ = 0, shadowTexture_ = 0;
  static constexpr int kShadowSize = 1024;
  GLuint fbo_ = 0, colorBuffer_ = 0, depthBuffer_ = 0;
  int width_ = 0, height_ = 0;

  std::array<std::vector<Instance>, PrimitiveMeshes::kCount> opaque_, transparent_;
  struct Sorted {
    float distance;
    Instance instance;
  };
  std::array<std::vector<Sorted>, PrimitiveMeshes::kCount> sortScratch_;
  Vector3 boundsMin_{0}, boundsMax_{0};
  bool anyBounds_ = false;
  LightState light_;
  double time_ = 0;

  UiBatch ui_;
  RenderStats stats_;
  std::string error_;
};

}  // namespace gemshaft
