// Command line of the window host.
#pragma once

#include <optional>
#include <string>

namespace gemshaft {

struct HostOptions {
  std::string savePath;  // empty: the player's default save
  std::string dataDir = "data";
  std::string scriptPath;
  std::string screenshotPath;  // non-empty: render, write this PNG at `at` seconds and exit
  double at = 0;
  int width = 390;  // window size in points
  int height = 844;
  bool help = false;
};

// Parses argv; on a bad option returns nullopt and sets `error`.
std::optional<HostOptions> ParseHostOptions(int argc, char** argv, std::string& error);
const char* HostUsage();

}  // namespace gemshaft
