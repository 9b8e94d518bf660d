/*
 * Checks how ParseHostOptions turns a command line into HostOptions: the defaults, the field each
 * option fills, and the refusals, which return nothing and leave a reason in the error string. The
 * tests reach it through Parse, which builds argc and argv from a list of strings.
 */
#include "gemshaft/HostOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gemshaft {
namespace {

std::optional<HostOptions> Parse(std::vector<std::string> args, std::string& error) {
  // The program name goes in before any pointer is taken, since inserting can move the strings
  // argv points into.
  args.insert(args.begin(), "gemshaft");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  return ParseHostOptions(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(HostOptions, DefaultsAreAPortraitPhoneWindowOnTheShippedData) {
  std::string error;
  auto o = Parse({}, error);
  ASSERT_TRUE(o);
  EXPECT_EQ(o->width, 390);
  EXPECT_EQ(o->height, 844);
  EXPECT_EQ(o->session.dataDir, "data");
  EXPECT_TRUE(o->session.savePath.empty());
  EXPECT_TRUE(o->screenshotPath.empty());
}

TEST(HostOptions, ReadsEveryOption) {
  std::string error;
  auto o = Parse({"--save", "s.db", "--data", "d", "--script", "p.txt", "--screenshot", "a.png", "--at", "2.5",
                  "--size", "1170x2532", "--startup-times"},
                 error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->session.savePath, "s.db");
  EXPECT_EQ(o->session.dataDir, "d");
  EXPECT_EQ(o->session.scriptPath, "p.txt");
  EXPECT_EQ(o->screenshotPath, "a.png");
  EXPECT_DOUBLE_EQ(o->at, 2.5);
  EXPECT_EQ(o->width, 1170);
  EXPECT_EQ(o->height, 2532);
  EXPECT_TRUE(o->startupTimes);
}

TEST(HostOptions, RefusesWhatItCannotUseWithTheReason) {
  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  };
  // "10x10" has the right form yet is refused like "390", so form alone is not enough; "png" fails
  // because the ending includes the dot.
  const Case cases[] = {
      {{"--size", "390"}, "WIDTHxHEIGHT"},
      {{"--size", "10x10"}, "WIDTHxHEIGHT"},
      {{"--size", "390x844x2"}, "WIDTHxHEIGHT"},
      {{"--at", "-1"}, "seconds"},
      {{"--at", "soon"}, "seconds"},
      {{"--at", "2"}, "give --screenshot FILE.png too"},
      {{"--screenshot", "shot.jpg", "--at", "2"}, "ending in .png"},
      {{"--screenshot", "png"}, "ending in .png"},
      {{"--save"}, "needs a value"},
      {{"--fullscreen"}, "unknown option"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Parse(c.args, error)) << c.args[0];
    // Only a fragment is matched, so the wording around it can change freely.
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace gemshaft
