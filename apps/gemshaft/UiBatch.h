// The 2D layer drawn over the scene: rounded rectangles (with an optional clockwise radial fill), rings, arrows,
// pins and glyphs from the text atlas, all in one vertex list drawn with one call, in the order they were added
// (so later siblings cover earlier ones). Coordinates are framebuffer pixels with (0, 0) at the bottom left. What
// is added at a depth of the scene (a sign standing in the world) is hidden where the scene is nearer.
#pragma once

#include <string>
#include <vector>

#include "gemshaft/Gl.h"
#include "gemshaft/ShaderProgram.h"
#include "platform/math/Color.h"

namespace gemshaft {

class UiBatch {
 public:
  UiBatch();
  ~UiBatch();
  UiBatch(const UiBatch&) = delete;
  UiBatch& operator=(const UiBatch&) = delete;

  // Makes the vertex list's GL objects (needs a current context).
  void Init();
  void SetGlyphTexture(GLuint texture) { glyphs_ = texture; }

  // The depth, in the scene's normalised device depth (-1 the near plane, 1 the far one), of what is added from
  // now on; kOnTop draws over the whole scene, as the screen's own UI does.
  static constexpr float kOnTop = -1;
  void SetDepth(float depth) { depth_ = depth; }

  // Colours are display colours (what the screen shows), alpha 0..1.
  void Rect(float x, float y, float w, float h, Color color, float radius = 0, float radialFill = 1);
  void Ring(float cx, float cy, float radius, float thickness, Color color);
  // An arrow filling a w x h box around its centre, pointing along the box's width, the box turned `angle`
  // radians anticlockwise.
  void Arrow(float cx, float cy, float w, float h, float angle, Color color);
  // A marker pin w wide and h tall standing with its point on (x, y): a ring-eyed head at the top.
  void Pin(float x, float y, float w, float h, Color color);
  void Glyph(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Color color);

  // Draws everything added since the last flush and clears it. Returns the number of draw calls made: 0, with the
  // reason in `error`, when the program does not build.
  int Flush(int width, int height, std::string* error);

 private:
  struct Vertex {
    float position[3];  // pixels, depth
    float uv[2];
    float color[4];
    float local[2];
    float shape[4];  // half width, half height, corner radius, kind
    float fill[2];
  };
  void Quad(float x, float y, float w, float h, float u0, float v0, float u1, float v1, Color color, float radius,
            float kind, float fill0, float fill1, float angle = 0);

  ShaderProgram program_;
  GLuint vao_ = 0, buffer_ = 0, glyphs_ = 0;
  size_t capacity_ = 0;
  std::vector<Vertex> vertices_;
  float depth_ = kOnTop;
};

}  // namespace gemshaft
