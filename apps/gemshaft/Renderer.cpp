/*
 * Draws the scene's meshes, lights, particles and queued 2D layer into an offscreen target, which
 * is then copied to the window or read back for a picture. Render sizes the target and has Gather
 * walk the scene into one instance list per primitive mesh, with the light and the scene's bounds.
 * A shadow pass from the light comes next if there is one to draw, then DrawScene, and the UI
 * last. Init must have succeeded first, and Present, ReadPixels and WritePng show what the last
 * Render left behind.
 */
#include "gemshaft/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include <stb/stb_image_write.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "gemshaft/ShaderSources.h"
#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"

namespace gemshaft {
namespace {

constexpr float kParticleSize = 0.16f;
constexpr Color kClear{0.96f, 0.86f, 0.70f, 1};  // warm sand where nothing is drawn, in display colours
constexpr float kShadowReach = 60.0f;            // the farthest ground the shadow map covers in front of the camera

// Inverts the camera's pose to bring world points into its own space, and only then flips z: a
// point 5 units ahead has z = 5 after the inverse and -5 after the flip. The flip also mirrors the
// winding of triangles on screen, which the shadow pass's lookAt does not.
glm::mat4 ViewMatrix(const View& view) {
  glm::mat4 world = glm::translate(glm::mat4(1), view.position) * glm::mat4_cast(view.rotation);
  // The scene's +Z is forward; GL looks down -Z.
  return glm::scale(glm::mat4(1), Vector3(1, 1, -1)) * glm::inverse(world);
}

// The field of view is vertical and in degrees; the aspect widens or narrows the picture sideways.
glm::mat4 Projection(const View& view, float aspect) {
  return glm::perspective(glm::radians(view.fieldOfView), aspect, view.nearClip, view.farClip);
}

}  // namespace

// Gives the depth, from -1 at the near plane to 1 at the far one, of a point `distance` ahead
// along the view direction. Distances up to the near plane return early, which also keeps w, equal
// to the distance, from being 0 in the division. The scale is far from even: with planes at 1 and
// 100, a distance of 2 already gives about 0.01.
float DepthAt(const View& view, float distance) {
  if (distance <= view.nearClip) return -1.0f;
  glm::vec4 clip = Projection(view, 1.0f) * glm::vec4(0.0f, 0.0f, -distance, 1.0f);  // depth needs no aspect
  return std::clamp(clip.z / clip.w, -1.0f, 1.0f);
}

View CameraView(const Camera& camera) {
  View view;
  view.position = camera.transform().position();
  view.rotation = camera.transform().rotation();
  view.fieldOfView = camera.fieldOfView;
  view.nearClip = camera.nearClipPlane;
  view.farClip = camera.farClipPlane;
  return view;
}

Renderer::Renderer()
    : meshProgram_(shaders::kMeshVertex, shaders::kMeshFragment),
      shadowProgram_(shaders::kShadowVertex, shaders::kShadowFragment) {}

// The GL context must still be current here. Names that were not created yet, such as the target's
// before the first Render, are 0, and GL ignores those.
Renderer::~Renderer() {
  if (vao_ == 0) return;  // never initialised: there may be no GL context at all
  GLuint buffers[] = {vertexBuffer_, indexBuffer_, instanceBuffer_};
  glDeleteBuffers(3, buffers);
  glDeleteVertexArrays(1, &vao_);
  glDeleteFramebuffers(1, &shadowFbo_);
  glDeleteTextures(1, &shadowTexture_);
  glDeleteFramebuffers(1, &fbo_);
  GLuint renderbuffers[] = {colorBuffer_, depthBuffer_};
  glDeleteRenderbuffers(2, renderbuffers);
}

bool Renderer::Init(std::string* error) {
  ui_.Init();

  glGenVertexArrays(1, &vao_);
  // While bound, the vertex array remembers the attribute layouts and the index buffer, so
  // DrawBatches gets the mesh data back by binding it alone. The index buffer must be bound before
  // the vertex array is released.
  glBindVertexArray(vao_);
  glGenBuffers(1, &vertexBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(meshes_.vertices().size() * sizeof(MeshVertex)),
               meshes_.vertices().data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
  glGenBuffers(1, &indexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(meshes_.indices().size() * sizeof(uint32_t)),
               meshes_.indices().data(), GL_STATIC_DRAW);
  glGenBuffers(1, &instanceBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // Locations 3 to 9 carry one Instance: the model matrix in 3 to 6, then colour, emission and
  // texture. A divisor of 1 moves them on once per instance instead of once per vertex. Their
  // pointers are set in DrawBatches.
  for (GLuint i = 3; i <= 9; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribDivisor(i, 1);
  }
  glBindVertexArray(0);

  glGenTextures(1, &shadowTexture_);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
               nullptr);
  // Linear filtering with comparison gives each tap a 2x2 blend, which the 4x4 taps turn into a soft edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Sampling now compares a given depth with the stored one and returns how much passes, instead
  // of the depth itself; a point no farther from the light than the stored surface counts as lit.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
  GLenum none = GL_NONE;
  // The framebuffer has depth only. Without switching off its colour outputs, desktop GL may call
  // it incomplete.
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    *error = "the shadow map framebuffer is incomplete";
    return false;
  }
  return true;
}

// Gives the offscreen target new storage when the size changes and keeps the same GL names. It
// leaves fbo_ bound only when it did work, so Render binds its framebuffers itself.
void Renderer::ResizeTarget(int width, int height) {
  if (width == width_ && height == height_ && fbo_ != 0) return;
  width_ = width;
  height_ = height;
  if (fbo_ == 0) {
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &colorBuffer_);
    glGenRenderbuffers(1, &depthBuffer_);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
}

// Refills the instance lists, light, bounds and time from the scene as it stands; FitShadow and
// the draws read them afterwards. Clearing the vectors keeps their memory for the next frame.
void Renderer::Gather(Runtime& runtime, const View& view) {
  for (auto& b : opaque_) b.clear();
  for (auto& b : transparent_) b.clear();
  for (auto& b : sortScratch_) b.clear();
  anyBounds_ = false;
  light_ = LightState{};
  light_.softness = 0;  // no light, no shadows: the ambient and a default key light still show the scene
  time_ = runtime.time().time;
  runtime.ForEachScene([&](const Scene& scene) {
    for (Transform* root : scene.roots) GatherTree(*root, view.position);
    return false;
  });
  for (size_t m = 0; m < sortScratch_.size(); ++m) {
    auto& list = sortScratch_[m];
    // Blending needs what lies behind to be drawn first, so each mesh's list goes from farthest to
    // nearest before its instances move to the list that is drawn.
    std::sort(list.begin(), list.end(), [](const Sorted& a, const Sorted& b) { return a.distance > b.distance; });
    for (const Sorted& s : list) transparent_[m].push_back(s.instance);
  }
}

// An inactive or destroyed object ends the walk for its whole subtree. A disabled component is
// skipped on its own, and the children are still visited.
void Renderer::GatherTree(Transform& t, const Vector3& eye) {
  GameObject& object = t.gameObject();
  if (!object.activeInHierarchy() || object.destroyed()) return;
  for (const auto& c : object.components()) {
    if (c->destroyed() || !c->enabled()) continue;
    if (auto* r = dynamic_cast<MeshRenderer*>(c.get())) {
      const Material& m = r->DrawnMaterial();
      if (m.color.a <= 0.0f) continue;  // faded out
      Vector3 position = t.position(), scale = t.lossyScale();
      // Read from the right: scale first, then turn, then move. In another order the position
      // would be scaled or turned too.
      glm::mat4 model =
          glm::translate(glm::mat4(1), position) * glm::mat4_cast(t.rotation()) * glm::scale(glm::mat4(1), scale);
      Instance in{};
      std::memcpy(in.model, glm::value_ptr(model), sizeof in.model);
      for (int i = 0; i < 4; ++i) in.color[i] = m.color[i];
      in.emission[0] = m.emission.r;
      in.emission[1] = m.emission.g;
      in.emission[2] = m.emission.b;
      // The pattern's number travels to the shader in the emission's spare fourth part.
      in.emission[3] = static_cast<float>(m.pattern);
      in.texture[0] = m.textureTiling.x;
      in.texture[1] = m.textureTiling.y;
      in.texture[2] = m.textureOffset.x;
      in.texture[3] = m.textureOffset.y;
      size_t index = static_cast<size_t>(r->mesh);
      // Transparent instances wait in the scratch list for sorting. They also cast no shadow, as
      // the shadow pass draws only the opaque lists, so an object starting to fade loses its
      // shadow at this threshold.
      if (m.color.a < 0.999f) {
        sortScratch_[index].push_back({glm::length(position - eye), in});
      } else {
        opaque_[index].push_back(in);
      }
      // A sphere around the object holds it however it is turned, so the radius is multiplied by
      // the largest scale; the absolute values allow for mirrored objects. A unit box scaled to 2,
      // 1, 1 reaches about 1.73 each way.
      float extent =
          meshes_.range(r->mesh).radius * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
      Vector3 lo = position - Vector3(extent), hi = position + Vector3(extent);
      // The first mesh sets the box outright, since the members still hold the previous frame's
      // values.
      boundsMin_ = anyBounds_ ? glm::min(boundsMin_, lo) : lo;
      boundsMax_ = anyBounds_ ? glm::max(boundsMax_, hi) : hi;
      anyBounds_ = true;
    } else if (auto* light = dynamic_cast<Light*>(c.get())) {
      // The light shines along its forward axis, and the shading wants the way back to it. With
      // several enabled lights, the last one visited replaces the others.
      light_.toLight = -glm::normalize(t.forward());
      light_.color = Vector3(light->color) * light->intensity;
      light_.softness = light->shadows == LightShadows::None ? 0 : light->shadows == LightShadows::Hard ? 1 : 2;
    } else if (auto* effect = dynamic_cast<ParticleEffect*>(c.get())) {
      int count = effect->ParticleCount();
      if (count == 0) continue;
      float age = static_cast<float>(time_ - effect->startTime());
      // A lifetime of 0 or less counts as fully aged, which also avoids dividing by it.
      float life = effect->lifetime > 0 ? std::clamp(age / effect->lifetime, 0.0f, 1.0f) : 1.0f;
      // Shrinks from 0.16 to 0.064 over the lifetime; halfway it is 0.112.
      float size = kParticleSize * (1.0f - 0.6f * life);
      Instance in{};
      for (int i = 0; i < 4; ++i) in.color[i] = effect->color[i];
      // Particles are forced opaque, so they need no sorting and go straight into the sphere list.
      // They do not widen the bounds, so a scene of particles alone gets no shadow pass.
      in.color[3] = 1;
      in.emission[0] = effect->color.r * 0.5f;
      in.emission[1] = effect->color.g * 0.5f;
      in.emission[2] = effect->color.b * 0.5f;
      in.texture[0] = in.texture[1] = 1;
      for (int i = 0; i < count; ++i) {
        glm::mat4 model = glm::scale(glm::translate(glm::mat4(1), effect->ParticlePosition(i)), Vector3(size));
        std::memcpy(in.model, glm::value_ptr(model), sizeof in.model);
        opaque_[static_cast<size_t>(PrimitiveMesh::Sphere)].push_back(in);
      }
    }
  }
  for (Transform* child : t.children()) GatherTree(*child, eye);
}

// Returns the matrix from world space to the shadow map's clip space. It needs the bounds and
// light Gather found, and at least one mesh in the bounds. It first narrows the scene's box to the
// ground in view, then fits an orthographic box around that as seen from the light.
glm::mat4 Renderer::FitShadow(const glm::mat4& viewProjection, const Vector3& eye) const {
  // Cover what the camera can see of the scene, not the whole level: intersect the scene's bounds with the
  // ground the view's corners reach (no farther than kShadowReach), so the map's texels stay small.
  Vector3 lo = boundsMin_, hi = boundsMax_;
  glm::mat4 inverse = glm::inverse(viewProjection);
  // In these two vectors y holds the world's z. They start at the eye, so the ground beneath the
  // camera is covered as well.
  Vector2 seenMin(eye.x, eye.z), seenMax(eye.x, eye.z);
  for (int i = 0; i < 4; ++i) {
    glm::vec4 ndc((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, 1.0f, 1.0f);
    glm::vec4 far = inverse * ndc;
    // Dividing by w undoes the perspective and gives the corner on the far plane; only the
    // direction to it is used.
    Vector3 direction = glm::normalize(Vector3(far) / far.w - eye);
    float reach = kShadowReach;
    // The distance along the ray down to the scene's lowest level: from a height of 10 above it, a
    // direction with y = -0.5 gets there after 20. Rays that are level or point up would not meet
    // it, so they keep the full reach.
    if (direction.y < -1e-3f) reach = std::min(reach, (lo.y - eye.y) / direction.y);
    Vector3 p = eye + direction * reach;
    seenMin = glm::min(seenMin, Vector2(p.x, p.z));
    seenMax = glm::max(seenMax, Vector2(p.x, p.z));
  }
  Vector3 clippedLo(std::max(lo.x, seenMin.x - 2), lo.y, std::max(lo.z, seenMin.y - 2));
  Vector3 clippedHi(std::min(hi.x, seenMax.x + 2), hi.y, std::min(hi.z, seenMax.y + 2));
  // If the view and the scene do not overlap on the ground, the whole scene's box stays in use; an
  // empty box would make a useless projection.
  if (clippedLo.x < clippedHi.x && clippedLo.z < clippedHi.z) {
    lo = clippedLo;
    hi = clippedHi;
  }
  Vector3 up(0, 1, 0);
  Vector3 toLight = light_.toLight;
  // lookAt needs an up vector that is not parallel to the view, so a light almost straight
  // overhead uses +Z.
  if (std::abs(glm::dot(toLight, up)) > 0.99f) up = Vector3(0, 0, 1);
  Vector3 centre = (lo + hi) * 0.5f;
  // Half the box's diagonal plus one, which puts the light's eye outside the box whatever its
  // direction.
  float radius = glm::length(hi - lo) * 0.5f + 1.0f;
  glm::mat4 lightView = glm::lookAt(centre + toLight * radius, centre, up);
  Vector3 lmin(1e30f), lmax(-1e30f);
  for (int i = 0; i < 8; ++i) {
    Vector3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
    Vector3 p = Vector3(lightView * glm::vec4(corner, 1));
    lmin = glm::min(lmin, p);
    lmax = glm::max(lmax, p);
  }
  // The light looks down -z, so the nearest corner has the largest z and the signs turn round.
  // Corners from z = -9 to -3 give a near plane at 2 and a far one at 10, a unit of slack on each
  // side.
  glm::mat4 projection = glm::ortho(lmin.x, lmax.x, lmin.y, lmax.y, -lmax.z - 1.0f, -lmin.z + 1.0f);
  return projection * lightView;
}

// Draws each non-empty list with one instanced call. The shadow pass and the scene pass share it,
// so the caller must already have set the program, framebuffer and depth or blend state. Both
// passes add to stats_, which counts an opaque mesh twice when shadows are on.
void Renderer::DrawBatches(const std::array<std::vector<Instance>, PrimitiveMeshes::kCount>& batches) {
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  for (size_t m = 0; m < batches.size(); ++m) {
    const auto& list = batches[m];
    if (list.empty()) continue;
    // Orphan the buffer each batch so the driver never waits for the previous draw to finish reading it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.size() * sizeof(Instance)), list.data(), GL_STREAM_DRAW);
    for (GLuint i = 0; i < 4; ++i) {
      // A matrix attribute takes four locations, one per column, 16 bytes apart.
      glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            reinterpret_cast<void*>(offsetof(Instance, model) + i * 4 * sizeof(float)));
    }
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(offsetof(Instance, color)));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(offsetof(Instance, emission)));
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(offsetof(Instance, texture)));
    const MeshRange& range = meshes_.range(static_cast<PrimitiveMesh>(m));
    // GL wants the start of the range as a byte offset into the index buffer, hence the
    // multiplication by the index size.
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(range.indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(range.firstIndex * sizeof(uint32_t)),
                            static_cast<GLsizei>(list.size()));
    ++stats_.drawCalls;
    stats_.instances += static_cast<int>(list.size());
  }
  glBindVertexArray(0);
}

void Renderer::Render(Runtime& runtime, const View& view, int width, int height) {
  stats_ = RenderStats{};
  ResizeTarget(width, height);
  Gather(runtime, view);

  float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  glm::mat4 viewProjection = Projection(view, aspect) * ViewMatrix(view);

  glm::mat4 lightViewProjection(1);
  // The shadow program is asked for last, only when there is something to cast shadows. If it
  // cannot be used, the frame is still drawn, without them.
  bool shadows = light_.softness > 0 && anyBounds_ && shadowProgram_.Use(&error_);
  if (shadows) {
    lightViewProjection = FitShadow(viewProjection, view.position);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, kShadowSize, kShadowSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the light, so that a lit surface does not shadow
    // itself through rounding. It is switched off again before the scene is drawn.
    glPolygonOffset(1.5f, 3.0f);
    glUniformMatrix4fv(shadowProgram_.Uniform("uLightViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(lightViewProjection));
    DrawBatches(opaque_);
    glDisable(GL_POLYGON_OFFSET_FILL);
  }

  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, width, height);
  glClearColor(kClear.r, kClear.g, kClear.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);

  auto any = [](const auto& batches) {
    return std::any_of(batches.begin(), batches.end(), [](const auto& list) { return !list.empty(); });
  };
  bool meshes = any(opaque_) || any(transparent_);
  // With nothing gathered the mesh program is not touched at all. Such a frame can end with zero
  // draw calls, which Present looks for.
  if (meshes && meshProgram_.Use(&error_)) DrawScene(view, viewProjection, lightViewProjection, shadows);
  // The 2D layer goes into the same target after the meshes, so it covers them and shows up in
  // screenshots too.
  stats_.drawCalls += ui_.Flush(width, height, &error_);
}

// Expects the mesh program in use and the offscreen target bound, as Render leaves them. Opaque
// meshes come first so that their depths can hide the transparent ones behind them.
void Renderer::DrawScene(const View& view, const glm::mat4& viewProjection, const glm::mat4& lightViewProjection,
                         bool shadows) {
  glUniformMatrix4fv(meshProgram_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniformMatrix4fv(meshProgram_.Uniform("uLightViewProjection"), 1, GL_FALSE, glm::value_ptr(lightViewProjection));
  Vector3 toLight = glm::normalize(light_.toLight);
  glUniform3f(meshProgram_.Uniform("uToLight"), toLight.x, toLight.y, toLight.z);
  glUniform3f(meshProgram_.Uniform("uLightColor"), light_.color.x, light_.color.y, light_.color.z);
  glUniform3f(meshProgram_.Uniform("uCamera"), view.position.x, view.position.y, view.position.z);
  glUniform1f(meshProgram_.Uniform("uShadowTexel"), 1.0f / kShadowSize);
  // Zero when no shadow pass ran, since the map then holds nothing drawn for this frame.
  glUniform1f(meshProgram_.Uniform("uShadowSoftness"), shadows ? static_cast<float>(light_.softness) : 0.0f);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  glUniform1i(meshProgram_.Uniform("uShadowMap"), 0);
  DrawBatches(opaque_);

  glEnable(GL_BLEND);
  // Colour blends by the source's alpha, but alpha itself adds up: 0.5 over an opaque 1 gives 0.5
  // + 1 * 0.5 = 1. The target stays opaque, and so does a picture written from it.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Transparent surfaces are tested against the depth but do not write it, so one does not cut out
  // another. Writing must come back on afterwards, because glClear obeys this mask as well.
  glDepthMask(GL_FALSE);
  DrawBatches(transparent_);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Copies the last rendered frame to the window, stretching it if the sizes differ. It decides by
// the last Render's stats_, so it belongs after that call.
void Renderer::Present(int windowWidth, int windowHeight) {
  if (stats_.drawCalls == 0) {
    // Nothing but the clear colour (the window's first frame): cleared on the window itself, since the software
    // GL builds a program of its own for the copy the first time, a wait of tens of milliseconds for one colour.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth, windowHeight);
    glClearColor(kClear.r, kClear.g, kClear.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    return;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Returns the offscreen target as RGBA bytes, top row first. With no size yet the result is empty,
// which WritePng reports as its error.
std::vector<unsigned char> Renderer::ReadPixels() const {
  std::vector<unsigned char> pixels(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
  if (pixels.empty()) return pixels;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL's rows run bottom up; image files run top down.
  size_t row = static_cast<size_t>(width_) * 4;
  std::vector<unsigned char> flipped(pixels.size());
  for (int y = 0; y < height_; ++y) {
    // Row 0 of the result comes from GL's row height_ - 1, the top of the picture.
    std::memcpy(&flipped[static_cast<size_t>(y) * row], &pixels[static_cast<size_t>(height_ - 1 - y) * row], row);
  }
  return flipped;
}

bool Renderer::WritePng(const std::string& path, std::string* error) const {
  std::vector<unsigned char> pixels = ReadPixels();
  if (pixels.empty()) {
    *error = "nothing has been rendered yet";
    return false;
  }
  // Four channels per pixel and rows of width_ * 4 bytes, the tight layout ReadPixels returns. The
  // library answers 0 when it could not write the file.
  if (stbi_write_png(path.c_str(), width_, height_, 4, pixels.data(), width_ * 4) == 0) {
    *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace gemshaft
