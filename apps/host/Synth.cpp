#include "host/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/core/Assets.h"

namespace gemshaft {
namespace {

using Wave = Synth::Wave;
using Tone = Synth::Tone;

float Hz(int midiNote) {
  return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f);
}

// A melody line for the music: MIDI notes (0 rests) on a grid of `step` seconds.
std::vector<Tone> Line(const std::vector<int>& notes, float step, float hold, Wave wave, float volume) {
  std::vector<Tone> tones;
  for (size_t i = 0; i < notes.size(); ++i) {
    if (notes[i] == 0) continue;
    float f = Hz(notes[i]);
    tones.push_back({static_cast<float>(i) * step, step * hold, f, f, wave, volume, 0.01f});
  }
  return tones;
}

std::vector<Tone> Join(std::vector<std::vector<Tone>> parts) {
  std::vector<Tone> all;
  for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

std::vector<Synth::Recipe> MakeTable() {
  // A cheerful workshop loop in C major, sixteen bars at 120 beats a minute (32 seconds): bass on the beats, a
  // plucked arpeggio on the eighths, and a soft lead every other bar.
  constexpr float kBeat = 0.5f;
  constexpr int kBars = 16;
  std::vector<int> bass, arp, lead;
  const int roots[4] = {48, 45, 41, 43};  // C Am F G
  const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  const int tune[16] = {72, 0, 76, 74, 72, 0, 69, 0, 69, 72, 74, 0, 71, 0, 67, 0};
  for (int bar = 0; bar < kBars; ++bar) {
    int chord = bar % 4;
    for (int beat = 0; beat < 4; ++beat) bass.push_back(beat % 2 == 0 ? roots[chord] : roots[chord] + 7);
    for (int e = 0; e < 8; ++e) arp.push_back(chords[chord][e % 3] + (e >= 6 ? 12 : 0));
    for (int e = 0; e < 8; ++e) lead.push_back(bar % 2 == 1 ? tune[(bar / 2 % 2) * 8 + e] : 0);
  }
  float loop = kBars * 4 * kBeat;

  return {
      // Money: a bright two-note chime as a bill is picked up; a dull drop as it is spent.
      {"coin-chime",
       0.25f,
       {{0, 0.08f, 988, 988, Wave::Square, 0.3f, 0.002f}, {0.07f, 0.18f, 1319, 1319, Wave::Square, 0.3f, 0.002f}}},
      {"coin-drop",
       0.2f,
       {{0, 0.12f, 1500, 700, Wave::Triangle, 0.4f, 0.002f}, {0.08f, 0.1f, 1100, 600, Wave::Triangle, 0.3f, 0.002f}}},
      // A purchase: a rising arpeggio with a sparkle on top.
      {"cash-register",
       0.3f,
       {{0, 0.08f, 523, 523, Wave::Triangle, 0.5f, 0.005f},
        {0.07f, 0.08f, 659, 659, Wave::Triangle, 0.5f, 0.005f},
        {0.14f, 0.16f, 784, 784, Wave::Triangle, 0.55f, 0.005f},
        {0.14f, 0.16f, 1568, 1568, Wave::Sine, 0.2f, 0.005f}}},
      // An item landing on a stack.
      {"pop",
       0.08f,
       {{0, 0.07f, 320, 180, Wave::Triangle, 0.6f, 0.002f}, {0, 0.04f, 2000, 2000, Wave::Noise, 0.15f, 0.001f}}},
      {"dig", 0.22f, {{0, 0.2f, 1200, 400, Wave::Noise, 0.5f, 0.002f}, {0, 0.12f, 110, 70, Wave::Sine, 0.6f, 0.002f}}},
      // Footsteps: a click and a thud on rock, a soft rising splash in water; two of each so steps vary.
      {"footstep-rock",
       0.18f,
       {{0, 0.08f, 3000, 3000, Wave::Noise, 0.25f, 0.001f}, {0, 0.06f, 140, 90, Wave::Sine, 0.35f, 0.001f}}},
      {"footstep-rock-low",
       0.18f,
       {{0, 0.08f, 2400, 2400, Wave::Noise, 0.25f, 0.001f}, {0, 0.06f, 120, 80, Wave::Sine, 0.35f, 0.001f}}},
      {"footstep-splash",
       0.25f,
       {{0, 0.2f, 900, 2200, Wave::Noise, 0.2f, 0.01f}, {0.02f, 0.12f, 500, 900, Wave::Sine, 0.15f, 0.005f}}},
      {"footstep-splash-low",
       0.25f,
       {{0, 0.2f, 700, 1900, Wave::Noise, 0.2f, 0.01f}, {0.02f, 0.12f, 450, 800, Wave::Sine, 0.15f, 0.005f}}},
      {"select", 0.1f, {{0, 0.08f, 880, 1175, Wave::Sine, 0.45f, 0.002f}}},
      {"fail",
       0.35f,
       {{0, 0.15f, 220, 200, Wave::Square, 0.3f, 0.005f}, {0.16f, 0.18f, 185, 150, Wave::Square, 0.3f, 0.005f}}},
      {"music-workshop-loop", loop,
       Join({Line(bass, kBeat, 0.9f, Wave::Triangle, 0.35f), Line(arp, kBeat / 2, 0.8f, Wave::Sine, 0.12f),
             Line(lead, kBeat / 2, 1.6f, Wave::Triangle, 0.16f)})},
  };
}

float Sample(Wave wave, float phase, uint32_t& noise) {
  switch (wave) {
    case Wave::Sine:
      return std::sin(2 * std::numbers::pi_v<float> * phase);
    case Wave::Square:
      return phase < 0.5f ? 0.8f : -0.8f;
    case Wave::Triangle:
      return 4 * std::abs(phase - 0.5f) - 1;
    case Wave::Saw:
      return 2 * phase - 1;
    case Wave::Noise:
      noise = noise * 1664525u + 1013904223u;
      return static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }
  return 0;
}

}  // namespace

const std::vector<Synth::Recipe>& Synth::Recipes() {
  static const std::vector<Recipe> table = MakeTable();
  return table;
}

const Synth::Recipe* Synth::Find(const std::string& name) {
  for (const Recipe& r : Recipes()) {
    if (r.name == name) return &r;
  }
  return nullptr;
}

std::vector<float> Synth::Make(const Recipe& recipe, float seconds, int sampleRate) {
  size_t count = static_cast<size_t>(seconds * static_cast<float>(sampleRate));
  std::vector<float> samples(count, 0.0f);
  if (count == 0) return samples;
  float dt = 1.0f / static_cast<float>(sampleRate);
  uint32_t noise = 12345;
  for (const Tone& tone : recipe.tones) {
    size_t first = static_cast<size_t>(tone.start * static_cast<float>(sampleRate));
    size_t n = static_cast<size_t>(tone.length * static_cast<float>(sampleRate));
    float phase = 0, held = 0;
    for (size_t i = 0; i < n; ++i) {
      // A tone running past the end wraps to the start: a loop joins without a click, and a short clip keeps its
      // tail instead of being cut.
      size_t at = (first + i) % count;
      float t = static_cast<float>(i) * dt;
      float u = t / tone.length;
      float envelope = t < tone.attack ? t / tone.attack : (1.0f - u) * (1.0f - u);
      float pitch = tone.from + (tone.to - tone.from) * u;
      phase += pitch * dt;
      phase -= std::floor(phase);
      float s = 0;
      if (tone.wave == Wave::Noise) {
        // Noise "pitch" is how often it picks a new value: lower sounds duller.
        if (phase < pitch * dt) held = Sample(Wave::Noise, phase, noise);
        s = held;
      } else {
        s = Sample(tone.wave, phase, noise);
      }
      samples[at] += s * tone.volume * envelope;
    }
  }
  for (float& s : samples) s = std::clamp(s, -1.0f, 1.0f);
  return samples;
}

std::vector<std::string> Synth::CheckCatalogue(const Assets& assets) {
  std::vector<std::string> problems;
  assets.ForEach<AudioClip>([&](const std::string& name, const AudioClip& clip) {
    if (clip.synth.empty() || Find(clip.synth) != nullptr) return;
    problems.push_back("sound clip " + name + ": synth: no sound recipe named \"" + clip.synth + "\"");
  });
  return problems;
}

void Synth::GiveLengths(Assets& assets) {
  assets.ForEach<AudioClip>([&](const std::string&, AudioClip& clip) {
    if (clip.length > 0 || clip.synth.empty() || !clip.samples.empty()) return;
    if (const Recipe* recipe = Find(clip.synth)) clip.length = recipe->length;
  });
}

}  // namespace gemshaft
