// A level designer's tool: it keeps the template of the level-editor manager and makes its one copy on request
// (the play-script's `send LevelEditor CreateLevelEditorManager`), never by itself while the game runs.
#pragma once

#include "frame/Singleton.h"

namespace gemshaft {

class LevelEditor final : public Singleton<LevelEditor> {
 public:
  Ref<GameObject> levelEditorManager;  // the template
  static void Fields(auto& f) {
    FIELD(levelEditorManager);
  }

  // Copies the template unless a copy ("LevelEditorManager(Clone)") already exists; nothing without a template.
  void CreateLevelEditorManager();

  bool OnAnimationEvent(std::string_view name, const AnimationEventArg& arg) override;
};

}  // namespace gemshaft
