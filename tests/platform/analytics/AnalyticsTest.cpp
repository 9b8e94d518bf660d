/*
 * Runs a table of events through a JsonLinesAnalytics writing to an in-memory stream with a fixed
 * clock, then checks the exact bytes and parses them back as JSON.
 */
#include "platform/analytics/Analytics.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>

namespace gemshaft {
namespace {

TEST(JsonLinesAnalytics, WritesOneFlushedJsonObjectPerEvent) {
  struct Case {
    double t;
    std::string event;
    std::optional<int> value;
    std::string line;
  };
  const Case cases[] = {
      {12.3456, "level-started", 1, R"({"t":12.35,"event":"level-started","value":1})"},
      {0.0, "gameplay-started", std::nullopt, R"({"t":0.00,"event":"gameplay-started"})"},
      {3.004, "level-failed", -7, R"({"t":3.00,"event":"level-failed","value":-7})"},
      {86400.5, "level-completed", 0, R"({"t":86400.50,"event":"level-completed","value":0})"},
      {1.0, "odd \"name\"\\\n\x01", std::nullopt, R"({"t":1.00,"event":"odd \"name\"\\\u000a\u0001"})"},
      {1.0, "émeraude", std::nullopt, R"({"t":1.00,"event":"émeraude"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    char* buffer = nullptr;
    size_t size = 0;
    std::FILE* out = open_memstream(&buffer, &size);
    ASSERT_NE(out, nullptr);
    JsonLinesAnalytics analytics(out, [&] { return c.t; });
    analytics.Report(c.event, c.value);
    // A memory stream shows its contents only once flushed: the line must be there before anyone else flushes.
    const std::string written(buffer, size);
    // The stream may still use the buffer until closed, so free comes second.
    std::fclose(out);
    std::free(buffer);

    EXPECT_EQ(written, c.line + "\n");
    // Parsing undoes the escapes, proving the odd name survives the round trip.
    const auto json = nlohmann::json::parse(written);
    EXPECT_EQ(json["event"], c.event);
    // A value of 0 still gets its key; only nullopt leaves it out.
    EXPECT_EQ(json.contains("value"), c.value.has_value());
  }
}

}  // namespace
}  // namespace gemshaft
