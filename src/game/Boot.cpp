#include "game/Boot.h"

#include "frame/GameComponents.h"
#include "game/Registry.h"
#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/level/AssetFiles.h"
#include "platform/level/LevelLoader.h"
#include "platform/scene/SceneManager.h"

namespace gemshaft::game {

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
  if (errors.empty()) scenes.LoadScene(0);
  return errors;
}

GameObject* Player(Runtime& runtime) {
  GameComponents* registry = runtime.Single<GameComponents>();
  return registry != nullptr ? registry->player.get() : nullptr;
}

}  // namespace gemshaft::game
