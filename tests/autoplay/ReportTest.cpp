// Autoplay reports: a report read back is the one written, a malformed one is refused with the reason, and the
// comparison of two runs names each milestone's change and the level values that differ.
#include "autoplay/Report.h"

#include <gtest/gtest.h>

namespace gemshaft::autoplay {
namespace {

// Builds one small synthetic run that each test below starts from; the arguments set only when
// FactoryArea was bought and what it cost. One test sends the run through JSON and back, one
// compares two runs that differ in those arguments plus an extra purchase, and one renders the run
// as a page. Milestones are looked up by position, so the order of the Add calls matters.
PlayLog SmallRun(double factoryAt, float factoryCost) {
  PlayLog log;
  log.outcome = "finished";
  log.playedSeconds = 4000;
  log.Add({8, "first dig", "", 100, 0, {}});
  log.Add({factoryAt, "purchase", "FactoryArea", 20, 1, {}});
  log.Add({300, "upgrade", "UpgradeRow1", 20, 2, {}});
  log.Add({420, "upgrade", "UpgradeRow1", 20, 2, {}});
  log.samples = {{0, 100, 0}, {10, 140, 1}};
  log.Earn("truck", 30, 40);
  log.Earn("truck", 75, 20);
  log.Earn("customers", 75, 80);
  log.activitySeconds = {{"walking", 12.5}, {"digging", 30}};
  log.levelValues = {{"FactoryArea.cost", factoryCost}, {"JewelleryMachine.processTime", 1}};
  return log;
}

TEST(ReportTest, AReportReadsBackAsWrittenAndAMalformedOneIsRefused) {
  PlayLog log = SmallRun(28, 200);
  EXPECT_EQ(log.milestones[3].key, "upgrade UpgradeRow1 #2");  // repeats are numbered, so two runs match up
  // Income is summed by minute: the 40 earned at 30 s falls in the first, the 20 at 75 s in the
  // second.
  EXPECT_EQ(log.earnedPerMinute.at("truck"), (std::vector<float>{40, 20}));
  std::string error;
  // Going through dump and parse makes the round trip pass through real text, not just a Json
  // object in memory.
  std::optional<PlayLog> back = PlayLog::FromJson(Json::parse(log.ToJson().dump()), error);
  ASSERT_TRUE(back.has_value()) << error;
  EXPECT_EQ(back->ToJson(), log.ToJson());

  Json broken = log.ToJson();
  // The result is still valid JSON, so the refusal has to come from FromJson checking the
  // milestone's fields.
  broken["milestones"][0].erase("time");
  EXPECT_FALSE(PlayLog::FromJson(broken, error).has_value());
  EXPECT_NE(error.find("not an autoplay report"), std::string::npos);
}

TEST(ReportTest, TheComparisonNamesEachMilestonesChangeAndTheValuesThatDiffer) {
  PlayLog before = SmallRun(28, 200), after = SmallRun(95, 400);
  // Only the second run has this milestone, so it has no earlier time to be compared with.
  after.Add({3000, "purchase", "EastFloorArea", 0, 9, {}});
  std::string text = CompareReports(before, after, "before", "after");
  EXPECT_NE(text.find("purchase FactoryArea"), std::string::npos);
  // 28 s against 95 s is 67 s later, shown as +1:07; the column spacing is part of the match.
  EXPECT_NE(text.find("0:28  ->       1:35   +1:07"), std::string::npos) << text;
  EXPECT_NE(text.find("purchase EastFloorArea"), std::string::npos);
  EXPECT_NE(text.find("new"), std::string::npos);
  EXPECT_NE(text.find("FactoryArea.cost: 200.0000 -> 400.0000"), std::string::npos) << text;
  EXPECT_EQ(text.find("JewelleryMachine.processTime"), std::string::npos);  // unchanged values stay out
}

TEST(ReportTest, ThePageStandsAloneAndEscapesWhatItQuotes) {
  PlayLog log = SmallRun(28, 200);
  log.outcome = "stuck: waiting for <money>";
  std::string html = ReportHtml(log);
  EXPECT_NE(html.find("<svg"), std::string::npos);
  EXPECT_NE(html.find("waiting for &lt;money&gt;"), std::string::npos);
  // Even a namespace attribute on the svg element would fail here, since its value is a web
  // address; SVG inline in HTML needs none.
  for (const char* outside : {"http://", "https://", "<script", "src="})
    EXPECT_EQ(html.find(outside), std::string::npos) << outside;
}

}  // namespace
}  // namespace gemshaft::autoplay
