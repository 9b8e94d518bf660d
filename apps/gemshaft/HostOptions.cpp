/*
 * Turns the window program's command line into a HostOptions, or into an error text and no options
 * at all. ParseHostOptions walks the arguments once, offering each to the shared session options
 * first and then trying the window's own. Rules that join two options wait until the walk is over.
 * HostUsage wraps the shared usage text in the window's own, so a new option needs its line there
 * as well as its branch in the parser.
 */
#include "gemshaft/HostOptions.h"

#include <charconv>
#include <cstring>
#include <string_view>

#include "platform/text/NumberChars.h"

namespace gemshaft {
namespace {

// Both numbers must use up their whole side of the 'x', which is what the end-pointer checks are
// for: "390x844" gives 390 and 844, while "390x844px" and "x844" fail. w and h may already be
// overwritten when this returns false, so the caller must drop them.
bool ParseSize(std::string_view s, int& w, int& h) {
  size_t x = s.find('x');
  if (x == std::string_view::npos) return false;
  auto [e1, c1] = std::from_chars(s.data(), s.data() + x, w);
  auto [e2, c2] = std::from_chars(s.data() + x + 1, s.data() + s.size(), h);
  return c1 == std::errc() && c2 == std::errc() && e1 == s.data() + x && e2 == s.data() + s.size() && w >= 64 &&
         h >= 64 && w <= 8192 && h <= 8192;
}

}  // namespace

std::string HostUsage() {
  return std::string("usage: gemshaft [options]\n") + host::SharedUsage() +
         "                       (the save defaults to $XDG_DATA_HOME/gemshaft/save.sqlite3)\n"
         "  --screenshot FILE.png render, write the picture at --at seconds and exit\n"
         "  --at SECONDS          when to take the screenshot (default 0: the first frame)\n"
         "  --record FILE         keep what the player does as a play-script both hosts replay\n"
         "  --size WxH            window size in points (default 390x844)\n"
         "  --audio-log           show the sound libraries' own messages at start\n"
         "  --startup-times       say how long after the process started the first frame was on the screen,\n"
         "                        and what each step of the start took (in milliseconds)\n"
         "  --help                this text\n"
         "In the window: mouse or touch drive the joystick and the buttons, WASD or the arrow keys walk,\n"
         "F1 shows the debug overlay, Escape closes the open panel or quits.\n";
}

std::optional<HostOptions> ParseHostOptions(int argc, char** argv, std::string& error) {
  HostOptions o;
  bool atGiven = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    auto value = [&](std::string_view& out) {
      const char* given = host::OptionValue(argc, argv, i, error);
      if (given != nullptr) out = given;
      return given != nullptr;
    };
    // The continue goes on with the for loop, while the break leaves just the switch and lets the
    // window's own options have a try.
    switch (host::ReadSharedOption(argc, argv, i, o.session, error)) {
      case host::OptionRead::Read:
        continue;
      case host::OptionRead::Bad:
        return std::nullopt;
      case host::OptionRead::NotShared:
        break;
    }
    std::string_view v;
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on after --help, so a bad option further along still ends in an error.
      o.help = true;
    } else if (arg == "--audio-log") {
      o.audioLog = true;
    } else if (arg == "--startup-times") {
      o.startupTimes = true;
    } else if (arg == "--record") {
      if (!value(v)) return std::nullopt;
      o.recordPath = v;
    } else if (arg == "--screenshot") {
      if (!value(v)) return std::nullopt;
      o.screenshotPath = v;
    } else if (arg == "--at") {
      if (!value(v)) return std::nullopt;
      // Kept apart from o.at, whose default 0 looks the same as a given "--at 0".
      atGiven = true;
      if (!text::ParseNumber(v, o.at) || o.at < 0) {
        error = "--at needs a number of seconds, got \"" + std::string(v) + "\"";
        return std::nullopt;
      }
    } else if (arg == "--size") {
      if (!value(v)) return std::nullopt;
      if (!ParseSize(v, o.width, o.height)) {
        error = "--size needs WIDTHxHEIGHT between 64 and 8192, got \"" + std::string(v) + "\"";
        return std::nullopt;
      }
    } else {
      error = host::UnknownOption(arg);
      return std::nullopt;
    }
  }
  // The picture is written as PNG whatever its name says, so the name must say so too.
  std::string_view shot = o.screenshotPath;
  // The length test comes first because substr throws when size() - 4 wraps around on a shorter
  // name. The match is case-sensitive, so "a.PNG" is refused.
  if (!shot.empty() && (shot.size() < 4 || shot.substr(shot.size() - 4) != ".png")) {
    error = "--screenshot needs a file name ending in .png, got \"" + o.screenshotPath + "\"";
    return std::nullopt;
  }
  // Tested after the loop so that --at may stand before or after --screenshot.
  if (atGiven && shot.empty()) {
    error = "--at says when to take the screenshot; give --screenshot FILE.png too";
    return std::nullopt;
  }
  return o;
}

}  // namespace gemshaft
