#include "host/Session.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

#include "game/Boot.h"
#include "host/SaveStore.h"
#include "host/Synth.h"
#include "platform/clock/DeviceClock.h"
#include "platform/core/Assets.h"
#include "platform/math/Random.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/SaveNotices.h"
#include "platform/scene/SceneManager.h"

namespace gemshaft::host {
namespace {

// The machine's own offset from UTC now, in hours (what a phone's clock shows the player).
double MachineUtcOffsetHours() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return static_cast<double>(local.tm_gmtoff) / 3600.0;
}

}  // namespace

Session::Session(Host host) : host_(host) {}

Session::~Session() = default;

void Session::Say(const std::string& line) const {
  std::fprintf(stderr, "%s: %s\n", host_.program, line.c_str());
}

bool Session::Fail(const std::string& reason) {
  Say(reason);
  exitStatus_ = 1;
  return false;
}

bool Session::FailOnLevelData(const std::vector<std::string>& problems) {
  Fail("bad level data: " + problems.front());
  for (size_t i = 1; i < problems.size(); ++i) std::fprintf(stderr, "  %s\n", problems[i].c_str());
  return false;
}

bool Session::OpenSave(const SessionOptions& options) {
  std::string path = options.savePath;
  if (path.empty() && host_.playerSaveByDefault) {
    path = DefaultSaveLocation();
    if (path.empty()) {
      Say("playing without a save (no home folder)");
      saveNotice_ = save_notice::kCannotSave;
    }
  }
  if (path.empty()) return true;  // the runtime's own store, in memory
  std::string notice;
  std::unique_ptr<PrefStore> store = OpenSaveStore(path, &notice, &saveNotice_);
  if (store == nullptr) {
    // A save asked for by name must be the one used; the player's usual save may be missing, and then the game
    // is still playable, only forgetful.
    if (!options.savePath.empty()) return Fail("cannot use the save " + path + ": " + notice);
    Say("playing without a save (" + notice + ")");
    return true;
  }
  if (!notice.empty()) Say(notice);
  runtime_.SetPrefs(std::move(store));
  return true;
}

bool Session::Start(const SessionOptions& options) {
  runtime_.MakeCurrent();
  std::vector<script::Command> commands;
  if (!options.scriptPath.empty()) {
    std::vector<std::string> problems;
    commands = script::ParseFile(options.scriptPath, problems);
    if (!problems.empty()) return Fail(problems.front());
  }

  // A script's seed and clock (a recorded session's) start the game as it started when it was recorded.
  seed_ = options.seed;
  clockStart_ = options.now;
  utcOffsetHours_ = options.hasUtcOffset ? options.utcOffsetHours : host_.machineTimeZone ? MachineUtcOffsetHours() : 0;
  for (const script::Command& c : commands) {
    if (c.kind == script::Command::Kind::Seed) seed_ = std::stoull(c.value);
    if (c.kind == script::Command::Kind::Clock) {
      clockStart_ = c.value;
      utcOffsetHours_ = c.number;
    }
  }
  if (clockStart_.empty()) {
    // Whole seconds, so the moment written into a recording is the moment the game started at.
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    clockStart_ = text;
  }
  int64_t start = 0;
  if (!clock::ParseIso8601Utc(clockStart_.c_str(), start)) {
    return Fail("the clock takes a UTC moment like 2026-12-23T08:00:00Z, got '" + clockStart_ + "'");
  }
  runtime_.random().Seed(seed_);
  // The device clock runs with the game's frames, so a replay of the same frames reads the same dates.
  auto deviceClock = std::make_unique<ManualClock>(start, utcOffsetHours_);
  clock_ = deviceClock.get();
  runtime_.SetClock(std::move(deviceClock));

  if (!OpenSave(options)) return false;
  if (!options.scriptPath.empty()) {
    runner_ = std::make_unique<script::ScriptRunner>(runtime_, std::move(commands), options.scriptPath,
                                                     [this] { return game::Player(runtime_); });
    runner_->SetPauseHook([this](bool paused) { Pause(paused); });
    runner_->BeforeBoot();
  }

  std::vector<std::string> problems = game::Boot(runtime_, options.dataDir);
  if (problems.empty()) problems = Synth::CheckCatalogue(runtime_.assets());
  if (!problems.empty()) return FailOnLevelData(problems);
  Synth::GiveLengths(runtime_.assets());
  return true;
}

bool Session::Frame(double seconds) {
  if (runner_ != nullptr && !runner_->finished() && !runner_->BeforeFrame()) return Fail(runner_->error());
  if (runner_ != nullptr && runner_->frameSeconds() > 0) seconds = runner_->frameSeconds();
  lastFrameSeconds_ = seconds;
  size_t allocations = host_.allocationCount != nullptr ? host_.allocationCount() : 0;
  auto tickStart = std::chrono::steady_clock::now();
  runtime_.Tick(seconds);
  lastTick_.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - tickStart).count();
  lastTick_.allocations = host_.allocationCount != nullptr ? host_.allocationCount() - allocations : 0;
  clock_->Advance(seconds);
  if (!runtime_.scenes().loadErrors().empty()) return FailOnLevelData(runtime_.scenes().loadErrors());
  // The frame's changes stay pending when the commit at its end failed, and the next frame's commit tries them
  // again. A disk that is busy for a moment is no news; one that keeps refusing is.
  if (!runtime_.prefs().HasPendingChanges()) {
    failingSeconds_ = 0;
    saveFailing_ = false;
  } else if ((failingSeconds_ += seconds) >= kSaveFailingSeconds && !saveFailing_) {
    Say("the save could not be written; progress since then is not kept");
    saveFailing_ = true;
  }
  return true;
}

void Session::Pause(bool paused) {
  runtime_.ApplicationPause(paused);
  if (pauseObserver_) pauseObserver_(paused);
}

int Session::Finish() {
  runtime_.ApplicationQuit();
  if (!runtime_.prefs().Commit()) Say("the save could not be written");
  return exitStatus_;
}

}  // namespace gemshaft::host
