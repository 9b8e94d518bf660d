/*
 * Reads the shared command-line options into a SessionOptions, one option per call.
 * ReadSharedOption matches the word against a fixed list, takes its value through OptionValue,
 * which advances the caller's index, then checks and stores it. A word outside the list leaves
 * index, options and error untouched.
 */
#include "host/SessionOptions.h"

#include <string_view>

#include "platform/clock/DeviceClock.h"
#include "platform/text/NumberChars.h"

namespace gemshaft::host {

const char* OptionValue(int argc, char** argv, int& i, std::string& error) {
  if (i + 1 >= argc) {
    error = std::string(argv[i]) + " needs a value";
    return nullptr;
  }
  // The next word is taken whatever it looks like: "--save --data" gives the path "--data".
  return argv[++i];
}

std::string UnknownOption(std::string_view arg) {
  return "unknown option '" + std::string(arg) + "' (see --help)";
}

const char* SharedUsage() {
  return "  --save PATH          the save file\n"
         "  --data DIR           the level data folder (default: data)\n"
         "  --script FILE        play the commands of FILE\n"
         "  --seed N             seed of the game's random source (default 1)\n"
         "  --now ISO-8601-UTC   the device clock at start, e.g. 2026-12-23T08:00:00Z (default: now)\n"
         "  --utc-offset HOURS   the device's time zone, -14 to 14\n";
}

OptionRead ReadSharedOption(int argc, char** argv, int& i, SessionOptions& options, std::string& error) {
  std::string_view arg = argv[i];
  // A name added here needs its own branch below, as the final else treats whatever is left as
  // --utc-offset.
  const bool known = arg == "--save" || arg == "--data" || arg == "--script" || arg == "--seed" || arg == "--now" ||
                     arg == "--utc-offset";
  if (!known) return OptionRead::NotShared;
  const char* given = OptionValue(argc, argv, i, error);
  if (given == nullptr) return OptionRead::Bad;
  std::string_view value = given;
  auto bad = [&](const char* wants) {
    error = std::string(arg) + " takes " + wants + ", got '" + std::string(value) + "'";
    return OptionRead::Bad;
  };
  if (arg == "--save") {
    options.savePath = value;
  } else if (arg == "--data") {
    options.dataDir = value;
  } else if (arg == "--script") {
    options.scriptPath = value;
  } else if (arg == "--seed") {
    if (!text::ParseNumber(value, options.seed)) return bad("a whole number of 0 or more");
  } else if (arg == "--now") {
    // Parsed only as a check: the text is what is kept, and Session::Start parses it again.
    int64_t ticks = 0;
    if (!clock::ParseIso8601Utc(std::string(value).c_str(), ticks)) {
      return bad("a UTC moment like 2026-12-23T08:00:00Z");
    }
    options.now = value;
  } else {
    if (!text::ParseNumber(value, options.utcOffsetHours) || options.utcOffsetHours < -14 ||
        options.utcOffsetHours > 14) {
      return bad("hours from -14 to 14");
    }
    // Set only after the range check; it lets Session::Start tell an explicit 0 from no offset
    // given.
    options.hasUtcOffset = true;
  }
  return OptionRead::Read;
}

}  // namespace gemshaft::host
