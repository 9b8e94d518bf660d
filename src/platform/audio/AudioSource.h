// An audio channel on a scene object: a clip, a volume and a loop flag. Play/Stop go to the runtime's sound
// front; a source plays only while its object is active and it is enabled, and falls silent when it stops being so.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Assets.h"
#include "platform/core/Component.h"

namespace gemshaft {

class AudioSource : public Component {
 public:
  Asset<AudioClip> clip;
  float volume = 1;  // 0..1
  bool loop = false;
  bool playOnAwake = true;  // plays `clip` each time the source becomes active and enabled

  static void Fields(auto& f) {
    FIELD(clip);
    FIELD(volume, kUnit);
    FIELD(loop);
    FIELD(playOnAwake);
  }

  // Plays `clip` from the start, cutting off the source's own sound if it still plays. Nothing without a clip or
  // while the source is inactive.
  void Play();
  // Ends every sound of this source, one-shots included.
  void Stop();
  // True while any sound of this source plays (its own clip or a one-shot).
  bool isPlaying() const;
  // Plays `oneShot` once on top of whatever the source plays, at `volumeScale` times the source's volume.
  void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace gemshaft
