// The game's sounds, made at start-up instead of shipped as files: each recipe of the table is a few tones
// (a wave sliding between two pitches under a short attack and a decay) mixed into a mono clip. The sound
// catalogue of the level data names a recipe for each clip ("synth"); every host checks the names at boot, and a
// host that plays sound fills those clips' samples.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace gemshaft {

class Assets;

class Synth {
 public:
  enum class Wave { Sine, Square, Triangle, Saw, Noise };

  struct Tone {
    float start;   // seconds into the clip
    float length;  // seconds
    float from;    // pitch in hertz at the start
    float to;      // and at the end (a slide when different)
    Wave wave;
    float volume;  // 0..1
    float attack;  // seconds to full volume; the rest decays
  };

  struct Recipe {
    std::string name;
    float length;  // seconds of the clip
    std::vector<Tone> tones;
  };

  static constexpr int kSampleRate = 44100;

  // The recipe table of the game's sounds.
  static const std::vector<Recipe>& Recipes();
  static const Recipe* Find(const std::string& name);
  // Renders `recipe` into `seconds` of samples (a loop wraps its tails to the start, so it joins cleanly).
  static std::vector<float> Make(const Recipe& recipe, float seconds, int sampleRate = kSampleRate);
  // One problem per clip of the catalogue that names a recipe the table does not have.
  static std::vector<std::string> CheckCatalogue(const Assets& assets);
  // Gives every clip of the catalogue that names a known recipe and has no length of its own the recipe's length:
  // the one the game's timing then sees, in every host alike, and the one its samples are made at.
  static void GiveLengths(Assets& assets);
};

}  // namespace gemshaft
