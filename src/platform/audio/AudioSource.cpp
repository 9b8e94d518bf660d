/*
 * Passes a source's calls on to the runtime's Audio, which holds the playing state; starting a
 * sound needs an active, enabled source, stopping one does not.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/Audio.h"
#include "platform/core/Runtime.h"

namespace gemshaft {

void AudioSource::Play() {
  if (!clip || !isActiveAndEnabled()) return;
  runtime().audio().Play(*this, *clip.get());
}

void AudioSource::Stop() {
  runtime().audio().Stop(*this);
}

bool AudioSource::isPlaying() const {
  return runtime().audio().IsPlaying(*this);
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
  if (oneShot == nullptr || !isActiveAndEnabled()) return;
  runtime().audio().PlayOneShot(*this, *oneShot, volumeScale);
}

void AudioSource::OnEnable() {
  // Play checks for a clip itself, so a source without one stays silent.
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  runtime().audio().Silence(*this);
}

}  // namespace gemshaft
