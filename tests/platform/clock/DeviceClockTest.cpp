/*
 * Checks the conversions between civil dates, tick counts and their binary form, the parsing of
 * ISO 8601 UTC text, and two clocks that report UTC ticks and the local day of the year. The known
 * dates pin TicksFromCivil to fixed numbers; later tests build inputs and expected values with it,
 * so a mistake there shows up in them too. The manual clock moves only as told, while the system
 * clock is compared with the C library's time under a temporarily changed time zone.
 */
#include "platform/clock/DeviceClock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace gemshaft {
namespace {

// Ticks count from midnight on 1 January of year 1, at 10,000,000 a second; dayOfYear starts at 1.
struct KnownDate {
  int year, month, day, hour, minute, second;
  int64_t ticks;
  int dayOfYear;
};

TEST(DeviceClock, KnownDatesGiveTheirTicksAndDayOfYear) {
  const KnownDate dates[] = {
      {1, 1, 1, 0, 0, 0, 0, 1},
      {1970, 1, 1, 0, 0, 0, 621'355'968'000'000'000, 1},
      {2024, 3, 1, 12, 0, 0, 638'448'912'000'000'000, 61},
      {2024, 2, 29, 23, 59, 59, 638'448'479'990'000'000, 60},
      {2024, 12, 31, 0, 0, 0, 638'712'000'000'000'000, 366},
      {2023, 12, 31, 23, 59, 59, 638'396'639'990'000'000, 365},
      {2100, 3, 1, 0, 0, 0, 662'431'392'000'000'000, 60},  // not a leap year
      {2000, 3, 1, 0, 0, 0, 630'874'656'000'000'000, 61},  // a leap year
  };
  for (const KnownDate& d : dates) {
    SCOPED_TRACE(testing::Message() << d.year << "-" << d.month << "-" << d.day);
    EXPECT_EQ(clock::TicksFromCivil(d.year, d.month, d.day, d.hour, d.minute, d.second), d.ticks);
    // Worked from the ticks alone: 1 March is 31 + 29 + 1 = 61 in a leap year and 60 otherwise.
    EXPECT_EQ(clock::DayOfYearFromTicks(d.ticks), d.dayOfYear);
  }
}

TEST(DeviceClock, BinaryFormCarriesTheUtcFlagAndGivesTheTicksBack) {
  const int64_t ticks = clock::TicksFromCivil(2024, 3, 1, 12);
  EXPECT_EQ(clock::ToBinary(ticks), 5'250'134'930'427'387'904);  // bit 62 set over the ticks
  // The ticks stay below bit 62, so dropping the top two bits restores them exactly.
  EXPECT_EQ(clock::FromBinary(clock::ToBinary(ticks)), ticks);
  // A local-kind value (bit 63) reads back as the same ticks too.
  EXPECT_EQ(clock::FromBinary(static_cast<int64_t>(uint64_t{1} << 63 | uint64_t(ticks))), ticks);
}

TEST(DeviceClock, ParsesOnlyWellFormedUtcTimes) {
  int64_t ticks = 0;
  ASSERT_TRUE(clock::ParseIso8601Utc("2024-03-01T12:00:00Z", ticks));
  EXPECT_EQ(ticks, 638'448'912'000'000'000);
  // The closing Z may be left out.
  ASSERT_TRUE(clock::ParseIso8601Utc("2024-02-29T23:59:59", ticks));
  EXPECT_EQ(ticks, clock::TicksFromCivil(2024, 2, 29, 23, 59, 59));

  // Wrong shapes and impossible dates are both refused. The space and the plus sign stand where a
  // digit belongs, which strtol or sscanf would accept.
  for (const char* text :
       {"", "2024-03-01", "2024-3-01T12:00:00Z", "2024-03-01 12:00:00Z", "2024-03-01T12:00:00ZZ",
        "2024-03-01T12:00:00+01:00", "2023-02-29T00:00:00Z", "2024-13-01T00:00:00Z", "2024-04-31T00:00:00Z",
        "2024-03-01T24:00:00Z", "2024-03-01T12:60:00Z", "0000-01-01T00:00:00Z", "2024-03-01T12:00: 0Z",
        "+024-03-01T12:00:00Z", "2024-03-01t12:00:00z"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(clock::ParseIso8601Utc(text, ticks));
  }
}

TEST(DeviceClock, ManualClockAppliesTheUtcOffsetToTheLocalDay) {
  struct Case {
    int64_t utc;
    double offsetHours;
    int localDay;
  };
  const Case cases[] = {
      {clock::TicksFromCivil(2024, 12, 31, 23, 30), 0, 366},
      {clock::TicksFromCivil(2024, 12, 31, 23, 30), 1, 1},   // already New Year's Day locally
      {clock::TicksFromCivil(2024, 1, 1, 0, 30), -1, 365},   // still the last day of 2023
      {clock::TicksFromCivil(2024, 3, 1, 18, 20), 5.5, 61},  // 23:50 locally
      {clock::TicksFromCivil(2024, 3, 1, 18, 40), 5.5, 62},  // 00:10 the next day
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.utc << " " << c.offsetHours);
    EXPECT_EQ(ManualClock(c.utc, c.offsetHours).LocalDayOfYear(), c.localDay);
  }

  ManualClock clock(clock::TicksFromCivil(2024, 3, 1, 23, 59, 30));
  clock.Advance(45.0);
  // 23:59:30 plus 45 s crosses midnight into day 62; the offset of -2 hours then gives 22:00:15 on
  // day 61.
  EXPECT_EQ(clock.UtcTicks(), clock::TicksFromCivil(2024, 3, 2, 0, 0, 15));
  EXPECT_EQ(clock.LocalDayOfYear(), 62);
  clock.SetUtcOffset(-2);
  EXPECT_EQ(clock.LocalDayOfYear(), 61);
}

TEST(DeviceClock, SystemClockTellsTheCurrentUtcTimeAndLocalDay) {
  const SystemClock system;
  // std::time drops the fraction of a second and is read first, so the clock cannot be behind it;
  // the five seconds below allow for a slow run.
  const int64_t before = clock::TicksFromCivil(1970, 1, 1) + int64_t{std::time(nullptr)} * clock::kTicksPerSecond;
  const int64_t ticks = system.UtcTicks();
  EXPECT_GE(ticks, before);
  EXPECT_LT(ticks, before + 5 * clock::kTicksPerSecond);

  // In a zone with a known offset the local day follows from the ticks.
  const char* zone = std::getenv("TZ");
  // Copied into a string because setenv may invalidate the pointer getenv returned.
  const std::optional<std::string> savedZone = zone ? std::optional<std::string>(zone) : std::nullopt;
  // POSIX reverses the sign in TZ, so a minus means east of UTC.
  setenv("TZ", "UTC-14", 1);  // fourteen hours ahead of UTC
  tzset();
  const int day = system.LocalDayOfYear();
  const int expected = clock::DayOfYearFromTicks(system.UtcTicks() + 14 * 3600 * clock::kTicksPerSecond);
  if (savedZone) {
    setenv("TZ", savedZone->c_str(), 1);
  } else {
    // An unset TZ means the system's default zone, which an empty value does not, so the variable
    // is removed again.
    unsetenv("TZ");
  }
  tzset();
  EXPECT_EQ(day, expected);
}

}  // namespace
}  // namespace gemshaft
