/*
 * Collects the 2D layer's shapes and glyphs as triangles and draws them together. Each shape
 * method rejects what would be invisible and hands a box to Quad, which appends six vertices
 * carrying all the shader needs, so different shapes share one draw call. Flush uploads the
 * vertices, draws them in the order they were added and empties the list. Init must run with a
 * current GL context before the first Flush.
 */
#include "gemshaft/UiBatch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "gemshaft/ShaderSources.h"

namespace gemshaft {

UiBatch::UiBatch() : program_(shaders::kUiVertex, shaders::kUiFragment) {}

UiBatch::~UiBatch() {
  if (buffer_ != 0) glDeleteBuffers(1, &buffer_);
  if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
}

void UiBatch::Init() {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &buffer_);
  // The vertex array records the buffer and the layout set below, so Flush only binds it again.
  // The attribute numbers must match the shader's inputs.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  auto attribute = [](GLuint index, GLint size, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offset));
  };
  attribute(0, 3, offsetof(Vertex, position));
  attribute(1, 2, offsetof(Vertex, uv));
  attribute(2, 4, offsetof(Vertex, color));
  attribute(3, 2, offsetof(Vertex, local));
  attribute(4, 4, offsetof(Vertex, shape));
  attribute(5, 2, offsetof(Vertex, fill));
  glBindVertexArray(0);
  // Room for 4096 quads before the list has to grow.
  vertices_.reserve(6 * 4096);
}

namespace {
// The shader's kinds of shape (vShape.w).
constexpr float kRounded = 0, kGlyph = 1, kRing = 2, kArrow = 3, kPin = 4;
}  // namespace

// `kind` selects the shape in the shader, and the meaning of fill1 depends on it: Ring passes its
// thickness there. `angle` is in radians.
void UiBatch::Quad(float x, float y, float w, float h, float u0, float v0, float u1, float v1, Color color,
                   float radius, float kind, float fill0, float fill1, float angle) {
  float hw = w / 2, hh = h / 2;
  // The corners turn about the centre; the shape is worked out in the unturned box, so it turns with them.
  float c = std::cos(angle), s = std::sin(angle);
  // One pixel of margin around shapes so their anti-aliased edge is not cut by the quad.
  float m = kind == kGlyph ? 0.0f : 1.0f;
  // Only the quad grows by the margin; shape keeps the true half sizes. A 20 x 10 box has local x
  // from -11 to 11 but a half width of 10. Glyphs get no margin, as it would stretch their atlas
  // rectangle.
  float xs[2] = {x - m, x + w + m}, ys[2] = {y - m, y + h + m};
  float us[2] = {u0, u1}, vs[2] = {v0, v1};
  // Two triangles sharing the diagonal from the first corner to the opposite one.
  static constexpr int kCorners[6][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
  // A radius of 8 in a 20 x 10 box becomes 5, so opposite corners cannot overlap.
  radius = std::min(radius, std::min(hw, hh));
  for (const auto& corner : kCorners) {
    Vertex v{};
    float lx = xs[corner[0]] - (x + hw), ly = ys[corner[1]] - (y + hh);
    v.position[0] = x + hw + c * lx - s * ly;
    v.position[1] = y + hh + s * lx + c * ly;
    v.position[2] = depth_;
    v.uv[0] = us[corner[0]];
    v.uv[1] = vs[corner[1]];
    for (int i = 0; i < 4; ++i) v.color[i] = color[i];
    v.local[0] = lx;
    v.local[1] = ly;
    v.shape[0] = hw;
    v.shape[1] = hh;
    v.shape[2] = radius;
    v.shape[3] = kind;
    v.fill[0] = fill0;
    v.fill[1] = fill1;
    vertices_.push_back(v);
  }
}

void UiBatch::Rect(float x, float y, float w, float h, Color color, float radius, float radialFill) {
  if (w <= 0 || h <= 0 || color.a <= 0 || radialFill <= 0) return;
  Quad(x, y, w, h, 0, 0, 0, 0, color, std::max(radius, 0.0f), kRounded, std::min(radialFill, 1.0f), 0);
}

void UiBatch::Ring(float cx, float cy, float radius, float thickness, Color color) {
  if (radius <= 0 || color.a <= 0) return;
  Quad(cx - radius, cy - radius, 2 * radius, 2 * radius, 0, 0, 0, 0, color, 0, kRing, 1, thickness);
}

void UiBatch::Arrow(float cx, float cy, float w, float h, float angle, Color color) {
  if (w <= 0 || h <= 0 || color.a <= 0) return;
  Quad(cx - w / 2, cy - h / 2, w, h, 0, 0, 0, 0, color, 0, kArrow, 1, 0, angle);
}

void UiBatch::Pin(float x, float y, float w, float h, Color color) {
  if (w <= 0 || h <= 0 || color.a <= 0) return;
  // x is the middle of the pin, but y is the box's lower edge, not its centre.
  Quad(x - w / 2, y, w, h, 0, 0, 0, 0, color, 0, kPin, 1, 0);
}

void UiBatch::Glyph(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Color color) {
  if (color.a <= 0) return;
  Quad(x0, y0, x1 - x0, y1 - y0, u0, v0, u1, v1, color, 0, kGlyph, 1, 0);
}

// Returns the number of draw calls made, 0 or 1.
int UiBatch::Flush(int width, int height, std::string* error) {
  if (vertices_.empty()) return 0;
  if (!program_.Use(error)) {
    // Dropped even when the program fails, or the list would grow with every frame.
    vertices_.clear();
    return 0;
  }
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  size_t bytes = vertices_.size() * sizeof(Vertex);
  if (bytes > capacity_) {
    // Doubled so that a slowly growing layer does not reallocate each frame: 40000 bytes reserve
    // 80000.
    capacity_ = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
  glUniform2f(program_.Uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, glyphs_);
  glUniform1i(program_.Uniform("uGlyphs"), 0);
  // Tested against the scene's depth, never written: the layer's own order decides what covers what within it.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so the target's coverage is not lowered: half-transparent over
  // opaque stays 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  // Depth writes must be back on, since clearing the depth buffer obeys this mask too.
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  vertices_.clear();
  return 1;
}

}  // namespace gemshaft
