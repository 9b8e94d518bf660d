// Sound clips for the tests of the hosts' sound making: a clip of the catalogue named after a recipe, as the level's
// sound catalogue writes them.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Assets.h"

namespace gemshaft::testing {

// Adds the clip `name` that names the recipe `synth`, with its own `length` (0: none), and returns it.
inline AudioClip* AddClip(Assets& assets, const char* name, const char* synth, float length) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->synth = synth;
  clip->length = length;
  return &assets.Add(name, clip);
}

}  // namespace gemshaft::testing
