/*
 * Keeps the list of sounds in step with game time. Play and PlayOneShot append an entry stamped
 * with the current time and then report the request, and Stop removes entries and reports too,
 * while Silence and Update change the list without a report. Entries hold plain pointers to clips,
 * so a clip must outlive its entries.
 */
#include "platform/audio/Audio.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"

namespace gemshaft {

Audio::Audio(const Time& time, Assets& assets) : time_(time), assets_(assets) {}

AudioClip& Audio::AddClip(AudioClip clip) {
  // Copied out first, because the clip itself is moved from in the next statement.
  std::string name = clip.name;
  return assets_.Add(std::move(name), std::make_shared<AudioClip>(std::move(clip)));
}

AudioClip* Audio::FindClip(std::string_view name) const {
  return assets_.Get<AudioClip>(name);
}

bool Audio::IsPlaying(const AudioSource& source) const {
  return std::any_of(playing_.begin(), playing_.end(),
                     [&](const PlayingSound& s) { return s.source == &source && s.PlayingAt(time_.time); });
}

void Audio::Play(AudioSource& source, const AudioClip& clip) {
  // The source's one-shots stay, so a source has at most one entry that is not a one-shot.
  std::erase_if(playing_, [&](const PlayingSound& s) { return s.source == &source && !s.oneShot; });
  playing_.push_back({.source = Ref<AudioSource>(source),
                      .clip = &clip,
                      .volume = std::clamp(source.volume, 0.0f, 1.0f),
                      .loop = source.loop,
                      .oneShot = false,
                      .startTime = time_.time});
  Report(AudioRequest::Kind::Play, source, &clip, source.volume, source.loop);
}

void Audio::PlayOneShot(AudioSource& source, const AudioClip& clip, float volume) {
  playing_.push_back({.source = Ref<AudioSource>(source),
                      .clip = &clip,
                      .volume = std::clamp(source.volume * volume, 0.0f, 1.0f),
                      .oneShotVolume = volume,
                      .loop = false,
                      .oneShot = true,
                      .startTime = time_.time});
  // The request carries the one-shot's scale alone: with a source volume of 0.5 and a scale of 0.5
  // the entry holds 0.25 but the backend hears 0.5.
  Report(AudioRequest::Kind::PlayOneShot, source, &clip, volume, false);
}

void Audio::Stop(AudioSource& source) {
  Silence(source);
  Report(AudioRequest::Kind::Stop, source, nullptr, 0, false);
}

void Audio::Silence(const AudioSource& source) {
  std::erase_if(playing_, [&](const PlayingSound& s) { return s.source == &source; });
}

void Audio::Update() {
  // Entries with an empty source reference must go before the loop below, which reads through it.
  std::erase_if(playing_, [&](const PlayingSound& s) { return !s.source || !s.PlayingAt(time_.time); });
  for (PlayingSound& s : playing_) {
    s.volume = std::clamp(s.source->volume * s.oneShotVolume, 0.0f, 1.0f);
    // A 2 s loop started at 10 whose flag is cleared at 15 becomes non-looping here, and the next
    // Update removes it, as 15 is past 12.
    if (!s.oneShot) s.loop = s.source->loop;
  }
}

void Audio::Report(AudioRequest::Kind kind, AudioSource& source, const AudioClip* clip, float volume, bool loop) {
  if (backend_ == nullptr) return;
  backend_->Requested({kind, Ref<AudioSource>(source), clip, volume, loop, time_.frameCount, time_.time});
}

}  // namespace gemshaft
