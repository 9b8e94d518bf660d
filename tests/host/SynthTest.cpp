#include "host/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "platform/core/Assets.h"

namespace gemshaft {
namespace {

TEST(Synth, EveryRecipeMakesAnAudibleSoundOfTheAskedLength) {
  std::set<std::string> names;
  for (const Synth::Recipe& r : Synth::Recipes()) {
    EXPECT_TRUE(names.insert(r.name).second) << "two recipes named " << r.name;
    std::vector<float> samples = Synth::Make(r, r.length, 8000);
    EXPECT_EQ(samples.size(), static_cast<size_t>(r.length * 8000)) << r.name;
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.05f) << r.name << " is silent";
    EXPECT_LE(peak, 1.0f) << r.name;
    // A clip shorter than its recipe keeps the sound rather than coming out empty.
    std::vector<float> shorter = Synth::Make(r, r.length / 2, 8000);
    EXPECT_GT(*std::max_element(shorter.begin(), shorter.end()), 0.02f) << r.name;
  }
  // The game's own events each have a sound.
  for (const char* wanted : {"coin-chime", "cash-register", "pop", "dig", "footstep-rock", "footstep-splash", "select",
                             "fail", "music-workshop-loop"}) {
    EXPECT_NE(Synth::Find(wanted), nullptr) << wanted;
  }
}

TEST(Synth, TheMusicLoopLastsItsCatalogueLengthAndJoinsWithoutAJump) {
  const Synth::Recipe* music = Synth::Find("music-workshop-loop");
  ASSERT_NE(music, nullptr);
  EXPECT_FLOAT_EQ(music->length, 32.0f);
  std::vector<float> samples = Synth::Make(*music, music->length, 8000);
  EXPECT_LT(std::abs(samples.back() - samples.front()), 0.2f);
}

TEST(Synth, FillsTheCatalogueClipsThatNameARecipeAndTheCheckNamesTheMisspeltOnes) {
  Assets assets;
  auto add = [&](const char* name, const char* synth, float length) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->synth = synth;
    clip->length = length;
    return &assets.Add(name, clip);
  };
  AudioClip* money = add("GetMoney", "coin-chime", 0.4f);
  AudioClip* unnamed = add("Quiet", "", 1.0f);
  AudioClip* unknown = add("Odd", "no-such-recipe", 1.0f);
  AudioClip* recorded = add("Recorded", "pop", 1.0f);
  recorded->samples = {0.5f};
  recorded->sampleRate = 1;

  std::vector<std::string> problems = Synth::CheckCatalogue(assets);
  Synth::FillCatalogue(assets);
  // The game's timing reads the clip's length, so the samples follow it, not the recipe's.
  EXPECT_FLOAT_EQ(money->length, 0.4f);
  EXPECT_EQ(money->samples.size(), static_cast<size_t>(0.4f * Synth::kSampleRate));
  EXPECT_EQ(money->sampleRate, Synth::kSampleRate);
  EXPECT_TRUE(unnamed->samples.empty());
  EXPECT_TRUE(unknown->samples.empty());
  EXPECT_EQ(recorded->samples.size(), 1u);  // a clip with its own samples is left alone
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], "sound clip Odd: synth: no sound recipe named \"no-such-recipe\"");
}

}  // namespace
}  // namespace gemshaft
