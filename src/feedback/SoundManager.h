// Plays the game's sounds on three channels: one effect at a time, one footstep at a time and the music, so a new
// effect cuts off the last effect but never the music. Effects and footsteps follow the sound-effects setting,
// read at every call; the music does not (the settings panel starts it only when music is on).
#pragma once

#include <vector>

#include "feedback/Sounds.h"
#include "frame/Singleton.h"
#include "platform/audio/AudioSource.h"

namespace gemshaft {

class SoundManager : public Singleton<SoundManager> {
 public:
  Ref<AudioSource> effectsSource;
  Ref<AudioSource> musicSource;
  Ref<AudioSource> footstepSource;
  Ref<gemshaft::Sounds> sounds;  // found on the same object

  static void Fields(auto& f) {
    FIELD(effectsSource);
    FIELD(musicSource);
    FIELD(footstepSource);
  }

  gemshaft::Sounds* Sounds() const { return sounds.get(); }

  void PlayEffect(const Sound& sound);
  // Nothing for an empty list.
  void PlayRandomSoundEffect(const std::vector<Sound>& list);
  void PlayFootstepSound(const Sound& sound);
  void PlayRandomFootstepSound(const std::vector<Sound>& list);
  void PlayMusic();

 protected:
  void Awake() override;

 private:
  void PlayOn(const Ref<AudioSource>& source, const Sound& sound);
  const Sound* Pick(const std::vector<Sound>& list);
};

}  // namespace gemshaft
