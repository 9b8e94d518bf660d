#include "gemshaft/SoundMaker.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/core/Assets.h"

namespace gemshaft {

SoundMaker::~SoundMaker() {
  stop_ = true;  // a window closed at once does not wait for the rest of the music
  if (thread_.joinable()) thread_.join();
}

void SoundMaker::Start(const Assets& assets) {
  std::vector<const AudioClip*> clips;
  assets.ForEach<AudioClip>([&](const std::string&, const AudioClip& clip) {
    if (!clip.synth.empty() && clip.samples.empty() && Synth::Find(clip.synth) != nullptr) clips.push_back(&clip);
  });
  // The short effects first: they are ready within a millisecond, while the music takes its time.
  std::stable_sort(clips.begin(), clips.end(),
                   [](const AudioClip* a, const AudioClip* b) { return a->length < b->length; });
  for (const AudioClip* clip : clips) {
    index_[clip] = jobs_.size();
    jobs_.push_back({Synth::Find(clip->synth), clip->length, {}});
  }
  auto make = [this] {
    for (size_t i = 0; i < jobs_.size() && !stop_; ++i) {
      Job& job = jobs_[i];
      job.samples = Synth::Make(*job.recipe, job.length);
      made_.store(i + 1, std::memory_order_release);
    }
  };
#ifdef __EMSCRIPTEN__
  make();  // the browser build has no threads: the page makes its sounds before its first frame
#else
  thread_ = std::thread(make);
#endif
}

const std::vector<float>* SoundMaker::Samples(const AudioClip& clip) const {
  auto it = index_.find(&clip);
  if (it == index_.end() || it->second >= made_.load(std::memory_order_acquire)) return nullptr;
  return &jobs_[it->second].samples;
}

}  // namespace gemshaft
