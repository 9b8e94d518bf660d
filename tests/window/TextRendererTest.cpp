// The baked glyph atlas is kept in a cache file and read back at the next start: the atlas read back is the one
// baked, and a file that is damaged or made for other fonts is baked over instead of trusted.
#include "gemshaft/TextRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "window/DemoScene.h"
#include "window/ScratchDir.h"

namespace gemshaft {
namespace {

std::vector<unsigned char> AtlasOf(const TextRenderer& text) {
  GLint width = 0, height = 0;
  glBindTexture(GL_TEXTURE_2D, text.texture());
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
  std::vector<unsigned char> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

TEST(TextRenderer, KeepsTheBakedAtlasAndBakesAgainOverADamagedCache) {
  demo::Display& d = demo::SharedDisplay(390, 844);
  ASSERT_TRUE(d.ready) << d.error;
  std::string file = ScratchDir() + "cache/glyphs.bin", error;

  TextRenderer baked;
  ASSERT_TRUE(baked.Init(&error, file)) << error;
  EXPECT_FALSE(baked.fromCache());
  std::vector<unsigned char> atlas = AtlasOf(baked);
  auto size = std::filesystem::file_size(file);

  TextRenderer cached;
  ASSERT_TRUE(cached.Init(&error, file)) << error;
  EXPECT_TRUE(cached.fromCache());
  EXPECT_TRUE(AtlasOf(cached) == atlas);

  // Cut short (a full disk), its key altered (other fonts), or a count beyond reason in the glyph table.
  auto truncate = [&] { std::filesystem::resize_file(file, size / 2); };
  auto otherKey = [&] {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(8);
    f.put('#');
  };
  auto hugeCount = [&] {
    std::ifstream in(file, std::ios::binary);
    uint32_t keySize = 0;
    in.read(reinterpret_cast<char*>(&keySize), sizeof keySize);
    in.close();
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(sizeof keySize + keySize + 3 * sizeof(float)));
    const uint32_t huge = 0x7fffffff;
    f.write(reinterpret_cast<const char*>(&huge), sizeof huge);
  };
  const std::function<void()> damages[] = {truncate, otherKey, hugeCount};
  for (const auto& damage : damages) {
    damage();
    TextRenderer again;
    ASSERT_TRUE(again.Init(&error, file)) << error;
    EXPECT_FALSE(again.fromCache());
    EXPECT_TRUE(AtlasOf(again) == atlas);
    EXPECT_EQ(std::filesystem::file_size(file), size) << "the cache was not written again";
  }
}

}  // namespace
}  // namespace gemshaft
