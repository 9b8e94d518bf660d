#include "game/Boot.h"

#include "frame/GameComponents.h"
#include "game/Registry.h"
#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/level/AssetFiles.h"
#include "platform/level/LevelLoader.h"
#include "platform/prefs/PrefStore.h"
#include "platform/routine/FramePool.h"
#include "platform/routine/Scheduler.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/Tweens.h"

namespace gemshaft::game {

namespace {
// Room taken before the level starts, so that no frame of play grows the tables. An hour of autoplay buying the
// whole level peaks at 115 tweens, 50 routines and one delayed call at once; a fresh save gets 62 keys while the
// level loads and 33 more in that hour. These leave room to spare.
constexpr size_t kTweenRoom = 256;
constexpr size_t kRoutineRoom = 128;
constexpr size_t kDelayedCallRoom = 16;
constexpr size_t kNewSaveKeyRoom = 160;
constexpr size_t kRoutineFrameRoom = 32;  // waiting frames of each size a routine of the game uses
constexpr size_t kLargestRoutineFrame = 2048;
}  // namespace

std::vector<std::string> Boot(Runtime& runtime, const std::string& dataDirectory) {
  SceneManager& scenes = runtime.scenes();
  LevelLoader& loader = scenes.loader();
  loader.SetDataDirectory(dataDirectory);
  RegisterGame(runtime);
  scenes.SetBuildList(BuildScenes());

  // Check every level now rather than when the player first reaches it: a designer's mistake in the workshop
  // must stop the game at launch, not five seconds into the boot screen.
  std::vector<std::string> errors = LoadAssetFiles(runtime, dataDirectory);
  // A broken asset file would make every scene object naming one of its assets a problem too: report the cause
  // alone.
  if (!errors.empty()) return errors;
  for (const std::string& file : BuildScenes()) {
    LevelLoader::PendingLoad check = loader.Begin(file);
    loader.Step(*check);
    loader.Step(*check);
    const auto& found = LevelLoader::Errors(*check);
    errors.insert(errors.end(), found.begin(), found.end());
  }
  if (!errors.empty()) return errors;
  runtime.tweens().Reserve(kTweenRoom);
  runtime.scheduler().Reserve(kRoutineRoom, kDelayedCallRoom);
  runtime.prefs().ReserveKeys(kNewSaveKeyRoom);
  frame_pool::Reserve(kLargestRoutineFrame, kRoutineFrameRoom);
  scenes.LoadScene(0);
  return errors;
}

GameObject* Player(Runtime& runtime) {
  GameComponents* registry = runtime.Single<GameComponents>();
  return registry != nullptr ? registry->player.get() : nullptr;
}

}  // namespace gemshaft::game
