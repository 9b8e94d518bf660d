// The command-line options both hosts take: where the save and the level data are, the play-script, and the
// start of the game's world (random seed, device clock), so a script replays the same game in either host.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gemshaft::host {

struct SessionOptions {
  std::string savePath;  // empty: the host's default save
  std::string dataDir = "data";
  std::string scriptPath;
  uint64_t seed = 1;
  std::string now;            // the device clock at start, ISO-8601 UTC; empty: the machine's clock
  double utcOffsetHours = 0;  // the device's time zone, when `hasUtcOffset`
  bool hasUtcOffset = false;  // else the host's default zone
};

enum class OptionRead { NotShared, Read, Bad };

// When argv[i] is one of the shared options, reads it and its value (leaving i on the last word it used). Bad
// sets `error` to the reason.
OptionRead ReadSharedOption(int argc, char** argv, int& i, SessionOptions& options, std::string& error);

// The value after the option at argv[i], moving i onto it; null, with "<option> needs a value" in `error`, when
// the command line ends there. Every option with a value, shared or a host's own, is read through it.
const char* OptionValue(int argc, char** argv, int& i, std::string& error);

// What a host says of a word on its command line that it does not know.
std::string UnknownOption(std::string_view arg);

// The --help lines of the shared options.
const char* SharedUsage();

}  // namespace gemshaft::host
