// The runtime's sound front: sources report Play/Stop here, and it keeps the list of what is playing (for a host
// to mix and for tests to read) and ends non-looping sounds once their clip's length of game time has passed.
// It also keeps the clip catalogue, by name, in the runtime's assets.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Assets.h"
#include "platform/core/Ref.h"
#include "platform/time/Time.h"

namespace gemshaft {

class AudioSource;

struct PlayingSound {
  Ref<AudioSource> source;
  const AudioClip* clip = nullptr;
  float volume = 1;         // the source's volume times the one-shot's, 0..1, refreshed every frame
  float oneShotVolume = 1;  // the one-shot's own scale (1 for the source's clip)
  bool loop = false;
  bool oneShot = false;
  double startTime = 0;  // game time

  bool PlayingAt(double time) const { return loop || time < startTime + clip->length; }
};

// What the game asked for, in order.
struct AudioRequest {
  enum class Kind : uint8_t { Play, PlayOneShot, Stop };
  Kind kind;
  Ref<AudioSource> source;
  const AudioClip* clip;  // null for Stop
  float volume;
  bool loop;
  uint64_t frame;
  double time;
};

// A host's (or a test's) ear on the requests; the host mixes `Audio::playing()`.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void Requested(const AudioRequest& request) = 0;
};

class Audio {
 public:
  Audio(const Time& time, Assets& assets);

  // The catalogue: clips by name, shared through the runtime's assets.
  AudioClip& AddClip(AudioClip clip);
  AudioClip* FindClip(std::string_view name) const;

  void SetBackend(std::unique_ptr<AudioBackend> backend) { backend_ = std::move(backend); }
  AudioBackend* backend() const { return backend_.get(); }

  const std::vector<PlayingSound>& playing() const { return playing_; }
  bool IsPlaying(const AudioSource& source) const;

  // Called by AudioSource. Play replaces the source's own sound; one-shots add to it; Stop ends all of them.
  void Play(AudioSource& source, const AudioClip& clip);
  void PlayOneShot(AudioSource& source, const AudioClip& clip, float volume);
  void Stop(AudioSource& source);
  // A source that goes inactive falls silent without it being a request of the game's.
  void Silence(const AudioSource& source);

  // Once a frame, before the host mixes: ends the sounds that ran their length and refreshes volume and loop.
  void Update();

 private:
  void Report(AudioRequest::Kind kind, AudioSource& source, const AudioClip* clip, float volume, bool loop);

  const Time& time_;
  Assets& assets_;
  std::unique_ptr<AudioBackend> backend_;
  std::vector<PlayingSound> playing_;
};

}  // namespace gemshaft
