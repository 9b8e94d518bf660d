// Command line of the headless simulator.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace gemshaft::sim {

struct SimOptions {
  double seconds = 0;  // 0: until the script ends (or 60 s without a script)
  uint64_t seed = 1;
  std::string savePath;  // empty: an in-memory save
  std::string now;       // ISO-8601 UTC; empty: the machine's clock at start
  double utcOffsetHours = 0;
  std::string scriptPath;
  std::string dataDir = "data";
  bool events = false;
  bool dumpSave = false;
  bool dumpState = false;
  bool stats = false;
  bool help = false;
};

// Parses argv; on a bad option returns nullopt and sets `error`.
std::optional<SimOptions> ParseOptions(int argc, char** argv, std::string& error);
const char* Usage();

}  // namespace gemshaft::sim
