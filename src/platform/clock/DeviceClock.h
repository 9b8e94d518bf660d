// The device clock: universal time in 100-nanosecond ticks since 0001-01-01 and the local day of the year.
// Injectable so tests and the simulator can set the date, move it forward or set it backwards.
#pragma once

#include <cstdint>

namespace gemshaft {

class DeviceClock {
 public:
  virtual ~DeviceClock() = default;
  virtual int64_t UtcTicks() const = 0;    // 100 ns units since 0001-01-01 00:00 UTC
  virtual int LocalDayOfYear() const = 0;  // 1..366 in the device's time zone
};

// The real clock of the machine.
class SystemClock final : public DeviceClock {
 public:
  int64_t UtcTicks() const override;
  int LocalDayOfYear() const override;
};

// A clock that reads what it is told: a UTC moment plus a fixed offset of the local time zone.
class ManualClock final : public DeviceClock {
 public:
  explicit ManualClock(int64_t utcTicks = 0, double utcOffsetHours = 0)
      : ticks_(utcTicks), offsetHours_(utcOffsetHours) {}
  int64_t UtcTicks() const override { return ticks_; }
  int LocalDayOfYear() const override;
  void Set(int64_t utcTicks) { ticks_ = utcTicks; }
  void Advance(double seconds) { ticks_ += static_cast<int64_t>(seconds * 1e7); }
  void SetUtcOffset(double hours) { offsetHours_ = hours; }

 private:
  int64_t ticks_;
  double offsetHours_;
};

namespace clock {
inline constexpr int64_t kTicksPerSecond = 10'000'000;
inline constexpr int64_t kUtcKindFlag = int64_t{1} << 62;  // the binary date form's "this is UTC" bit
int64_t TicksFromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
int DayOfYearFromTicks(int64_t ticks);  // 1..366
int64_t ToBinary(int64_t utcTicks);     // ticks | kUtcKindFlag
int64_t FromBinary(int64_t binary);     // the ticks, kind bits cleared
// Parses "YYYY-MM-DDTHH:MM:SS[Z]" as UTC; false on anything else.
bool ParseIso8601Utc(const char* text, int64_t& ticks);
}  // namespace clock

}  // namespace gemshaft
