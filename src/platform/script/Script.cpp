/*
 * Turns the text of a play-script into a list of Command values, and holds the comparison that its
 * expect lines are judged by. Parse takes the text line by line, picks a branch by the first word,
 * checks the arguments there and stores them in the Command fields that this verb uses; ParseFile
 * only reads the file and hands its text on. A malformed line adds an error and yields no command,
 * while the lines after it are still parsed, so a caller has to look at the error list before
 * running what it gets.
 */
#include "platform/script/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/text/NumberChars.h"

namespace gemshaft::script {
namespace {

// Steps over one leading '+', so "+5" reads as 5, and leaves the rest to text::ParseNumber. Empty
// text is refused first, before `*begin` looks at a character.
bool ParseNumber(const std::string& text, double& out) {
  if (text.empty()) return false;
  const char* begin = text.data();
  if (*begin == '+') ++begin;
  return text::ParseNumber(std::string_view(begin, static_cast<size_t>(text.data() + text.size() - begin)), out);
}

// Matches the whole word, so "<" cannot be taken for the start of "<=" whatever the order of the
// table. For an unknown operator `op` keeps its value.
bool ParseOp(const std::string& text, Op& op) {
  static const std::pair<const char*, Op> ops[] = {{"==", Op::Equal},  {"!=", Op::NotEqual},
                                                   {"<", Op::Less},    {"<=", Op::LessEqual},
                                                   {">", Op::Greater}, {">=", Op::GreaterEqual}};
  for (const auto& [t, o] : ops) {
    if (text == t) {
      op = o;
      return true;
    }
  }
  return false;
}

// Cuts at the first '@' and then reads the prefix: "tag:Coin@Workshop/Shelf" gives kind Tag, value
// "Coin" and within "Workshop/Shelf", while "Workshop/RingMaker" has no prefix and is a Path.
// Nothing after the '@', or an empty value before it, is refused; `target` may be partly filled by
// then.
bool ParseTarget(const std::string& text, Target& target) {
  if (text.empty()) return false;
  target.text = text;
  std::string body = text;
  if (size_t at = body.find('@'); at != std::string::npos) {
    target.within = body.substr(at + 1);
    body = body.substr(0, at);
    if (target.within.empty()) return false;
  }
  if (body.rfind("name:", 0) == 0) {
    target.kind = Target::Kind::Name;
    target.value = body.substr(5);
  } else if (body.rfind("tag:", 0) == 0) {
    target.kind = Target::Kind::Tag;
    target.value = body.substr(4);
  } else {
    target.kind = Target::Kind::Path;
    target.value = body;
  }
  return !target.value.empty();
}

// The rest of the line after `count` words, with the separating blanks kept (string values may hold blanks).
std::string RestAfter(const std::string& line, int count) {
  // Skips blanks and then a word, `count` times, and at last the blanks before the rest. With
  // count 3, "set-save title string Big  Gem" gives "Big  Gem" with both inner blanks; with count
  // 0 only the indent goes. When the line runs out, i stops at its size and the result is empty.
  size_t i = 0;
  for (int w = 0; w < count; ++w) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
  }
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  return line.substr(i);
}

// An entry's position is its key code: the runner turns a name back into its index and casts that
// to KeyCode, so the order must follow that enum. The count of 8 is written out again in KeyName
// and in the runner's search.
constexpr const char* kKeyNames[] = {"W", "A", "S", "D", "Up", "Left", "Down", "Right"};

// The end check refuses trailing characters, as in "12px", and a number too big for int fails
// through `ec`. Unlike ParseNumber above, this takes no leading '+'.
bool ParseWhole(const std::string& text, int& out, int least) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && out >= least;
}

}  // namespace

const char* KeyName(int keyCode) {
  return keyCode >= 0 && keyCode < 8 ? kKeyNames[keyCode] : "?";
}

const char* OpText(Op op) {
  switch (op) {
    case Op::Equal:
      return "==";
    case Op::NotEqual:
      return "!=";
    case Op::Less:
      return "<";
    case Op::LessEqual:
      return "<=";
    case Op::Greater:
      return ">";
    case Op::GreaterEqual:
      return ">=";
  }
  return "?";
}

// Goes by numbers only when both sides parse, so "1" equals "1.0", while "1" and "one" are
// compared as text. An ordering between texts, such as "absent" < "5", is false, so an expect line
// that asks for it fails.
bool Compare(const std::string& actual, Op op, const std::string& expected) {
  double a = 0, e = 0;
  if (ParseNumber(actual, a) && ParseNumber(expected, e)) {
    switch (op) {
      case Op::Equal:
        return a == e;
      case Op::NotEqual:
        return a != e;
      case Op::Less:
        return a < e;
      case Op::LessEqual:
        return a <= e;
      case Op::Greater:
        return a > e;
      case Op::GreaterEqual:
        return a >= e;
    }
  }
  if (op == Op::Equal) return actual == expected;
  if (op == Op::NotEqual) return actual != expected;
  return false;
}

std::vector<Command> Parse(const std::string& text, const std::string& name, std::vector<std::string>& errors) {
  std::vector<Command> commands;
  std::istringstream in(text);
  std::string raw;
  int lineNumber = 0;
  while (std::getline(in, raw)) {
    ++lineNumber;
    // A '#' starts a comment anywhere in the line, so a string value cannot contain one. The
    // trimming that follows also drops the '\r' of Windows line ends, which would otherwise end up
    // in values taken by RestAfter.
    std::string line = raw.substr(0, raw.find('#'));
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.pop_back();
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    // Blank and comment-only lines are skipped but already counted, which keeps the line numbers
    // in messages true to the file.
    if (w.empty()) continue;

    Command c;
    c.line = lineNumber;
    c.text = RestAfter(line, 0);
    // Only records the problem. Each branch must `continue` after it, or the half-filled command
    // would be added to the list.
    auto fail = [&](const std::string& problem) {
      errors.push_back(name + ":" + std::to_string(lineNumber) + ": " + problem + " in '" + c.text + "'");
    };
    double n = 0;
    const std::string& verb = w[0];
    if (verb == "wait") {
      c.kind = Command::Kind::Wait;
      if (w.size() != 2 || !ParseNumber(w[1], n) || n < 0) {
        fail("wait takes a number of seconds, 0 or more");
        continue;
      }
      c.number = n;
    } else if (verb == "stick") {
      c.kind = Command::Kind::Stick;
      double x = 0, y = 0;
      if (w.size() != 3 || !ParseNumber(w[1], x) || !ParseNumber(w[2], y) || x < -1 || x > 1 || y < -1 || y > 1) {
        fail("stick takes two numbers from -1 to 1");
        continue;
      }
      c.x = static_cast<float>(x);
      c.y = static_cast<float>(y);
    } else if (verb == "release") {
      c.kind = Command::Kind::Release;
      if (w.size() != 1) {
        fail("release takes nothing");
        continue;
      }
    } else if (verb == "walk-to") {
      c.kind = Command::Kind::WalkTo;
      // Stands when no radius is written; a third word overwrites it in the check below.
      c.number = 0.3;
      if (w.size() < 2 || w.size() > 3 || !ParseTarget(w[1], c.target) ||
          (w.size() == 3 && (!ParseNumber(w[2], c.number) || c.number <= 0))) {
        fail("walk-to takes a target and an optional radius above 0");
        continue;
      }
    } else if (verb == "tap") {
      c.kind = Command::Kind::Tap;
      if (w.size() != 2 || !ParseTarget(w[1], c.target)) {
        fail("tap takes one target");
        continue;
      }
    } else if (verb == "send") {
      c.kind = Command::Kind::Send;
      if (w.size() != 3 || !ParseTarget(w[1], c.target)) {
        fail("send takes a target and an operation");
        continue;
      }
      c.field = w[2];
    } else if (verb == "set-save") {
      c.kind = Command::Kind::SetSave;
      // A string may be empty ("set-save title string" is three words) or hold several words. An
      // int or float needs exactly four words, the last of them a number, which is left in `n`.
      if (w.size() < 3 || (w[2] != "int" && w[2] != "float" && w[2] != "string") ||
          (w[2] != "string" && (w.size() != 4 || !ParseNumber(w[3], n)))) {
        fail("set-save takes a key, int|float|string and a value");
        continue;
      }
      c.key = w[1];
      c.valueType = w[2];
      c.value = w[2] == "string" ? RestAfter(line, 3) : w[3];
      if (w[2] == "int" && n != static_cast<double>(static_cast<int>(n))) {
        fail("set-save int takes a whole number");
        continue;
      }
    } else if (verb == "expect-save" || verb == "expect") {
      bool save = verb == "expect-save";
      c.kind = save ? Command::Kind::ExpectSave : Command::Kind::Expect;
      if (w.size() < 4 || !ParseOp(w[2], c.op)) {
        fail(verb + " takes " + (save ? "a key" : "TARGET.Component.field") + ", an operator and a value");
        continue;
      }
      c.value = RestAfter(line, 3);
      if (save) {
        c.key = w[1];
      } else {
        const std::string& ref = w[1];
        // The reference is split from the right because the target may hold dots itself:
        // "Crate.01.Box.size" gives target "Crate.01", component "Box" and field "size". A last
        // dot at position 0 is ruled out first, since lastDot - 1 would wrap around and find the
        // same dot again.
        size_t lastDot = ref.rfind('.');
        size_t componentDot =
            lastDot == std::string::npos || lastDot == 0 ? std::string::npos : ref.rfind('.', lastDot - 1);
        if (componentDot == std::string::npos || !ParseTarget(ref.substr(0, componentDot), c.target)) {
          fail("expect needs TARGET.Component.field");
          continue;
        }
        c.key = ref.substr(componentDot + 1, lastDot - componentDot - 1);
        c.field = ref.substr(lastDot + 1);
        // Catches references such as "Crate..size" and "Crate.Box.", where the dots are there but
        // a name between or after them is not.
        if (c.key.empty() || c.field.empty()) {
          fail("expect needs TARGET.Component.field");
          continue;
        }
      }
    } else if (verb == "seed") {
      c.kind = Command::Kind::Seed;
      uint64_t seed = 0;
      if (w.size() != 2 ||
          std::from_chars(w[1].data(), w[1].data() + w[1].size(), seed).ptr != w[1].data() + w[1].size()) {
        fail("seed takes a whole number of 0 or more");
        continue;
      }
      c.value = w[1];
    } else if (verb == "clock") {
      c.kind = Command::Kind::Clock;
      if (w.size() < 2 || w.size() > 3 ||
          (w.size() == 3 && (!ParseNumber(w[2], c.number) || std::abs(c.number) > 14))) {
        fail("clock takes a UTC moment and an optional offset of -14 to 14 hours");
        continue;
      }
      // The moment is kept as text and its form is not checked here. Without a third word the
      // offset stays 0.
      c.value = w[1];
    } else if (verb == "screen") {
      c.kind = Command::Kind::Screen;
      int width = 0, height = 0;
      if (w.size() != 3 || !ParseWhole(w[1], width, 1) || !ParseWhole(w[2], height, 1)) {
        fail("screen takes a width and a height in pixels");
        continue;
      }
      c.x = static_cast<float>(width);
      c.y = static_cast<float>(height);
    } else if (verb == "frames") {
      c.kind = Command::Kind::Frames;
      if (w.size() != 3 || !ParseWhole(w[1], c.count, 1) || !ParseNumber(w[2], c.number) || c.number <= 0) {
        fail("frames takes a count of at least 1 and the seconds of each");
        continue;
      }
    } else if (verb == "finger") {
      c.kind = Command::Kind::Finger;
      double x = 0, y = 0;
      // The position has no range check, so points off the screen are accepted. The pointer number
      // stays 0 when it is left out.
      if (w.size() < 4 || w.size() > 5 || (w[1] != "down" && w[1] != "move" && w[1] != "up") || !ParseNumber(w[2], x) ||
          !ParseNumber(w[3], y) || (w.size() == 5 && !ParseWhole(w[4], c.count, 0))) {
        fail("finger takes down, move or up, a pixel position and an optional pointer number");
        continue;
      }
      c.key = w[1];
      c.x = static_cast<float>(x);
      c.y = static_cast<float>(y);
    } else if (verb == "key") {
      c.kind = Command::Kind::Key;
      // The word count is tested first, so w[1] and w[2] are read only when they exist.
      bool known = w.size() == 3 && std::find(std::begin(kKeyNames), std::end(kKeyNames), w[2]) != std::end(kKeyNames);
      if (!known || (w[1] != "down" && w[1] != "up")) {
        fail("key takes down or up and one of W A S D Up Left Down Right");
        continue;
      }
      c.key = w[1];
      c.value = w[2];
    } else if (verb == "back") {
      c.kind = Command::Kind::Back;
      if (w.size() != 1) {
        fail("back takes nothing");
        continue;
      }
    } else if (verb == "pause") {
      c.kind = Command::Kind::Pause;
      if (w.size() != 2 || (w[1] != "on" && w[1] != "off")) {
        fail("pause takes on or off");
        continue;
      }
      c.key = w[1];
    } else {
      fail("unknown command '" + verb + "'");
      continue;
    }
    commands.push_back(std::move(c));
  }
  return commands;
}

std::vector<Command> ParseFile(const std::string& path, std::vector<std::string>& errors) {
  std::ifstream in(path);
  // An unreadable file returns an empty list just as an empty file does; only the added error
  // tells them apart.
  if (!in) {
    errors.push_back("cannot read the script " + path);
    return {};
  }
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path, errors);
}

}  // namespace gemshaft::script
