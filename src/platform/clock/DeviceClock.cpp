/*
 * Converts between civil dates and ticks, and reads the time from the system or from a set value.
 * Calendar work counts whole days from 1970-01-01, and kUnixEpochDays shifts that count to the
 * tick origin in year 1. SystemClock gets its local day from the C library, while ManualClock adds
 * its offset to the ticks and uses the calendar code here.
 */
#include "platform/clock/DeviceClock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <initializer_list>

namespace gemshaft {

namespace clock {

namespace {

constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr int64_t kUnixEpochDays = 719'162;

bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days since 1970-01-01 of a civil date (the era-based method: exact over the whole proleptic calendar).
int64_t DaysFromCivil(int64_t year, int month, int day) {
  // January and February count towards the year before, which puts a leap day at the very end of
  // the counted year.
  year -= month <= 2;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yearOfEra = year - era * 400;
  // Months run from March = 0, so March 1 gives 0, April 1 gives 155 / 5 = 31 and January 1 gives
  // 306.
  const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146'097 + dayOfEra - 719'468;
}

// The civil year of a day counted from 1970-01-01.
int64_t YearFromDays(int64_t days) {
  days += 719'468;
  const int64_t era = (days >= 0 ? days : days - 146'096) / 146'097;
  const int64_t dayOfEra = days - era * 146'097;
  // Takes out the leap days so that 365 divides evenly. The last day of an era gives (146096 - 100
  // + 4 - 1) / 365 = 399; without the last term it would be 400, a year too far.
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t monthIndex = (5 * dayOfYear + 2) / 153;  // 0 = March
  // Month indexes 10 and 11 are January and February, which belong to the next civil year.
  return yearOfEra + era * 400 + (monthIndex >= 10);
}

int64_t FloorDiv(int64_t a, int64_t b) {
  // C++ division rounds towards zero; one tick before the origin must land on day -1, not day 0.
  return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

}  // namespace

int64_t TicksFromCivil(int year, int month, int day, int hour, int minute, int second) {
  const int64_t days = DaysFromCivil(year, month, day) + kUnixEpochDays;
  return (days * 86'400 + hour * 3'600 + minute * 60 + second) * kTicksPerSecond;
}

int DayOfYearFromTicks(int64_t ticks) {
  const int64_t days = FloorDiv(ticks, kTicksPerDay) - kUnixEpochDays;
  const int64_t year = YearFromDays(days);
  return static_cast<int>(days - DaysFromCivil(year, 1, 1)) + 1;
}

int64_t ToBinary(int64_t utcTicks) {
  return utcTicks | kUtcKindFlag;
}

int64_t FromBinary(int64_t binary) {
  // Clears bits 62 and 63, so only ticks from 0 to 2^62 - 1 come back unchanged from ToBinary.
  return binary & (kUtcKindFlag - 1);
}

bool ParseIso8601Utc(const char* text, int64_t& ticks) {
  int year, month, day, hour, minute, second;
  int length = 0;
  // %n counts characters consumed, so every field must have its exact width and nothing may trail.
  if (std::sscanf(text, "%4d-%2d-%2dT%2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second, &length) != 6 ||
      length != 19) {
    return false;
  }
  // sscanf also takes signs and leading spaces as part of a number: a month of "+1" still adds up
  // to 19 characters and is turned away only here.
  for (int i : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18}) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  const char* rest = text + length;
  if (*rest == 'Z') ++rest;
  if (*rest != '\0') return false;
  // The month range is tested before DaysInMonth, which uses the month as an array index.
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 || minute > 59 ||
      second > 59) {
    return false;
  }
  ticks = TicksFromCivil(year, month, day, hour, minute, second);
  return true;
}

}  // namespace clock

int64_t SystemClock::UtcTicks() const {
  const auto sinceUnixEpoch = std::chrono::system_clock::now().time_since_epoch();
  using Ticks = std::chrono::duration<int64_t, std::ratio<1, clock::kTicksPerSecond>>;
  return std::chrono::duration_cast<Ticks>(sinceUnixEpoch).count() + clock::TicksFromCivil(1970, 1, 1);
}

int SystemClock::LocalDayOfYear() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_yday + 1;
}

int ManualClock::LocalDayOfYear() const {
  // The offset is rounded to whole seconds, so 5.75 hours becomes 20700 s.
  const int64_t offsetTicks = std::llround(offsetHours_ * 3'600) * clock::kTicksPerSecond;
  return clock::DayOfYearFromTicks(ticks_ + offsetTicks);
}

}  // namespace gemshaft
