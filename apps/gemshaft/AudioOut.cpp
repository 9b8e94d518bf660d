/*
 * Keeps a fixed set of OpenAL sources in step with the sounds the game lists as playing. The
 * opening thread fills in the device, context and voices, or the reason for failure, and then
 * publishes them by storing `state_` with release; Update and TakeProblem touch them only after an
 * acquiring read. From then on each Update pairs listed sounds with voices, starts the unpaired
 * ones and frees voices whose sound has left the list. Buffers are made when a clip is first
 * played and kept until destruction.
 */
#include "gemshaft/AudioOut.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <optional>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"

namespace gemshaft {

// The thread is joined first because it may still be writing these members. Sources go before
// buffers, as OpenAL refuses to delete a buffer that a source still uses, and both need the
// context, which in turn goes before its device.
AudioOut::~AudioOut() {
  if (opener_.joinable()) opener_.join();
  for (Voice& v : voices_) {
    alSourceStop(v.source);
    alDeleteSources(1, &v.source);
  }
  for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer);
  if (context_ != nullptr) {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
  }
  if (device_ != nullptr) alcCloseDevice(device_);
}

namespace {

// Points the error stream at nothing until it goes out of scope (the libraries write to the descriptor
// directly, not through anything of ours).
class QuietErrors {
 public:
  QuietErrors() {
    // Text buffered so far is flushed to the real stream before the descriptor changes. The
    // destructor flushes again before restoring it, so what was buffered meanwhile goes to
    // /dev/null.
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    int null = open("/dev/null", O_WRONLY);
    // Redirects only if the old descriptor was saved, since otherwise it could not be put back.
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietErrors() {
    std::fflush(stderr);
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietErrors(const QuietErrors&) = delete;
  QuietErrors& operator=(const QuietErrors&) = delete;

 private:
  int saved_;
};

}  // namespace

void AudioOut::Open(const Assets& assets, bool libraryLog) {
  // Only the first call has an effect: no state leads back to Closed, so a failed opening is not
  // tried again.
  if (state_.load() != State::Closed) return;
  state_ = State::Opening;
  // `assets` is captured by reference and used on the other thread, so it must outlive the
  // opening.
  auto open = [this, &assets, libraryLog] {
    if (!OpenDevice(libraryLog)) {
      state_.store(State::Failed, std::memory_order_release);
      return;
    }
    sounds_.Start(assets);  // its list of clips is made before Update may read it
    state_.store(State::Open, std::memory_order_release);
  };
#ifdef __EMSCRIPTEN__
  open();  // the browser build has no threads, and its audio context opens at once
#else
  opener_ = std::thread(open);
#endif
}

std::string AudioOut::TakeProblem() {
  State failed = State::Failed;
  // Moving from Failed to Said in one atomic step lets a single call return the reason. The
  // acquire makes the text written by the opening thread visible here.
  if (!state_.compare_exchange_strong(failed, State::Said, std::memory_order_acquire)) return {};
  return problem_;
}

bool AudioOut::OpenDevice(bool libraryLog) {
  {
    std::optional<QuietErrors> quiet;
    if (!libraryLog) quiet.emplace();
    device_ = alcOpenDevice(nullptr);
  }
  if (device_ == nullptr) {
    problem_ = "no audio device opens";
    return false;
  }
  context_ = alcCreateContext(device_, nullptr);
  if (context_ == nullptr || alcMakeContextCurrent(context_) == ALC_FALSE) {
    problem_ = "the audio device refuses a context";
    // Both pointers are cleared after release, so the destructor does not release them again.
    if (context_ != nullptr) alcDestroyContext(context_);
    context_ = nullptr;
    alcCloseDevice(device_);
    device_ = nullptr;
    return false;
  }
  voices_.resize(kVoices);
  for (Voice& v : voices_) alGenSources(1, &v.source);
  return true;
}

// Returns the clip's OpenAL buffer, uploading it on first use, or 0 when there are no samples yet.
// The key is the clip's address, so a clip has to stay where it is, and later changes to its
// samples are not heard.
ALuint AudioOut::Buffer(const AudioClip& clip) {
  auto it = buffers_.find(&clip);
  if (it != buffers_.end()) return it->second;
  bool own = !clip.samples.empty() && clip.sampleRate > 0;
  const std::vector<float>* samples = own ? &clip.samples : sounds_.Samples(clip);
  if (samples == nullptr) return 0;  // silent, or not made yet: asked again when next played
  scratch_.resize(samples->size());
  // Clamping keeps loud samples inside 16 bits: 1.5 becomes 32767 and -2 becomes -32767.
  std::transform(samples->begin(), samples->end(), scratch_.begin(),
                 [](float s) { return static_cast<short>(std::clamp(s, -1.0f, 1.0f) * 32767.0f); });
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  // OpenAL copies the data, so `scratch_` can be reused for the next clip.
  alBufferData(buffer, AL_FORMAT_MONO16, scratch_.data(), static_cast<ALsizei>(scratch_.size() * sizeof(short)),
               own ? clip.sampleRate : Synth::kSampleRate);
  buffers_[&clip] = buffer;
  return buffer;
}

void AudioOut::Update(const Audio& audio) {
  // The overlay names the newest sound whether or not a device plays it.
  for (const PlayingSound& sound : audio.playing()) {
    if (sound.startTime >= lastStart_ && sound.clip->name != lastSound_) lastSound_ = sound.clip->name;
    lastStart_ = std::max(lastStart_, sound.startTime);
  }
  if (!open()) return;
  for (Voice& v : voices_) v.seen = false;
  for (const PlayingSound& sound : audio.playing()) {
    const void* owner = sound.source.get();
    // The start time tells a restarted sound from its earlier run, and `!v.seen` gives two
    // otherwise identical sounds a voice each.
    auto match = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) {
      return v.busy && !v.seen && v.clip == sound.clip && v.owner == owner && v.startTime == sound.startTime;
    });
    if (match == voices_.end()) {
      ALuint buffer = Buffer(*sound.clip);
      match = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.busy; });
      // Skipped for this call only; while the sound stays listed, the next Update tries again.
      if (buffer == 0 || match == voices_.end()) continue;  // a clip without samples, or every voice taken
      *match = Voice{match->source, sound.clip, owner, sound.startTime, true, false};
      alSourcei(match->source, AL_BUFFER, static_cast<ALint>(buffer));
      alSourcePlay(match->source);
    }
    match->seen = true;
    alSourcef(match->source, AL_GAIN, sound.volume);
    alSourcei(match->source, AL_LOOPING, sound.loop ? AL_TRUE : AL_FALSE);
  }
  // A voice is freed only here, when its sound is no longer listed, even if the source has already
  // played to its end.
  for (Voice& v : voices_) {
    if (v.busy && !v.seen) {
      alSourceStop(v.source);
      alSourcei(v.source, AL_BUFFER, 0);
      v.busy = false;
    }
  }
}

}  // namespace gemshaft
