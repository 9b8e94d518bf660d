// Sound out of the speakers through OpenAL Soft: every frame it makes the device play exactly what the
// runtime's sound front lists as playing (starting new sounds, following volume and loop, stopping what ended),
// from each clip's own samples or the ones made from its recipe. With no device it stays silent (and makes no
// sounds) and the game runs on unchanged.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include <AL/al.h>
#include <AL/alc.h>

#include "gemshaft/SoundMaker.h"

namespace gemshaft {

class Assets;
class Audio;
struct AudioClip;

class AudioOut {
 public:
  AudioOut() = default;
  ~AudioOut();
  AudioOut(const AudioOut&) = delete;
  AudioOut& operator=(const AudioOut&) = delete;

  // Opens the default device. False, with the reason, when none opens: Update then does nothing. Unless
  // `libraryLog`, what the sound libraries print while they look for a device is kept off the terminal: on a
  // machine without sound it is a screenful of errors that say only what the one-line reason says.
  bool Open(std::string* error, bool libraryLog = false);
  bool open() const { return context_ != nullptr; }
  // Starts making the samples of the catalogue's recipe clips off the main thread (only with a device).
  void MakeSounds(const Assets& assets);

  void Update(const Audio& audio);
  // The name of the clip that started last (played or not), for the debug overlay.
  const std::string& lastSound() const { return lastSound_; }

 private:
  struct Voice {
    ALuint source = 0;
    const AudioClip* clip = nullptr;
    const void* owner = nullptr;  // the audio source it belongs to, only compared
    double startTime = 0;
    bool busy = false;
    bool seen = false;
  };
  static constexpr int kVoices = 24;

  ALuint Buffer(const AudioClip& clip);

  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  std::vector<Voice> voices_;
  std::unordered_map<const AudioClip*, ALuint> buffers_;  // clips with samples, uploaded once
  SoundMaker sounds_;
  std::vector<short> scratch_;
  std::string lastSound_;
  double lastStart_ = -1;
};

}  // namespace gemshaft
