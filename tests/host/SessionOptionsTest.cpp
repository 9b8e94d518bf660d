// The options both hosts share: each is read with its value, and a bad value is refused with the reason.
#include "host/SessionOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gemshaft::host {
namespace {

struct Read {
  OptionRead result;
  int next;  // the index after the words taken
  SessionOptions options;
  std::string error;
};

// Builds a command line as main would get it, with a program name at index 0, so reading starts at
// 1. The pointers in argv point into args, which is taken by value so that its characters are
// writable and live until the read is done.
Read ReadFirst(std::vector<std::string> args) {
  args.insert(args.begin(), "host");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  Read r;
  int i = 1;
  r.result = ReadSharedOption(static_cast<int>(argv.size()), argv.data(), i, r.options, r.error);
  // The reader leaves i on the last word it took: for --utc-offset -5.5 that is 2, so next is 3.
  r.next = i + 1;
  return r;
}

TEST(SessionOptions, EachSharedOptionTakesItsValue) {
  EXPECT_EQ(ReadFirst({"--save", "s.db"}).options.savePath, "s.db");
  EXPECT_EQ(ReadFirst({"--data", "d"}).options.dataDir, "d");
  EXPECT_EQ(ReadFirst({"--script", "p.txt"}).options.scriptPath, "p.txt");
  EXPECT_EQ(ReadFirst({"--seed", "42"}).options.seed, 42u);
  EXPECT_EQ(ReadFirst({"--now", "2026-12-23T08:00:00Z"}).options.now, "2026-12-23T08:00:00Z");
  // The value starts with a dash yet must not be read as another option.
  Read zone = ReadFirst({"--utc-offset", "-5.5", "--stats"});
  EXPECT_TRUE(zone.options.hasUtcOffset);
  EXPECT_DOUBLE_EQ(zone.options.utcOffsetHours, -5.5);
  EXPECT_EQ(zone.next, 3);  // the host reads --stats itself
  EXPECT_EQ(ReadFirst({"--stats"}).result, OptionRead::NotShared);
}

TEST(SessionOptions, RefusesBadValuesWithTheReason) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  // The first case ends right after its option, so no word is left to be the value; 15 lies just
  // past the limit of 14. The whole message is compared, including the refused word in quotes.
  const Case cases[] = {
      {{"--save"}, "--save needs a value"},
      {{"--seed", "-1"}, "--seed takes a whole number of 0 or more, got '-1'"},
      {{"--now", "tomorrow"}, "--now takes a UTC moment like 2026-12-23T08:00:00Z, got 'tomorrow'"},
      {{"--utc-offset", "15"}, "--utc-offset takes hours from -14 to 14, got '15'"},
  };
  for (const Case& c : cases) {
    Read r = ReadFirst(c.args);
    EXPECT_EQ(r.result, OptionRead::Bad) << c.args[0];
    EXPECT_EQ(r.error, c.error);
  }
}

}  // namespace
}  // namespace gemshaft::host
