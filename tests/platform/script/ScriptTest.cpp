// The play-script parser: every command form, targets, and one precise message per bad line.
#include <gtest/gtest.h>

#include "platform/script/Script.h"

namespace gemshaft::script {
namespace {

// Feeds script text to Parse and checks the commands and error messages that come back, then
// checks Compare, which weighs an actual value against an expected one given as text. A command
// keeps its arguments in general fields such as number, x, y, key, value and count, and its kind
// decides which of them matter. Parse appends a message to the caller's list for a bad line and
// goes on with the next, so one call can report several.
TEST(ScriptTest, ParsesEveryCommand) {
  std::vector<std::string> errors;
  auto commands = Parse(
      "# boot, then start\n"
      "wait 5.5\n"
      "stick 0.0 -1   # down\n"
      "release\n"
      "walk-to tag:MachineIn@Workshop/JewelleryMachine 0.5\n"
      "tap name:TapToStart\n"
      "set-save Money float 120\n"
      "set-save Name string two words\n"
      "expect-save Level >= 1\n"
      "expect Canvas/LevelBar/Text.Text.text == LVL 1\n",
      "s.txt", errors);
  ASSERT_TRUE(errors.empty()) << errors.front();
  // Ten lines give nine commands, because the first line is only a comment.
  ASSERT_EQ(commands.size(), 9u);
  EXPECT_EQ(commands[0].number, 5.5);
  EXPECT_EQ(commands[1].y, -1.0f);
  EXPECT_EQ(commands[3].target.kind, Target::Kind::Tag);
  // The text after "tag:" is split at the @ into the tag to look for and the object to look
  // within.
  EXPECT_EQ(commands[3].target.value, "MachineIn");
  EXPECT_EQ(commands[3].target.within, "Workshop/JewelleryMachine");
  EXPECT_EQ(commands[3].number, 0.5);
  EXPECT_EQ(commands[4].target.kind, Target::Kind::Name);
  // A string value runs to the end of the line, keeping the space between its words.
  EXPECT_EQ(commands[6].value, "two words");
  EXPECT_EQ(commands[7].op, Op::GreaterEqual);
  // The dotted name is split into object path, component and field: "Canvas/LevelBar/Text", "Text"
  // and "text".
  EXPECT_EQ(commands[8].target.value, "Canvas/LevelBar/Text");
  EXPECT_EQ(commands[8].key, "Text");
  EXPECT_EQ(commands[8].field, "text");
  EXPECT_EQ(commands[8].value, "LVL 1");
  EXPECT_EQ(commands[8].line, 10);
}

TEST(ScriptTest, ReportsEachBadLineWithItsNumber) {
  std::vector<std::string> errors;
  Parse("wait\nstick 2 0\njump\nset-save K int 1.5\nexpect A.b ~ 3\nexpect-save K == 1\n", "bad.txt", errors);
  // Five errors from six lines: the last line is well formed, and a bad line does not stop the
  // ones after it from being read.
  ASSERT_EQ(errors.size(), 5u);
  // rfind with position 0 checks only how the message begins, so the rest of its wording may
  // change without breaking the test.
  EXPECT_EQ(errors[0].rfind("bad.txt:1: wait takes", 0), 0u) << errors[0];
  EXPECT_EQ(errors[1].rfind("bad.txt:2: stick takes", 0), 0u) << errors[1];
  EXPECT_EQ(errors[2].rfind("bad.txt:3: unknown command 'jump'", 0), 0u) << errors[2];
  EXPECT_EQ(errors[3].rfind("bad.txt:4: set-save int takes a whole number", 0), 0u) << errors[3];
  EXPECT_EQ(errors[4].rfind("bad.txt:5: expect takes", 0), 0u) << errors[4];
}

TEST(ScriptTest, ReadsTheCommandsARecordedSessionIsWrittenIn) {
  std::vector<std::string> errors;
  auto commands = Parse(
      "seed 7\nclock 2026-12-23T08:00:00Z -5.5\nscreen 390 844\nframes 12 0.016666666666666666\n"
      "finger down 195 422.00003 1\nfinger up 10 20\nkey down Left\nback\npause on\npause off\n",
      "r.txt", errors);
  ASSERT_TRUE(errors.empty()) << errors.front();
  ASSERT_EQ(commands.size(), 10u);
  EXPECT_EQ(commands[0].value, "7");
  EXPECT_EQ(commands[1].value, "2026-12-23T08:00:00Z");
  EXPECT_EQ(commands[1].number, -5.5);
  EXPECT_EQ(commands[2].x, 390.0f);
  EXPECT_EQ(commands[2].y, 844.0f);
  EXPECT_EQ(commands[3].count, 12);
  EXPECT_EQ(commands[3].number, 1.0 / 60.0);  // read back to the same bits it was written from
  EXPECT_EQ(commands[4].key, "down");
  EXPECT_EQ(commands[4].y, 422.00003f);
  EXPECT_EQ(commands[4].count, 1);
  // The finger number was left out on this line, and it reads as 0.
  EXPECT_EQ(commands[5].count, 0);
  EXPECT_EQ(commands[6].value, "Left");
  EXPECT_EQ(commands[7].kind, Command::Kind::Back);
  EXPECT_EQ(commands[8].kind, Command::Kind::Pause);
  EXPECT_EQ(commands[8].key, "on");
  EXPECT_EQ(commands[9].key, "off");

  // Each line has one thing wrong, such as a negative seed, a missing height, zero frames, frames
  // of zero length or a word too many.
  const char* bad[] = {"seed -1",    "clock 2026-12-23T08:00:00Z 15",
                       "screen 390", "frames 0 0.1",
                       "frames 2 0", "finger press 1 2",
                       "key down Q", "back now",
                       "pause",      "pause now"};
  for (const char* line : bad) {
    // The list is reused, so it is emptied to count the errors of one line at a time.
    errors.clear();
    Parse(line, "r.txt", errors);
    EXPECT_EQ(errors.size(), 1u) << line;
  }
}

TEST(ScriptTest, ComparesNumbersAsNumbersAndTextAsText) {
  struct Case {
    const char* actual;
    Op op;
    const char* expected;
    bool result;
  } cases[] = {
      {"20", Op::Equal, "20.0", true}, {"3", Op::Less, "10", true},         {"abc", Op::Equal, "abc", true},
      {"abc", Op::Less, "abd", false}, {"Mine", Op::NotEqual, "Top", true}, {"1e3", Op::GreaterEqual, "1000", true},
  };
  // "3" is less than "10" as a number though not as text, and "1e3" equals "1000". Ordering does
  // not hold for words: "abc" less than "abd" is false, although it sorts first.
  for (const Case& c : cases) EXPECT_EQ(Compare(c.actual, c.op, c.expected), c.result) << c.actual << " " << c.expected;
}

}  // namespace
}  // namespace gemshaft::script
