// Sound out of the speakers through OpenAL Soft: every frame it makes the device play exactly what the
// runtime's sound front lists as playing (starting new sounds, following volume and loop, stopping what ended),
// from each clip's own samples or the ones made from its recipe. The device is opened on a thread of its own; until
// it is open, and with no device at all, it stays silent (and makes no sounds) and the game runs on unchanged.
#pragma once

#include <atomic>
#include <string>
#include <thread>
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

  // Starts opening the default device on a thread of its own, then making the samples of the catalogue's recipe
  // clips (only with a device): the sound libraries look through the machine's outputs or call a sound server,
  // milliseconds to tens of them that no frame waits for. Unless `libraryLog`, what they print meanwhile is kept
  // off the terminal: on a machine without sound it is a screenful of errors that say only what problem() says.
  // That hides the whole process's error stream for as long, so it is started after the first frame.
  void Open(const Assets& assets, bool libraryLog = false);
  // Whether the device is open and playing (false while it opens, and when none opened).
  bool open() const { return state_.load(std::memory_order_acquire) == State::Open; }
  // Once the opening has ended without a device: the reason, the first time it is asked; else empty.
  std::string TakeProblem();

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

  enum class State { Closed, Opening, Open, Failed, Said };
  ALuint Buffer(const AudioClip& clip);
  bool OpenDevice(bool libraryLog);

  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  std::vector<Voice> voices_;
  std::unordered_map<const AudioClip*, ALuint> buffers_;  // clips with samples, uploaded once
  SoundMaker sounds_;
  std::vector<short> scratch_;
  std::string lastSound_;
  double lastStart_ = -1;
  std::string problem_;  // written by the opening thread before it says Failed
  std::atomic<State> state_{State::Closed};
  std::thread opener_;
};

}  // namespace gemshaft
