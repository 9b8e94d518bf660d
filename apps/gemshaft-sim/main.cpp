// gemshaft-sim: the game without a window, at a fixed 60 frames per second of game time and as fast as the
// machine allows. Scripts drive it (tests/scenarios), and it prints what a test needs to see: analytics events,
// the save, the state of every object, and how fast it ran.
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <thread>

#include "SimOptions.h"
#include "TickTimes.h"
#include "alloc_counter/AllocationCounter.h"
#include "autoplay/Autoplayer.h"
#include "autoplay/Report.h"
#include "host/Session.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/level/DumpContext.h"
#include "platform/prefs/PrefStore.h"
#include "platform/routine/Scheduler.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Screen.h"

namespace gemshaft::sim {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kDefaultSeconds = 60.0;
constexpr double kStatsWarmUpSeconds = 10.0;
constexpr double kDefaultAutoplaySeconds = 4 * 3600.0;

// Wraps each value in an object named after its stored type, so an int 1 and a float 1 stay
// distinguishable in the dump. What is neither int nor float is taken as a string.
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

// Counts the components of this object and, by recursion, of everything below it; calling it on
// each root of a scene therefore counts every object once.
size_t ComponentsUnder(const Transform& t) {
  size_t count = t.gameObject().components().size();
  for (const Transform* child : t.children()) count += ComponentsUnder(*child);
  return count;
}

// The tick times of a run, in microseconds: the fastest, the median and the 99th percentile.
void PrintTickTimes(const TickTimes& ticks) {
  if (ticks.count() == 0) return;
  std::printf("tick: min %.2f us, median %.2f us, p99 %.2f us\n", ticks.fastest(), ticks.Quantile(0.5),
              ticks.Quantile(0.99));
}

// The stream is tested only after close, because buffered text may not reach the disk until then.
// A file that could not be opened fails the same test.
bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  out.close();
  if (!out) std::fprintf(stderr, "gemshaft-sim: cannot write %s\n", path.c_str());
  return static_cast<bool>(out);
}

// The end of an autoplay run: its milestones on the standard output, its reports written, and whether it did
// what it set out to do.
bool Autoplayed(autoplay::Autoplayer& player, autoplay::Autoplayer::Status status, double simulated, double realSeconds,
                const SimOptions& options) {
  // A reference, so the times and outcome set here are also in the table and the reports made from
  // the log below.
  autoplay::PlayLog& log = player.log();
  log.simulatedSeconds = simulated;
  log.realSeconds = realSeconds;
  // Still Playing here means that the time limit ended the loop in Run, not the player. With the
  // default limit the message names 14400 s.
  if (status == autoplay::Autoplayer::Status::Playing) {
    log.outcome =
        "out of time: not everything was bought within " + std::to_string(std::lround(simulated)) + " s of game time";
  }
  std::fputs(autoplay::MilestoneTable(log).c_str(), stdout);
  bool ok = true;
  for (const std::string& path : options.reports) {
    // WriteFile stands left of `&&`, so the remaining reports are still written after one has
    // failed.
    ok = WriteFile(path, path.ends_with(".json") ? log.ToJson().dump(1) + "\n" : autoplay::ReportHtml(log)) && ok;
  }
  // Comes after the reports, so a run that got stuck or ran out of time leaves its measurements
  // behind and still counts as failed.
  if (status != autoplay::Autoplayer::Status::Finished) {
    std::fprintf(stderr, "gemshaft-sim: %s\n", log.outcome.c_str());
    return false;
  }
  return ok;
}

// Loads both logs before printing anything; the first one that cannot be used ends the comparison
// with status 1.
int Compare(const SimOptions& options) {
  autoplay::PlayLog logs[2];
  for (int i = 0; i < 2; ++i) {
    std::ifstream in(options.compare[i]);
    std::string error;
    // Exceptions are off, so a missing or malformed file gives a discarded value to test instead
    // of a throw. The last argument lets the JSON contain comments.
    Json json = Json::parse(in, nullptr, false, true);
    std::optional<autoplay::PlayLog> log;
    if (!in.bad() && !json.is_discarded()) log = autoplay::PlayLog::FromJson(json, error);
    if (!log) {
      // `error` stays empty when the text never got as far as FromJson, which is how the two kinds
      // of failure get different messages.
      std::fprintf(stderr, "gemshaft-sim: %s: %s\n", options.compare[i].c_str(),
                   error.empty() ? "cannot read it as JSON" : error.c_str());
      return 1;
    }
    logs[i] = std::move(*log);
  }
  std::fputs(autoplay::CompareReports(logs[0], logs[1], options.compare[0], options.compare[1]).c_str(), stdout);
  return 0;
}

// Runs one whole simulation: set up the session, step frames until time, script or player ends it,
// finish the session, then print what was asked for. The result is the exit status of the process.
int Run(const SimOptions& options) {
  // Comes first because comparing two files needs no game session.
  if (!options.compare.empty()) return Compare(options);
  host::Session session({"gemshaft-sim", false, false, alloc::AllocationCount});
  Runtime& runtime = session.runtime();
  // The size is set before Start, so the game already finds a portrait screen when it starts.
  runtime.screen().width = 1080;
  runtime.screen().height = 2340;
  if (options.events) {
    // Installed before Start, so events sent while the game starts are printed too.
    runtime.SetAnalytics(std::make_unique<JsonLinesAnalytics>(stdout, [&runtime] { return runtime.time().time; }));
  }
  if (!session.Start(options.session)) return session.exitStatus();

  // With a script and no --seconds, run until the script has played out.
  double seconds = options.seconds > 0   ? options.seconds
                   : session.hasScript() ? 0
                   : options.autoplay    ? kDefaultAutoplaySeconds
                                         : kDefaultSeconds;
  std::unique_ptr<autoplay::Autoplayer> player;
  if (options.autoplay) player = std::make_unique<autoplay::Autoplayer>(runtime);
  // Stays Playing until BeforeFrame says otherwise, which is how Autoplayed recognises a run that
  // hit its time limit.
  autoplay::Autoplayer::Status played = autoplay::Autoplayer::Status::Playing;
  auto realStart = std::chrono::steady_clock::now();
  // Rounded because 1/60 has no exact binary form; 10 s gives 600 frames.
  const auto warmUpFrames = static_cast<uint64_t>(std::lround(kStatsWarmUpSeconds / kFrameSeconds));
  uint64_t frames = 0;
  size_t allocationsAtWarmUp = 0;
  uint64_t framesAtWarmUp = 0;
  size_t gameAllocationsEarly = 0, gameAllocationsLate = 0;  // the ticks' own, before and after the warm-up
  TickTimes ticks;                                           // the same memory for a minute's run as for a day's
  for (;;) {
    double elapsed = static_cast<double>(frames) * kFrameSeconds;
    // The small margin absorbs rounding in frames * 1/60, so 60 s ends after 3600 frames instead
    // of running one more when the product falls just short.
    if (seconds > 0 && elapsed + 1e-9 >= seconds) break;
    if (seconds == 0 && session.scriptFinished()) break;
    if (options.realTime) {
      // Sleeps until a moment counted from the start, not for a fixed time, so delays do not add
      // up: frame 90 is due 1.5 s after the start, and a late loop catches up by not sleeping.
      std::this_thread::sleep_until(realStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                    std::chrono::duration<double>(elapsed)));
    }
    // The player acts before the frame, and its answer is kept in `played` for the report. Once it
    // is finished or stuck, no further frame runs.
    if (player != nullptr && (played = player->BeforeFrame()) != autoplay::Autoplayer::Status::Playing) break;
    // A frame that returns false ends the run here with the session's own status, without Finish,
    // dumps or statistics.
    if (!session.Frame(kFrameSeconds)) return session.exitStatus();
    ++frames;
    if (options.stats) {
      ticks.Add(session.lastTick().seconds * 1e6);
      (frames <= warmUpFrames ? gameAllocationsEarly : gameAllocationsLate) += session.lastTick().allocations;
    }
    // True once, right after the last warm-up frame. The whole process's allocation count is noted
    // here, and the figure per frame is later taken from the difference.
    if (frames == warmUpFrames) {
      allocationsAtWarmUp = alloc::AllocationCount();
      framesAtWarmUp = frames;
    }
  }
  // Clock and allocation counter are read before Finish and the printing, so neither adds to the
  // measured run.
  double realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart).count();
  size_t allocationsAfter = alloc::AllocationCount();
  int status = session.Finish();
  if (player != nullptr) {
    double simulated = static_cast<double>(frames) * kFrameSeconds;
    // A failed autoplay overrides the session's status with 1; a successful one leaves that status
    // as it is.
    if (!Autoplayed(*player, played, simulated, realSeconds, options)) status = 1;
  }

  // A stored string need not be UTF-8 (another program, a damaged row): its bad bytes print as U+FFFD.
  if (options.dumpSave) {
    std::printf("%s\n", SaveAsJson(runtime.prefs()).dump(-1, ' ', false, Json::error_handler_t::replace).c_str());
  }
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
    // Simulated over real time: 3600 s played in 9 s prints 400x. The test avoids dividing by
    // zero.
    std::printf("speed: %.0fx real time\n", realSeconds > 0 ? simulated / realSeconds : 0.0);
    PrintTickTimes(ticks);
    // The game's own (its ticks'), then everything the process did, the script runner's commands included.
    std::printf("game allocations: %zu in the first %g s, %zu after\n", gameAllocationsEarly, kStatsWarmUpSeconds,
                gameAllocationsLate);
    // Needs at least one frame beyond the warm-up. A run of exactly 600 frames has none to divide
    // by, and a shorter one never took the count.
    if (frames > framesAtWarmUp && framesAtWarmUp > 0) {
      std::printf(
          "allocations per frame after %g s: %.3f\n", kStatsWarmUpSeconds,
          static_cast<double>(allocationsAfter - allocationsAtWarmUp) / static_cast<double>(frames - framesAtWarmUp));
    } else {
      std::printf("allocations per frame after %g s: (run shorter than that)\n", kStatsWarmUpSeconds);
    }
    size_t components = 0;
    runtime.ForEachScene([&](const Scene& scene) {
      for (const Transform* root : scene.roots) components += ComponentsUnder(*root);
      return false;
    });
    std::printf("live objects: %zu, components: %zu, routines: %zu, tweens: %zu\n", runtime.ObjectCount(), components,
                runtime.scheduler().RunningCount(), runtime.tweens().ActiveCount());
    // Linux gives ru_maxrss in KiB, so 51200 prints as 50.0 MiB.
    std::printf("peak memory: %.1f MiB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
  }
  return status;
}

}  // namespace
}  // namespace gemshaft::sim

// Exit status 2 means a command line that could not be used, with the usage on the error stream;
// help that was asked for goes to the standard output with 0.
int main(int argc, char** argv) {
  std::string error;
  auto options = gemshaft::sim::ParseOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "gemshaft-sim: %s\n%s", error.c_str(), gemshaft::sim::Usage().c_str());
    return 2;
  }
  // Seen only after the whole line has parsed, so a bad option next to --help is still an error.
  if (options->help) {
    std::fputs(gemshaft::sim::Usage().c_str(), stdout);
    return 0;
  }
  return gemshaft::sim::Run(*options);
}
