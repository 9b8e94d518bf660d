// Chooses and loads the level scene from the stored level counter. The build may hold several level scenes;
// they repeat in order while the counter grows without bound, and the boot scene is never chosen.
// Survives scene loads, so a load it starts finishes; each load of the level scene brings another copy, which
// removes itself so that only the first one counts the levels.
#pragma once

#include "frame/Singleton.h"

namespace gemshaft {

class LevelManager : public Singleton<LevelManager> {
 public:
  int level = 0;  // the build index the next load opens

  void LoadNextLevel();
  void LoadSameLevel();
  void LoadLevel();

  // The build index for stored level `storedLevel` in a build of `sceneCount` scenes (the boot scene included);
  // 0 when the build has no level scene.
  static int SceneFor(int storedLevel, int sceneCount);

 protected:
  void Awake() override;

 private:
  Routine LoadAfterAWhile();
};

}  // namespace gemshaft
