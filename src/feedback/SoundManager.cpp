/*
 * Turns a request for a sound into a clip and a volume set on an audio source, which is then
 * started. Effects and footsteps share PlayOn and its checks, the random variants first drawing an
 * entry through Pick. Music sets up its own source and loops.
 */
#include "feedback/SoundManager.h"

#include "frame/Key.h"
#include "platform/math/Random.h"
#include "platform/prefs/PrefStore.h"

namespace gemshaft {

void SoundManager::Awake() {
  if (!RegisterInstance()) return;  // a duplicate, on its way out
  runtime().DontDestroyOnLoad(gameObject());
  sounds = GetComponent<gemshaft::Sounds>();
}

void SoundManager::PlayOn(const Ref<AudioSource>& source, const Sound& sound) {
  if (!source || runtime().prefs().GetInt(Key::isSoundEffectsOpen) == 0) return;
  source->clip = sound.clip;
  source->volume = sound.volume;
  source->Play();
}

const Sound* SoundManager::Pick(const std::vector<Sound>& list) {
  if (list.empty()) return nullptr;
  // The index holds only while Range leaves out its upper bound: three sounds give Range(0, 3),
  // and a 3 would be past the end. The pointer refers into the caller's list, so it is used at
  // once and not kept.
  return &list[static_cast<size_t>(runtime().random().Range(0, static_cast<int>(list.size())))];
}

void SoundManager::PlayEffect(const Sound& sound) {
  PlayOn(effectsSource, sound);
}

void SoundManager::PlayRandomSoundEffect(const std::vector<Sound>& list) {
  if (const Sound* sound = Pick(list)) PlayEffect(*sound);
}

void SoundManager::PlayFootstepSound(const Sound& sound) {
  PlayOn(footstepSource, sound);
}

void SoundManager::PlayRandomFootstepSound(const std::vector<Sound>& list) {
  if (const Sound* sound = Pick(list)) PlayFootstepSound(*sound);
}

void SoundManager::PlayMusic() {
  // The catalogue is looked up in Awake, so a call before that, or on an object without one, plays
  // nothing.
  if (!musicSource || !sounds) return;
  musicSource->clip = sounds->backgroundMusic.clip;
  musicSource->volume = sounds->backgroundMusic.volume;
  musicSource->loop = true;
  musicSource->Play();
}

}  // namespace gemshaft
