/*
 * Checks the synthesised sounds at three points: the samples made from each recipe, the seam of
 * the looping music, and the way a catalogue's clips are matched to recipes by name. Samples are
 * made at 8000 a second and judged by peak and count, so a recipe may change its tone freely while
 * it stays audible and within full scale.
 */
#include "host/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/core/Assets.h"
#include "support/SoundClips.h"

namespace gemshaft {
namespace {

using testing::AddClip;

TEST(Synth, EveryRecipeMakesAnAudibleSoundOfTheAskedLength) {
  std::set<std::string> names;
  for (const Synth::Recipe& r : Synth::Recipes()) {
    // Recipes are looked up by name alone, so two sharing one could not be told apart.
    EXPECT_TRUE(names.insert(r.name).second) << "two recipes named " << r.name;
    std::vector<float> samples = Synth::Make(r, r.length, 8000);
    // The product is cut to a whole number: half a second gives 4000 samples.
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
  // When the loop repeats, the first sample follows the last, so a large step between them would
  // be heard as a click.
  EXPECT_LT(std::abs(samples.back() - samples.front()), 0.2f);
}

TEST(Synth, GivesRecipeClipsWithoutALengthTheRecipesAndTheCheckNamesTheMisspeltOnes) {
  Assets assets;
  AudioClip* money = AddClip(assets, "GetMoney", "coin-chime", 0.4f);
  AudioClip* bare = AddClip(assets, "Pop", "pop", 0);
  AudioClip* unknown = AddClip(assets, "Odd", "no-such-recipe", 0);
  AudioClip* recorded = AddClip(assets, "Recorded", "pop", 0);
  // One sample at a rate of 1 would last a second, so the length still being 0 below shows that
  // none was worked out or taken from the recipe.
  recorded->samples = {0.5f};
  recorded->sampleRate = 1;

  std::vector<std::string> problems = Synth::CheckCatalogue(assets);
  Synth::GiveLengths(assets);
  EXPECT_FLOAT_EQ(money->length, 0.4f);  // the clip's own length is what the game's timing sees
  EXPECT_FLOAT_EQ(bare->length, Synth::Find("pop")->length);
  EXPECT_FLOAT_EQ(unknown->length, 0);
  EXPECT_FLOAT_EQ(recorded->length, 0);  // a clip with its own samples is left alone
  // Only the unknown name is reported; a missing length alone is no problem.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], "sound clip Odd: synth: no sound recipe named \"no-such-recipe\"");
}

}  // namespace
}  // namespace gemshaft
