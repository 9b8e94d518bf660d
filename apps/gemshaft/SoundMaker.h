// Makes the sound catalogue's samples from their recipes on a thread of its own, so the window's first frame does
// not wait the tens of milliseconds the music takes. A clip's samples are there once made; until then the audio
// out skips the clip and tries again the next frame.
#pragma once

#include <atomic>
#include <thread>
#include <unordered_map>
#include <vector>

#include "host/Synth.h"

namespace gemshaft {

class Assets;
struct AudioClip;

class SoundMaker {
 public:
  SoundMaker() = default;
  ~SoundMaker();
  SoundMaker(const SoundMaker&) = delete;
  SoundMaker& operator=(const SoundMaker&) = delete;

  // Starts making every clip of the catalogue that names a known recipe and has no samples of its own, at the
  // clip's own length. The clips must outlive this maker; only their name, recipe and length are read, here.
  void Start(const Assets& assets);
  // The samples made for `clip` (at Synth::kSampleRate), or null while they are not made yet or never will be.
  const std::vector<float>* Samples(const AudioClip& clip) const;

 private:
  struct Job {
    const Synth::Recipe* recipe;
    float length;
    std::vector<float> samples;  // written by the thread before `made_` counts it
  };

  std::vector<Job> jobs_;
  std::unordered_map<const AudioClip*, size_t> index_;  // fixed before the thread starts
  std::atomic<size_t> made_{0};                         // jobs_[0 .. made_) are done
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace gemshaft
