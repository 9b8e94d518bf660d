// Command line of the headless simulator.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/SessionOptions.h"

namespace gemshaft::sim {

struct SimOptions {
  host::SessionOptions session;  // without --save: a fresh save in memory; without --utc-offset: UTC
  double seconds = 0;            // 0: until the script ends (or 60 s without a script, or 4 h of autoplay)
  bool events = false;
  bool dumpSave = false;
  bool dumpState = false;
  bool stats = false;
  bool realTime = false;             // paced to 60 frames a real second (for kill tests, and to watch it)
  bool autoplay = false;             // the simulated player plays instead of a script
  std::vector<std::string> reports;  // --report FILE.html / FILE.json
  std::vector<std::string> compare;  // --compare A.json B.json
  bool help = false;
};

// Parses argv; on a bad option returns nullopt and sets `error`.
std::optional<SimOptions> ParseOptions(int argc, char** argv, std::string& error);
std::string Usage();

}  // namespace gemshaft::sim
