// gemshaft-sim: the game without a window, at a fixed 60 frames per second of game time and as fast as the
// machine allows. Scripts drive it (tests/scenarios), and it prints what a test needs to see: analytics events,
// the save, the state of every object, and how fast it ran.
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>

#include "SimOptions.h"
#include "alloc_counter/AllocationCounter.h"
#include "game/Boot.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/sqlite/SqlitePrefStore.h"
#include "platform/script/ScriptRunner.h"

namespace gemshaft::sim {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kDefaultSeconds = 60.0;
constexpr double kStatsWarmUpSeconds = 10.0;

int Stop(const std::string& reason) {
  std::fprintf(stderr, "gemshaft-sim: %s\n", reason.c_str());
  return 1;
}

Json SaveAsJson(const PrefStore& prefs) {
  Json out = Json::object();
  for (const auto& [key, value] : prefs.Values()) {
    if (const auto* i = std::get_if<int32_t>(&value)) {
      out[key] = {{"int", *i}};
    } else if (const auto* f = std::get_if<float>(&value)) {
      out[key] = {{"float", JsonFloat(*f)}};
    } else {
      out[key] = {{"string", std::get<std::string>(value)}};
    }
  }
  return out;
}

int Run(const SimOptions& options) {
  Runtime runtime;
  runtime.random().Seed(options.seed);
  runtime.screen().width = 1080;
  runtime.screen().height = 2340;

  int64_t start = SystemClock().UtcTicks();
  if (!options.now.empty() && !clock::ParseIso8601Utc(options.now.c_str(), start)) {
    return Stop("--now takes a UTC moment like 2026-12-23T08:00:00Z, got '" + options.now + "'");
  }
  auto deviceClock = std::make_unique<ManualClock>(start, options.utcOffsetHours);
  ManualClock& clock = *deviceClock;
  runtime.SetClock(std::move(deviceClock));

  if (!options.savePath.empty()) {
    std::string notice;
    std::unique_ptr<SqlitePrefStore> store = SqlitePrefStore::Open(options.savePath, &notice);
    if (!notice.empty()) std::fprintf(stderr, "gemshaft-sim: %s\n", notice.c_str());
    if (store == nullptr) return Stop("cannot use the save " + options.savePath);
    runtime.SetPrefs(std::move(store));
  }
  if (options.events) {
    runtime.SetAnalytics(std::make_unique<JsonLinesAnalytics>(stdout, [&runtime] { return runtime.time().time; }));
  }

  std::unique_ptr<script::ScriptRunner> runner;
  if (!options.scriptPath.empty()) {
    std::vector<std::string> errors;
    auto commands = script::ParseFile(options.scriptPath, errors);
    if (!errors.empty()) return Stop(errors.front());
    runner = std::make_unique<script::ScriptRunner>(runtime, std::move(commands), options.scriptPath);
  }

  std::vector<std::string> problems = game::Boot(runtime, options.dataDir);
  if (!problems.empty()) {
    Stop("bad level data: " + problems.front());
    for (size_t i = 1; i < problems.size(); ++i) std::fprintf(stderr, "  %s\n", problems[i].c_str());
    return 1;
  }

  // With a script and no --seconds, run until the script has played out.
  double seconds = options.seconds > 0 ? options.seconds : runner != nullptr ? 0 : kDefaultSeconds;
  auto realStart = std::chrono::steady_clock::now();
  uint64_t frames = 0;
  size_t allocationsAtWarmUp = 0;
  uint64_t framesAtWarmUp = 0;
  for (;;) {
    double elapsed = static_cast<double>(frames) * kFrameSeconds;
    if (seconds > 0 && elapsed + 1e-9 >= seconds) break;
    if (seconds == 0 && runner->finished()) break;
    if (runner != nullptr && !runner->finished() && !runner->BeforeFrame()) return Stop(runner->error());
    runtime.Tick(kFrameSeconds);
    clock.Advance(kFrameSeconds);
    ++frames;
    if (!runtime.scenes().loadErrors().empty()) return Stop("bad level data: " + runtime.scenes().loadErrors().front());
    if (frames == static_cast<uint64_t>(std::lround(kStatsWarmUpSeconds / kFrameSeconds))) {
      allocationsAtWarmUp = alloc::AllocationCount();
      framesAtWarmUp = frames;
    }
  }
  double realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart).count();
  size_t allocationsAfter = alloc::AllocationCount();
  if (!runtime.prefs().Commit()) std::fprintf(stderr, "gemshaft-sim: the save could not be written\n");

  if (options.dumpSave) std::printf("%s\n", SaveAsJson(runtime.prefs()).dump().c_str());
  if (options.dumpState) {
    const LevelLoader& loader = runtime.scenes().loader();
    Json state = {{"scene", loader.Dump(runtime.activeScene(), true)},
                  {"survivors", loader.Dump(runtime.survivors(), true)}};
    std::printf("%s\n", state.dump(1).c_str());
  }
  if (options.stats) {
    double simulated = static_cast<double>(frames) * kFrameSeconds;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("frames: %llu\n", static_cast<unsigned long long>(frames));
    std::printf("simulated seconds: %.2f\n", simulated);
    std::printf("real seconds: %.3f\n", realSeconds);
    std::printf("speed: %.0fx real time\n", realSeconds > 0 ? simulated / realSeconds : 0.0);
    if (frames > framesAtWarmUp && framesAtWarmUp > 0) {
      std::printf(
          "allocations per frame after %g s: %.3f\n", kStatsWarmUpSeconds,
          static_cast<double>(allocationsAfter - allocationsAtWarmUp) / static_cast<double>(frames - framesAtWarmUp));
    } else {
      std::printf("allocations per frame after %g s: (run shorter than that)\n", kStatsWarmUpSeconds);
    }
    std::printf("peak memory: %.1f MiB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
  }
  return 0;
}

}  // namespace
}  // namespace gemshaft::sim

int main(int argc, char** argv) {
  std::string error;
  auto options = gemshaft::sim::ParseOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "gemshaft-sim: %s\n%s", error.c_str(), gemshaft::sim::Usage());
    return 2;
  }
  if (options->help) {
    std::fputs(gemshaft::sim::Usage(), stdout);
    return 0;
  }
  return gemshaft::sim::Run(*options);
}
