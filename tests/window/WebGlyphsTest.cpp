#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "gemshaft/TextRenderer.h"

namespace gemshaft {
namespace {

// The page's fonts keep only the characters its glyph list names; one the renderer bakes but the list lacks would
// draw as '?' in the browser alone.
TEST(WebGlyphs, ThePageKeepsEveryCharacterTheRendererBakes) {
  std::ifstream in(GEMSHAFT_WEB_GLYPHS);
  ASSERT_TRUE(in) << GEMSHAFT_WEB_GLYPHS;
  std::vector<std::pair<uint32_t, uint32_t>> ranges;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    ASSERT_EQ(line.rfind("U+", 0), 0u) << line;
    size_t dash = line.find('-');
    uint32_t first = std::stoul(line.substr(2, dash - 2), nullptr, 16);
    uint32_t last = dash == std::string::npos ? first : std::stoul(line.substr(dash + 1), nullptr, 16);
    ranges.emplace_back(first, last);
  }
  for (uint32_t cp : TextRenderer::Codepoints()) {
    bool kept = false;
    for (auto [first, last] : ranges) kept = kept || (cp >= first && cp <= last);
    EXPECT_TRUE(kept) << "U+" << std::hex << cp << " is not in " << GEMSHAFT_WEB_GLYPHS;
  }
}

}  // namespace
}  // namespace gemshaft
