// The game's sounds, made at start-up instead of shipped as files: each recipe of the table is a few tones
// (a wave sliding between two pitches under a short attack and a decay) mixed into a mono clip. The clips are
// added to the runtime's sound catalogue under the recipes' names, before any level data names them.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace gemshaft {

class Audio;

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
  static AudioClip Make(const Recipe& recipe, int sampleRate = kSampleRate);
  // Makes every recipe and adds it to the catalogue; a clip of that name already there gets the samples.
  static void AddAll(Audio& audio);
};

}  // namespace gemshaft
