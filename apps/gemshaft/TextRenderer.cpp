/*
 * Finds a regular and a bold font, packs their glyphs as distance fields into one square atlas,
 * and lays out text as quads for a UiBatch. Prepare fills the atlas and both faces without
 * touching GL, either from the cache file or by LoadFace and Bake; Upload then moves the atlas
 * into a texture and frees it. Draw needs only each face's metrics and glyph table, so a start
 * from the cache never opens the font data. Prepare must succeed before Upload, and the same
 * thread of control must have finished both before drawn quads can show the right texture.
 */
#include "gemshaft/TextRenderer.h"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif
#include <stb/stb_truetype.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace gemshaft {
namespace {

// Side of the square atlas in pixels, one byte each. It also bounds the row count ReadCache
// accepts, so stored rows cannot run past the buffer.
constexpr int kAtlasSize = 1024;
constexpr float kBakeSize = 40;  // pixels of the baked glyphs; drawn sizes scale from these
constexpr int kPadding = 5;      // distance-field reach around each glyph, in pixels
// The distance value on the outline itself: larger is inside, smaller is outside.
constexpr unsigned char kOnEdge = 128;
constexpr const char* kPatterns[2] = {"DejaVu Sans:style=Book", "DejaVu Sans:bold"};  // regular, bold
// Bounds the glyph count read from a file before the loop trusts it.
constexpr uint32_t kMaxCachedGlyphs = 4096;

}  // namespace

// Bake packs glyphs in this order and CacheKey takes the length of the list.
std::vector<uint32_t> TextRenderer::Codepoints() {
  std::vector<uint32_t> out;
  for (uint32_t c = 32; c < 127; ++c) out.push_back(c);
  // 127 to 159 are left out because they are control characters with nothing to draw.
  for (uint32_t c = 160; c < 256; ++c) out.push_back(c);
  for (uint32_t c : {0x2022u, 0x2026u, 0x20ACu, 0x2190u, 0x2191u, 0x2192u, 0x2193u, 0x2605u, 0x2665u, 0x266Au, 0x2713u,
                     0x2715u, 0x221Eu, 0x2699u}) {
    out.push_back(c);
  }
  return out;
}

namespace {

// Decodes the UTF-8 character at `i` and moves past it; malformed bytes read as '?'.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
  // The cast matters: a plain char may be signed, and a byte from 0x80 up would then turn negative
  // and break the tests below.
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i);
  // The lead byte's top bits give the number of bytes that follow: 110 one, 1110 two, 11110 three.
  // A stray continuation byte matches none and gives -1.
  int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  // A sequence cut off by the end of the text consumes one byte only, so the caller's loop moves
  // on at each call.
  if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
    ++i;
    return '?';
  }
  // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07. For E2 82 AC it leaves 2, then the
  // loop makes 0x82 and 0x20AC.
  uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    unsigned char next = byte(i + static_cast<size_t>(k));
    if ((next & 0xC0) != 0x80) {
      // Stops on the offending byte instead of past it, since it may begin a good character of its
      // own.
      i += static_cast<size_t>(k);
      return '?';
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

#ifdef __EMSCRIPTEN__
// A page has no font library to ask: the browser build packs the two faces beside the level data.
void FindFonts(std::string (&files)[2]) {
  files[0] = "/fonts/DejaVuSans.ttf";
  files[1] = "/fonts/DejaVuSans-Bold.ttf";
}
#else
// The files fontconfig picks for the regular and the bold pattern; empty where none. One configuration serves
// both: loading it is most of the cost.
void FindFonts(std::string (&files)[2]) {
  FcConfig* config = FcInitLoadConfigAndFonts();
  // Both names stay empty, and Prepare then fails through LoadFace with its message.
  if (config == nullptr) return;
  for (int i = 0; i < 2; ++i) {
    FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(kPatterns[i]));
    // Fontconfig expects both substitutions on a pattern before it is matched: the user's rules
    // first, then defaults for what is still unset.
    FcConfigSubstitute(config, query, FcMatchPattern);
    FcDefaultSubstitute(query);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, query, &result)) {
      FcChar8* path = nullptr;
      // The path belongs to the match, so it is copied into the string before the match is
      // destroyed.
      if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) files[i] = reinterpret_cast<const char*>(path);
      FcPatternDestroy(match);
    }
    FcPatternDestroy(query);
  }
  FcConfigDestroy(config);
}
#endif

// Reads what the cache file holds, never past its end: a short or damaged file reads as no cache at all.
class Reader {
 public:
  explicit Reader(std::vector<char> bytes) : bytes_(std::move(bytes)) {}
  template <class T>
  bool Get(T& out) {
    return Bytes(&out, sizeof out);
  }
  bool Bytes(void* out, size_t count) {
    // Compared by subtraction because at_ never passes the size, while at_ + count could overflow
    // for a huge count.
    if (count > bytes_.size() - at_) return false;
    std::memcpy(out, bytes_.data() + at_, count);
    at_ += count;
    return true;
  }
  bool atEnd() const { return at_ == bytes_.size(); }

 private:
  std::vector<char> bytes_;
  size_t at_ = 0;
};

// Appends the value's raw bytes, which Reader::Get copies back. This suits only plain types
// without pointers, and the file is in this machine's own byte order and layout.
template <class T>
void Put(std::string& out, const T& value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// A whole file in one read (empty when it cannot be read): the font and the glyph cache are hundreds of kilobytes,
// and reading them a character at a time through a stream iterator cost milliseconds of every start.
template <class Byte>
std::vector<Byte> WholeFile(const std::string& path) {
  // Opened at its end, so that tellg gives the size at once; the read has to seek back to the
  // start.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  std::vector<Byte> bytes;
  if (size <= 0) return bytes;
  bytes.resize(static_cast<size_t>(size));
  in.seekg(0);
  // A short read gives up the whole content, so callers see all of the file or nothing.
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) bytes.clear();
  return bytes;
}

}  // namespace

TextRenderer::TextRenderer() = default;

TextRenderer::~TextRenderer() {
  // A face loaded from the cache has a null info, which delete accepts.
  for (Face& f : faces_) delete f.info;
  if (texture_ != 0) glDeleteTextures(1, &texture_);
}

std::string TextRenderer::DefaultCacheFile() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  if (cache != nullptr && *cache != '\0') return std::string(cache) + "/gemshaft/glyphs.bin";
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') return std::string(home) + "/.cache/gemshaft/glyphs.bin";
  return {};
}

// The file is used only when its stored key equals this one byte for byte. The key says nothing of
// the layout of Glyph or of the file, so a change to either needs a change to the key's text as
// well.
std::string TextRenderer::CacheKey(const std::string (&paths)[2]) const {
  // Everything the atlas is made from: how it is baked, which characters, and the font files as they are now.
  std::string key = "gemshaft glyph atlas 1 " + std::to_string(kAtlasSize) + " " + std::to_string(kBakeSize) + " " +
                    std::to_string(kPadding) + " " + std::to_string(kOnEdge) + " " +
                    std::to_string(Codepoints().size()) + "\n";
  for (const std::string& path : paths) {
    struct stat info {};
    // An empty key tells Prepare neither to read nor to write the cache.
    if (stat(path.c_str(), &info) != 0) return {};
    key += path + " " + std::to_string(info.st_size) + " " + std::to_string(info.st_mtim.tv_sec) + "." +
           std::to_string(info.st_mtim.tv_nsec) + "\n";
  }
  return key;
}

// Reads the key, then for each face its metrics and glyphs, then the used atlas rows, in exactly
// the order WriteCache puts them. `atlas` must already have its full size. On failure the faces
// are untouched, but some atlas rows may have been overwritten.
bool TextRenderer::ReadCache(const std::string& file, const std::string& key, std::vector<unsigned char>& atlas) {
  Reader r{WholeFile<char>(file)};
  uint32_t keySize = 0;
  if (!r.Get(keySize) || keySize != key.size()) return false;
  std::string stored(keySize, '\0');
  if (!r.Bytes(stored.data(), keySize) || stored != key) return false;
  // Filled aside and moved into faces_ only once the whole file has proved good.
  Face read[2];
  for (Face& face : read) {
    uint32_t count = 0;
    if (!r.Get(face.ascent) || !r.Get(face.descent) || !r.Get(face.lineGap) || !r.Get(count) ||
        count > kMaxCachedGlyphs) {
      return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
      uint32_t codepoint = 0;
      Glyph g{};
      if (!r.Get(codepoint) || !r.Get(g)) return false;
      face.glyphs[codepoint] = g;
    }
  }
  uint32_t rows = 0;
  // The row limit is tested before the copy, and leftover bytes at the end also refuse the file.
  if (!r.Get(rows) || rows > kAtlasSize || !r.Bytes(atlas.data(), static_cast<size_t>(rows) * kAtlasSize) ||
      !r.atEnd()) {
    return false;
  }
  // data, info and scale stay unset: only baking uses them.
  for (int i = 0; i < 2; ++i) {
    faces_[i].ascent = read[i].ascent;
    faces_[i].descent = read[i].descent;
    faces_[i].lineGap = read[i].lineGap;
    faces_[i].glyphs = std::move(read[i].glyphs);
  }
  return true;
}

void TextRenderer::WriteCache(const std::string& file, const std::string& key,
                              const std::vector<unsigned char>& atlas) const {
  std::string out;
  Put(out, static_cast<uint32_t>(key.size()));
  out += key;
  for (const Face& face : faces_) {
    Put(out, face.ascent);
    Put(out, face.descent);
    Put(out, face.lineGap);
    Put(out, static_cast<uint32_t>(face.glyphs.size()));
    for (const auto& [codepoint, glyph] : face.glyphs) {
      Put(out, codepoint);
      Put(out, glyph);
    }
  }
  // Only rows the packing reached are stored; the rest are zero, as Prepare left them. With penY_
  // 300 and rowHeight_ 40 that is 341 rows, or 349184 bytes.
  auto rows = static_cast<uint32_t>(std::min(penY_ + rowHeight_ + 1, kAtlasSize));
  Put(out, rows);
  out.append(reinterpret_cast<const char*>(atlas.data()), static_cast<size_t>(rows) * kAtlasSize);
  // Written aside and renamed into place, so a reader (another window starting) sees the old file or the new one.
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ignored);
  // The process id keeps two windows that start together from writing the same temporary file. It
  // lies in the same folder because a rename replaces a file in one step only within a file
  // system.
  std::string aside = file + "." + std::to_string(getpid());
  {
    std::ofstream f(aside, std::ios::binary | std::ios::trunc);
    f.write(out.data(), static_cast<std::streamsize>(out.size()));
    // Also catches a file that could not be opened or written. The cache only saves time, so
    // failure is silent.
    if (!f.flush()) {
      f.close();
      std::remove(aside.c_str());
      return;
    }
  }
  if (std::rename(aside.c_str(), file.c_str()) != 0) std::remove(aside.c_str());
}

bool TextRenderer::LoadFace(Face& face, const std::string& path, const char* pattern, std::string* error) {
  face.data = WholeFile<unsigned char>(path);
  // The stb info points into face.data without copying it, so that vector must stay unchanged
  // while info is in use. The destructor frees info, also after a failed load.
  face.info = new stbtt_fontinfo;
  // The empty tests come first because stb would read the header from the data without checking
  // its length.
  if (path.empty() || face.data.empty() ||
      stbtt_InitFont(face.info, face.data.data(), stbtt_GetFontOffsetForIndex(face.data.data(), 0)) == 0) {
    *error = std::string("no usable TrueType font for \"") + pattern + "\"" + (path.empty() ? "" : " (" + path + ")") +
             "; install fonts-dejavu-core";
    return false;
  }
  // Scales font units so that ascent minus descent spans kBakeSize. With 1900 and -500 units the
  // scale is 40 / 2400, giving an ascent of about 31.7 pixels and a descent of about -8.3: descent
  // is negative, below the baseline.
  face.scale = stbtt_ScaleForPixelHeight(face.info, kBakeSize);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(face.info, &ascent, &descent, &gap);
  face.ascent = static_cast<float>(ascent) * face.scale;
  face.descent = static_cast<float>(descent) * face.scale;
  face.lineGap = static_cast<float>(gap) * face.scale;
  return true;
}

// Packs glyphs left to right in rows. The pen members carry over from one face to the next, so the
// bold glyphs follow the regular ones in the same atlas.
void TextRenderer::Bake(Face& face, std::vector<unsigned char>& atlas) {
  for (uint32_t cp : Codepoints()) {
    int glyphIndex = stbtt_FindGlyphIndex(face.info, static_cast<int>(cp));
    // Index 0 means the font lacks the character. Leaving it out of the table lets Find fall back
    // to '?'.
    if (glyphIndex == 0 && cp != ' ') continue;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(face.info, glyphIndex, &advance, &bearing);
    Glyph g{};
    g.advance = static_cast<float>(advance) * face.scale;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    // The value falls by 128 / 5 = 25.6 for each pixel away from the outline, so it reaches 0 just
    // at the padding's edge. An empty shape such as the space gives null and keeps only its
    // advance.
    unsigned char* sdf = stbtt_GetGlyphSDF(face.info, face.scale, glyphIndex, kPadding, kOnEdge,
                                           static_cast<float>(kOnEdge) / kPadding, &w, &h, &xoff, &yoff);
    if (sdf != nullptr) {
      // The spare pixel between neighbours keeps linear filtering from mixing them. At penX_ 1000
      // a glyph 30 wide needs 1031, so it opens a new row below the tallest glyph of this one.
      if (penX_ + w + 1 > kAtlasSize) {
        penX_ = 0;
        penY_ += rowHeight_ + 1;
        rowHeight_ = 0;
      }
      // A glyph that does not fit keeps an empty quad but a true advance, so the text around it
      // keeps its spacing.
      if (penY_ + h + 1 <= kAtlasSize) {
        for (int row = 0; row < h; ++row) {
          std::copy_n(sdf + row * w, w, &atlas[static_cast<size_t>(penY_ + row) * kAtlasSize + penX_]);
        }
        float inv = 1.0f / kAtlasSize;
        // Atlas rows run top down like the bitmap; the quad's v0 goes with its bottom edge.
        g.u0 = static_cast<float>(penX_) * inv;
        g.u1 = static_cast<float>(penX_ + w) * inv;
        g.v0 = static_cast<float>(penY_ + h) * inv;
        g.v1 = static_cast<float>(penY_) * inv;
        g.x0 = static_cast<float>(xoff);
        g.x1 = static_cast<float>(xoff + w);
        // stb measures yoff downwards from the baseline to the bitmap's top, while the quad has y
        // up. With yoff -30 and h 35 the quad runs from -5 to 30.
        g.y1 = static_cast<float>(-yoff);
        g.y0 = static_cast<float>(-yoff - h);
        penX_ += w + 1;
        rowHeight_ = std::max(rowHeight_, h);
      }
      stbtt_FreeSDF(sdf, nullptr);
    }
    face.glyphs[cp] = g;
  }
}

bool TextRenderer::Prepare(std::string* error, const std::string& cacheFile) {
  std::string paths[2];
  FindFonts(paths);
  atlas_.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
  // Without both font files there is nothing to compare a cache with.
  std::string key = cacheFile.empty() || paths[0].empty() || paths[1].empty() ? std::string() : CacheKey(paths);
  fromCache_ = !key.empty() && ReadCache(cacheFile, key, atlas_);
  if (!fromCache_) {
    std::fill(atlas_.begin(), atlas_.end(), 0);  // a file refused halfway may have filled some rows
    for (int i = 0; i < 2; ++i) {
      if (!LoadFace(faces_[i], paths[i], kPatterns[i], error)) return false;
      Bake(faces_[i], atlas_);
    }
    if (!key.empty()) WriteCache(cacheFile, key, atlas_);
  }
  return true;
}

void TextRenderer::Upload() {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Rows are one byte a pixel with no gaps; this holds for any atlas width, not just multiples of
  // four.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, atlas_.data());
  // The default minifying filter wants mipmaps, and without them the texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Swapped with an empty vector because clear() would keep the megabyte allocated.
  std::vector<unsigned char>().swap(atlas_);
}

bool TextRenderer::Init(std::string* error, const std::string& cacheFile) {
  if (!Prepare(error, cacheFile)) return false;
  Upload();
  return true;
}

// Null only when the face lacks '?' as well. Advance and Draw both come through here, so measured
// widths match what is drawn.
const TextRenderer::Glyph* TextRenderer::Find(const Face& face, uint32_t codepoint) const {
  auto it = face.glyphs.find(codepoint);
  if (it == face.glyphs.end()) it = face.glyphs.find('?');
  return it == face.glyphs.end() ? nullptr : &it->second;
}

float TextRenderer::Advance(const Face& face, std::string_view text, float k) const {
  float width = 0;
  for (size_t i = 0; i < text.size();) {
    if (const Glyph* g = Find(face, NextCodepoint(text, i))) width += g->advance * k;
  }
  return width;
}

void TextRenderer::Draw(UiBatch& batch, std::string_view text, float x, float y, float w, float h, float size,
                        float alignX, float alignY, bool bold, Color color) {
  if (text.empty() || size <= 0 || color.a <= 0) return;
  const Face& face = faces_[bold ? 1 : 0];
  // Baked pixels to drawn pixels: size 20 gives 0.5.
  float k = size / kBakeSize;
  // Break into lines: at '\n', and at the last space that keeps a line inside the box.
  lines_.clear();
  size_t start = 0;
  // Reaching text.size() is allowed, so a text ending in '\n' gets a last, empty line.
  while (start <= text.size()) {
    size_t end = std::min(text.find('\n', start), text.size());
    size_t lineStart = start;
    while (true) {
      std::string_view line = text.substr(lineStart, end - lineStart);
      float width = Advance(face, line, k);
      size_t cut = std::string_view::npos;
      if (w > 0 && width > w) {
        // Tries spaces from the right, so the first prefix that fits is the longest. Stopping at 0
        // avoids an empty line and keeps s - 1 from wrapping round. In "gold and gems", if "gold
        // and" fits, the cut is 8 and the next line starts at 9.
        for (size_t s = line.rfind(' '); s != std::string_view::npos && s > 0; s = line.rfind(' ', s - 1)) {
          if (Advance(face, line.substr(0, s), k) <= w) {
            cut = s;
            break;
          }
        }
      }
      // The rest fits, or no space helps: a single word wider than the box stays whole and sticks
      // out.
      if (cut == std::string_view::npos) {
        lines_.push_back({lineStart, end, width});
        break;
      }
      lines_.push_back({lineStart, lineStart + cut, Advance(face, line.substr(0, cut), k)});
      lineStart += cut + 1;
    }
    if (end == text.size()) break;
    start = end + 1;
  }
  float lineHeight = (face.ascent - face.descent + face.lineGap) * k;
  // The gap lies between lines, so the last one's is taken off. With ascent 30, descent -10, gap 5
  // and k 0.5, two lines take 45 - 2.5 = 42.5. Centred in a box 100 high at y 0, top is 71.25 and
  // the baselines are 56.25 and 33.75.
  float block = lineHeight * static_cast<float>(lines_.size()) - face.lineGap * k;
  float top = y + (h - block) * alignY + block;
  for (size_t l = 0; l < lines_.size(); ++l) {
    const Line& line = lines_[l];
    float pen = x + (w - line.width) * alignX;
    float baseline = top - face.ascent * k - lineHeight * static_cast<float>(l);
    std::string_view s = text.substr(line.begin, line.end - line.begin);
    for (size_t i = 0; i < s.size();) {
      const Glyph* g = Find(face, NextCodepoint(s, i));
      if (g == nullptr) continue;
      // Spaces and glyphs without a picture add no quad but still move the pen.
      if (g->x1 > g->x0) {
        batch.Glyph(pen + g->x0 * k, baseline + g->y0 * k, pen + g->x1 * k, baseline + g->y1 * k, g->u0, g->v0, g->u1,
                    g->v1, color);
      }
      pen += g->advance * k;
    }
  }
}

}  // namespace gemshaft
