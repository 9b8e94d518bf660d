// The window's sounds are made off the main thread: each recipe clip's samples appear at the clip's own length,
// and clips with samples of their own or with no known recipe are never made.
#include "gemshaft/SoundMaker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/audio/AudioClip.h"
#include "platform/core/Assets.h"
#include "support/SoundClips.h"

namespace gemshaft {
namespace {

using testing::AddClip;

TEST(SoundMaker, MakesTheRecipeClipsAtTheirOwnLength) {
  Assets assets;
  AudioClip* money = AddClip(assets, "GetMoney", "coin-chime", 0.4f);
  AudioClip* music = AddClip(assets, "Music", "music-workshop-loop", 2.0f);
  AudioClip* quiet = AddClip(assets, "Quiet", "", 1.0f);
  AudioClip* unknown = AddClip(assets, "Odd", "no-such-recipe", 1.0f);
  AudioClip* recorded = AddClip(assets, "Recorded", "pop", 1.0f);
  recorded->samples = {0.5f};
  recorded->sampleRate = 1;

  SoundMaker maker;
  maker.Start(assets);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (maker.Samples(*music) == nullptr && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_NE(maker.Samples(*music), nullptr);
  EXPECT_EQ(maker.Samples(*music)->size(), static_cast<size_t>(2.0f * Synth::kSampleRate));
  ASSERT_NE(maker.Samples(*money), nullptr);
  EXPECT_EQ(maker.Samples(*money)->size(), static_cast<size_t>(0.4f * Synth::kSampleRate));
  EXPECT_EQ(maker.Samples(*quiet), nullptr);
  EXPECT_EQ(maker.Samples(*unknown), nullptr);
  EXPECT_EQ(maker.Samples(*recorded), nullptr);
}

}  // namespace
}  // namespace gemshaft
