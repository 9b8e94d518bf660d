#include "gemshaft/StartupTimes.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <unistd.h>
#endif

namespace gemshaft {
namespace {

// Milliseconds since this process started, to the system's clock tick; 0 where the system does not say.
double MsSinceProcessStart() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  // The 22nd field of the process's status is its start in clock ticks since boot; the name in the 2nd may hold
  // spaces and parentheses, so the fields are counted from the last ')'.
  std::ifstream in("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t close = stat.rfind(')');
  if (close == std::string::npos) return 0;
  unsigned long long startTicks = 0;
  // After the name: state (3rd field), then 18 numbers before the start.
  if (std::sscanf(stat.c_str() + close + 1,
                  " %*c %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %llu",
                  &startTicks) != 1) {
    return 0;
  }
  long ticksPerSecond = sysconf(_SC_CLK_TCK);
  timespec now{};
  if (ticksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return 0;
  double nowMs = static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
  double ms = nowMs - static_cast<double>(startTicks) * 1e3 / static_cast<double>(ticksPerSecond);
  return ms > 0 ? ms : 0;
#else
  return 0;
#endif
}

double Ms(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace

StartupTimes::StartupTimes() : beforeMain_(MsSinceProcessStart()), made_(Clock::now()), last_(made_) {}

void StartupTimes::Mark(const char* step) {
  Clock::time_point now = Clock::now();
  steps_.push_back({step, Ms(now - last_), false});
  last_ = now;
}

void StartupTimes::Alongside(const char* step, double ms) {
  steps_.push_back({step, ms, true});
}

double StartupTimes::SinceProcessStart() const {
  return beforeMain_ + Ms(last_ - made_);
}

std::string StartupTimes::Line() const {
  char part[160];
  std::snprintf(part, sizeof part,
                "first frame on the screen %.0f ms after the process started (the host's code from %.0f)",
                SinceProcessStart(), beforeMain_);
  std::string line = part;
  for (size_t i = 0; i < steps_.size(); ++i) {
    const Step& step = steps_[i];
    std::snprintf(part, sizeof part, "%s%s %.0f%s", i == 0 ? ": " : ", ", step.name, step.ms,
                  step.alongside ? " alongside" : "");
    line += part;
  }
  return line;
}

}  // namespace gemshaft
