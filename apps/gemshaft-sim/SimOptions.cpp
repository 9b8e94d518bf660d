#include "SimOptions.h"

#include <charconv>
#include <cstring>

namespace gemshaft::sim {
namespace {

template <class T>
bool ParseNumber(const char* text, T& out) {
  const char* end = text + std::strlen(text);
  auto [p, ec] = std::from_chars(text, end, out);
  return ec == std::errc() && p == end;
}

}  // namespace

const char* Usage() {
  return "usage: gemshaft-sim [options]\n"
         "  --seconds S          simulate S seconds of game time (default: the script's length, else 60)\n"
         "  --seed N             seed of the game's random source (default 1)\n"
         "  --save PATH          use the save file at PATH (default: a fresh save in memory)\n"
         "  --now ISO-8601-UTC   the device clock at start, e.g. 2026-12-23T08:00:00Z (default: now)\n"
         "  --utc-offset HOURS   the device's time zone (default 0)\n"
         "  --script FILE        play the commands of FILE\n"
         "  --data DIR           level data folder (default: data)\n"
         "  --events             print analytics events as JSON lines as they happen\n"
         "  --dump-save          print the whole save as JSON at the end\n"
         "  --dump-state         print the objects and their fields as JSON at the end\n"
         "  --stats              print frames, simulated and real seconds, speed, allocations and memory\n"
         "  --help               show this text\n";
}

std::optional<SimOptions> ParseOptions(int argc, char** argv, std::string& error) {
  SimOptions o;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&](const char*& out) {
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    const char* v = nullptr;
    if (arg == "--seconds") {
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, o.seconds) || o.seconds <= 0) {
        error = "--seconds takes a number above 0, got '" + std::string(v) + "'";
        return std::nullopt;
      }
    } else if (arg == "--seed") {
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, o.seed)) {
        error = "--seed takes a whole number of 0 or more, got '" + std::string(v) + "'";
        return std::nullopt;
      }
    } else if (arg == "--save") {
      if (!value(v)) return std::nullopt;
      o.savePath = v;
    } else if (arg == "--now") {
      if (!value(v)) return std::nullopt;
      o.now = v;
    } else if (arg == "--utc-offset") {
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, o.utcOffsetHours) || o.utcOffsetHours < -14 || o.utcOffsetHours > 14) {
        error = "--utc-offset takes hours from -14 to 14, got '" + std::string(v) + "'";
        return std::nullopt;
      }
    } else if (arg == "--script") {
      if (!value(v)) return std::nullopt;
      o.scriptPath = v;
    } else if (arg == "--data") {
      if (!value(v)) return std::nullopt;
      o.dataDir = v;
    } else if (arg == "--events") {
      o.events = true;
    } else if (arg == "--dump-save") {
      o.dumpSave = true;
    } else if (arg == "--dump-state") {
      o.dumpState = true;
    } else if (arg == "--stats") {
      o.stats = true;
    } else if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else {
      error = "unknown option '" + arg + "' (see --help)";
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace gemshaft::sim
