// Keeps a play session as a play-script: how the game started (seed, clock, the save as it was), then frame by
// frame the screen's size, every finger, key and back event as the game took it, its pauses (the window minimised
// and back), and how long the frame lasted.
// The simulator and the window replay it to the same game, so a fault seen once in play becomes a scenario.
#pragma once

#include <cstdio>
#include <string>

#include "platform/input/Input.h"

namespace gemshaft {

class PrefStore;

class Recorder {
 public:
  Recorder() = default;
  ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // Creates the file and writes how the game starts. False with the reason when the file cannot be made.
  bool Open(const std::string& path, uint64_t seed, const std::string& clockStart, double utcOffsetHours,
            const PrefStore& save, std::string* error);
  // An input event as it takes effect in the coming frame.
  void Take(const Input::Event& event);
  // The game going to the background or coming back, before the coming frame.
  void Pause(bool paused);
  // The frame just run: its length and the screen it ran on.
  void Frame(double seconds, int width, int height);

 private:
  void FlushRun();

  std::FILE* file_ = nullptr;
  std::string events_;  // this frame's event lines
  int width_ = 0, height_ = 0;
  int runCount_ = 0;  // frames of equal length with nothing else in them, not yet written
  double runSeconds_ = 0;
};

}  // namespace gemshaft
