// Command line of the window host.
#pragma once

#include <optional>
#include <string>

#include "host/SessionOptions.h"

namespace gemshaft {

struct HostOptions {
  host::SessionOptions session;  // without --save: the player's save; without --utc-offset: the machine's zone
  std::string recordPath;        // non-empty: keep the session as a play-script there
  std::string screenshotPath;    // non-empty: render, write this PNG at `at` seconds and exit
  double at = 0;
  int width = 390;  // window size in points
  int height = 844;
  bool audioLog = false;      // let the sound libraries print what they find at start
  bool startupTimes = false;  // say at the first frame on the screen how long the start took, step by step
  bool help = false;
};

// Parses argv; on a bad option returns nullopt and sets `error`.
std::optional<HostOptions> ParseHostOptions(int argc, char** argv, std::string& error);
std::string HostUsage();

}  // namespace gemshaft
