/*
 * Renders recipes straight to clips at 8000 samples a second, then adds the whole set to a
 * runtime's audio catalogue. The direct tests measure samples, while the catalogue test looks
 * clips up by recipe name, so those names must be unique.
 */
#include "gemshaft/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/core/Runtime.h"

namespace gemshaft {
namespace {

TEST(Synth, EveryRecipeMakesAnAudibleClipOfItsLength) {
  std::set<std::string> names;
  for (const Synth::Recipe& r : Synth::Recipes()) {
    EXPECT_TRUE(names.insert(r.name).second) << "two recipes named " << r.name;
    AudioClip clip = Synth::Make(r, 8000);
    EXPECT_EQ(clip.name, r.name);
    EXPECT_EQ(clip.sampleRate, 8000);
    // The sample count drops any fraction, so a clip may differ from its recipe by up to one
    // sample, 1/8000 s.
    EXPECT_NEAR(clip.length, r.length, 1.0 / 8000);
    EXPECT_EQ(clip.samples.size(), static_cast<size_t>(r.length * 8000));
    float peak = 0;
    for (float s : clip.samples) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.05f) << r.name << " is silent";
    EXPECT_LE(peak, 1.0f) << r.name;
  }
  for (const char* wanted :
       {"coin", "buy", "stack", "dig", "footstepRock1", "footstepWater1", "select", "fail", "music"}) {
    EXPECT_TRUE(names.count(wanted)) << wanted;
  }
}

TEST(Synth, TheMusicLoopJoinsWithoutAJump) {
  // Recipes() must return the same container on each call, or these iterators could not be
  // compared.
  auto it = std::find_if(Synth::Recipes().begin(), Synth::Recipes().end(),
                         [](const Synth::Recipe& r) { return r.name == "music"; });
  ASSERT_NE(it, Synth::Recipes().end());
  AudioClip clip = Synth::Make(*it, 8000);
  // On repeat the first sample follows the last; a large step there would click.
  EXPECT_LT(std::abs(clip.samples.back() - clip.samples.front()), 0.2f);
}

TEST(Synth, FillsClipsTheCatalogueAlreadyNamesAndAddsTheRest) {
  Runtime runtime;
  AudioClip named;
  named.name = "coin";
  named.length = 9;  // a placeholder length from level data; the made clip's own length wins
  AudioClip& existing = runtime.audio().AddClip(named);
  Synth::AddAll(runtime.audio());
  // Same address: the clip is filled in place, so pointers to it stay valid.
  EXPECT_EQ(runtime.audio().FindClip("coin"), &existing);
  EXPECT_FALSE(existing.samples.empty());
  EXPECT_LT(existing.length, 1.0f);
  for (const Synth::Recipe& r : Synth::Recipes()) EXPECT_NE(runtime.audio().FindClip(r.name), nullptr) << r.name;
}

}  // namespace
}  // namespace gemshaft
