#include "frame/LevelEditor.h"

namespace gemshaft {

void LevelEditor::CreateLevelEditorManager() {
  // The copy is made at the root, so its path is its name, whether it is switched on or not.
  if (!levelEditorManager || runtime().Find("LevelEditorManager(Clone)") != nullptr) return;
  runtime().Instantiate(*levelEditorManager);
}

bool LevelEditor::OnAnimationEvent(std::string_view name, const AnimationEventArg&) {
  if (name != "CreateLevelEditorManager") return false;
  CreateLevelEditorManager();
  return true;
}

}  // namespace gemshaft
