/*
 * Writes a running game out as script lines. Open puts down the starting state, Take and Pause
 * collect the coming frame's events as text, and Frame closes the frame. Equal frames without
 * events are only counted and become a single line once something differs. The counted run
 * therefore has to be written before anything that comes after it.
 */
#include "gemshaft/Recorder.h"

#include "platform/prefs/PrefStore.h"
#include "platform/script/Script.h"
#include "platform/text/NumberChars.h"

namespace gemshaft {
namespace {

// The shortest text that reads back as exactly the same number, so a replay computes with the same bits.
template <class T>
std::string Exact(T value) {
  char text[32];
  return std::string(text, text::FormatShortest(text, text + sizeof text, value));
}

}  // namespace

// The last run of frames exists only as a count until here, so it is written before the file
// closes. Events taken since the last Frame belong to no finished frame and are left out.
Recorder::~Recorder() {
  if (file_ == nullptr) return;
  FlushRun();
  std::fclose(file_);
}

bool Recorder::Open(const std::string& path, uint64_t seed, const std::string& clockStart, double utcOffsetHours,
                    const PrefStore& save, std::string* error) {
  file_ = std::fopen(path.c_str(), "w");
  if (file_ == nullptr) {
    *error = "cannot write the recording " + path;
    return false;
  }
  std::fprintf(file_,
               "# A play session recorded by the window. Replay it with gemshaft-sim --script FILE, or in the\n"
               "# window with gemshaft --script FILE at the size it was recorded at.\n");
  std::fprintf(file_, "seed %llu\nclock %s %s\n", static_cast<unsigned long long>(seed), clockStart.c_str(),
               Exact(utcOffsetHours).c_str());
  // The save as the game found it at start.
  for (const auto& [key, value] : save.Values()) {
    if (const auto* i = std::get_if<int32_t>(&value)) {
      std::fprintf(file_, "set-save %s int %d\n", key.c_str(), *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
      std::fprintf(file_, "set-save %s float %s\n", key.c_str(), Exact(*f).c_str());
    } else if (const auto& text = std::get<std::string>(value); text.find_first_of("#\n") == std::string::npos) {
      std::fprintf(file_, "set-save %s string %s\n", key.c_str(), text.c_str());
    } else {
      std::fprintf(file_, "# the save's %s holds what a script line cannot; it is left out\n", key.c_str());
    }
  }
  return true;
}

// Only appends to events_; the lines reach the file in the next Frame, after the run of frames
// that came before them.
void Recorder::Take(const Input::Event& e) {
  using Kind = Input::EventKind;
  switch (e.kind) {
    case Kind::Down:
    case Kind::Move:
    case Kind::Up: {
      const char* phase = e.kind == Kind::Down ? "down" : e.kind == Kind::Move ? "move" : "up";
      events_ += std::string("finger ") + phase + " " + Exact(e.position.x) + " " + Exact(e.position.y) + " " +
                 std::to_string(e.id) + "\n";
      break;
    }
    case Kind::KeyDown:
    case Kind::KeyUp:
      events_ += std::string("key ") + (e.kind == Kind::KeyDown ? "down " : "up ") +
                 script::KeyName(static_cast<int>(e.key)) + "\n";
      break;
    case Kind::Back:
      events_ += "back\n";
      break;
  }
}

void Recorder::Pause(bool paused) {
  events_ += paused ? "pause on\n" : "pause off\n";
}

// After three quiet frames of 0.016 s, a frame with a tap writes "frames 3 0.016", then the finger
// line, and starts a new run of one. The length is compared exactly, since one line replays all
// its frames with the same number.
void Recorder::Frame(double seconds, int width, int height) {
  if (file_ == nullptr) return;
  // The stored size starts at 0 by 0, so the first real frame writes its screen line.
  bool resized = width != width_ || height != height_;
  if (!resized && events_.empty() && runCount_ > 0 && seconds == runSeconds_) {
    ++runCount_;
    return;
  }
  FlushRun();
  if (resized) std::fprintf(file_, "screen %d %d\n", width, height);
  std::fputs(events_.c_str(), file_);
  events_.clear();
  width_ = width;
  height_ = height;
  runCount_ = 1;
  runSeconds_ = seconds;
}

// Does nothing while no frame is counted, as on the first call from Frame.
void Recorder::FlushRun() {
  if (runCount_ == 0) return;
  std::fprintf(file_, "frames %d %s\n", runCount_, Exact(runSeconds_).c_str());
  runCount_ = 0;
}

}  // namespace gemshaft
