// Text for the 2D layer: a regular and a bold TrueType face found through fontconfig, rasterised once with
// stb_truetype into a distance-field atlas, so any size draws crisp from one texture and one draw call. The baked
// atlas is kept in the user's cache folder and read back at the next start while the fonts stay the same files.
// Sizes are framebuffer pixels: callers multiply the UI's sizes by the window's pixel ratio.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "gemshaft/Gl.h"
#include "gemshaft/UiBatch.h"
#include "platform/math/Color.h"

struct stbtt_fontinfo;

namespace gemshaft {

class TextRenderer {
 public:
  TextRenderer();
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // Finds the fonts and makes the atlas in memory, without GL, so that it can be done on another thread while the
  // window opens: read from `cacheFile` when it holds the atlas of these very font files, else baked and written
  // there (an empty name bakes without keeping it). False with the reason when no usable font is installed.
  bool Prepare(std::string* error, const std::string& cacheFile = DefaultCacheFile());
  // Puts the prepared atlas into the texture (needs a current GL context) and lets its memory go.
  void Upload();
  // Prepare and Upload at once.
  bool Init(std::string* error, const std::string& cacheFile = DefaultCacheFile());
  GLuint texture() const { return texture_; }
  // Whether the atlas came from the cache file instead of being baked.
  bool fromCache() const { return fromCache_; }

  // $XDG_CACHE_HOME/gemshaft/glyphs.bin, else ~/.cache/gemshaft/glyphs.bin; empty with neither set.
  static std::string DefaultCacheFile();

  // Every character the game's texts are expected to use; anything else draws as '?'.
  static std::vector<uint32_t> Codepoints();

  // Lays `text` (UTF-8, '\n' breaks lines, long lines wrap at spaces when `w` > 0) into the box at (x, y) of
  // w x h pixels, bottom-left origin. `alignX`/`alignY` place it: 0 left/bottom, 0.5 centre, 1 right/top.
  void Draw(UiBatch& batch, std::string_view text, float x, float y, float w, float h, float size, float alignX,
            float alignY, bool bold, Color color);

 private:
  struct Glyph {
    float u0, v0, u1, v1;  // atlas rectangle
    float x0, y0, x1, y1;  // quad around the pen, baked pixels, y up
    float advance;         // baked pixels
  };
  struct Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo* info = nullptr;
    float scale = 0;
    float ascent = 0, descent = 0, lineGap = 0;  // baked pixels
    std::unordered_map<uint32_t, Glyph> glyphs;
  };
  struct Line {
    size_t begin, end;
    float width;
  };

  bool LoadFace(Face& face, const std::string& path, const char* pattern, std::string* error);
  void Bake(Face& face, std::vector<unsigned char>& atlas);
  std::string CacheKey(const std::string (&paths)[2]) const;
  bool ReadCache(const std::string& file, const std::string& key, std::vector<unsigned char>& atlas);
  void WriteCache(const std::string& file, const std::string& key, const std::vector<unsigned char>& atlas) const;
  const Glyph* Find(const Face& face, uint32_t codepoint) const;
  float Advance(const Face& face, std::string_view text, float k) const;

  Face faces_[2];                     // regular, bold
  std::vector<unsigned char> atlas_;  // prepared, until uploaded
  GLuint texture_ = 0;
  int penX_ = 0, penY_ = 0, rowHeight_ = 0;
  bool fromCache_ = false;
  std::vector<Line> lines_;  // reused by Draw
};

}  // namespace gemshaft
