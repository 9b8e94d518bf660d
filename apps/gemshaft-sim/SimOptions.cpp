/*
 * Turns the command line into a SimOptions in one pass over argv. Each argument is offered first
 * to the reader of the options shared with the window, and only what that does not know is
 * compared with the simulator's own flags. Any failure returns nullopt at once with `error` set
 * for main to print above the usage text. Rules between two options wait until the loop has ended,
 * so the order they are given in does not matter.
 */
#include "SimOptions.h"

#include <string_view>

#include "platform/text/NumberChars.h"

namespace gemshaft::sim {

std::string Usage() {
  return std::string(
             "usage: gemshaft-sim [options]\n"
             "  --seconds S          simulate S seconds of game time (default: the script's length, else 60)\n"
             "  --events             print analytics events as JSON lines as they happen\n"
             "  --dump-save          print the whole save as JSON at the end\n"
             "  --dump-state         print the objects and their fields as JSON at the end\n"
             "  --stats              print frames, speed, the game's tick times and allocations, what is alive at the\n"
             "                       end (objects, components, routines, tweens) and memory\n"
             "  --real-time          run at real time (60 frames a second) instead of as fast as possible\n"
             "  --autoplay           let the simulated player play from the start until everything is bought; exits 1\n"
             "                       when it is stuck or out of time (--seconds, default 4 h of game time)\n"
             "  --report FILE        with --autoplay: write what the run measured, as FILE.html or FILE.json\n"
             "  --compare A B        print what changed between two autoplay reports (JSON), milestone by milestone\n"
             "  --help               show this text\n"
             "and the options the window takes too (without --save the save is a fresh one in memory, and the time\n"
             "zone is UTC without --utc-offset):\n") +
         host::SharedUsage();
}

std::optional<SimOptions> ParseOptions(int argc, char** argv, std::string& error) {
  SimOptions o;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    const char* v = nullptr;
    // Puts the option's value in `out` and tells whether there was one. Callers return on false,
    // so `v` is never null where it is read below.
    auto value = [&](const char*& out) { return (out = host::OptionValue(argc, argv, i, error)) != nullptr; };
    // `continue` goes on to the next argument, while `break` leaves only the switch and falls
    // through to the simulator's own options.
    switch (host::ReadSharedOption(argc, argv, i, o.session, error)) {
      case host::OptionRead::Read:
        continue;
      case host::OptionRead::Bad:
        return std::nullopt;
      case host::OptionRead::NotShared:
        break;
    }
    if (arg == "--seconds") {
      if (!value(v)) return std::nullopt;
      // Zero is refused because SimOptions keeps 0 to mean that no length was given.
      if (!text::ParseNumber(std::string_view(v), o.seconds) || o.seconds <= 0) {
        error = "--seconds takes a number above 0, got '" + std::string(v) + "'";
        return std::nullopt;
      }
    } else if (arg == "--events") {
      o.events = true;
    } else if (arg == "--dump-save") {
      o.dumpSave = true;
    } else if (arg == "--dump-state") {
      o.dumpState = true;
    } else if (arg == "--stats") {
      o.stats = true;
    } else if (arg == "--real-time") {
      o.realTime = true;
    } else if (arg == "--autoplay") {
      o.autoplay = true;
    } else if (arg == "--report") {
      if (!value(v)) return std::nullopt;
      std::string path = v;
      // Checked here because the writer in main.cpp treats every path that does not end in .json
      // as HTML.
      if (!path.ends_with(".html") && !path.ends_with(".json")) {
        error = "--report writes FILE.html or FILE.json, got '" + path + "'";
        return std::nullopt;
      }
      o.reports.push_back(path);
    } else if (arg == "--compare") {
      // Both names must lie inside argv: with `--compare a b` alone, i is 1 and argc 4, so 3 < 4
      // passes; with one name argc is 3 and it fails.
      if (i + 2 >= argc) {
        error = "--compare needs two reports";
        return std::nullopt;
      }
      // The list holds either no names or exactly two, which Compare relies on when it indexes 0
      // and 1. A second --compare replaces the first pair.
      o.compare = {argv[i + 1], argv[i + 2]};
      i += 2;
    } else if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else {
      error = host::UnknownOption(arg);
      return std::nullopt;
    }
  }
  if (!o.reports.empty() && !o.autoplay) {
    error = "--report needs --autoplay";
    return std::nullopt;
  }
  if (o.autoplay && !o.session.scriptPath.empty()) {
    error = "--autoplay plays by itself; it takes no --script";
    return std::nullopt;
  }
  return o;
}

}  // namespace gemshaft::sim
