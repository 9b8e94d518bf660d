// The level designer's editor manager: one copy on request, however often it is asked, and none by itself.
#include <gtest/gtest.h>

#include "frame/LevelEditor.h"
#include "platform/anim/AnimationClip.h"
#include "platform/level/ComponentTypes.h"

namespace gemshaft {
namespace {

TEST(LevelEditorTest, MakesOneCopyOfItsTemplateOnRequestOnly) {
  Runtime runtime;
  runtime.MakeCurrent();
  GameObject& holder = runtime.CreateGameObject("LevelEditor");
  // The holder stays inactive until levelEditorManager is set, so the component first becomes
  // active with its template in place.
  holder.SetActive(false);
  GameObject& manager = runtime.CreateGameObject("LevelEditorManager", &holder.transform());
  manager.SetActive(false);
  LevelEditor& editor = holder.AddComponent<LevelEditor>();
  editor.levelEditorManager = manager;
  holder.SetActive(true);
  for (int i = 0; i < 30; ++i) runtime.Tick(1.0 / 60.0);
  EXPECT_EQ(runtime.Find("LevelEditorManager(Clone)"), nullptr) << "the game never makes one by itself";

  // The return value tells whether the component knows the event name: true here, false for the
  // unknown name at the end.
  EXPECT_TRUE(editor.OnAnimationEvent("CreateLevelEditorManager", {}));
  GameObject* copy = runtime.Find("LevelEditorManager(Clone)");
  ASSERT_NE(copy, nullptr);
  // Counting all objects after the first copy catches a second one whatever its name or place,
  // which a lookup by name would miss.
  size_t objects = runtime.ObjectCount();
  editor.CreateLevelEditorManager();
  EXPECT_EQ(runtime.ObjectCount(), objects) << "a second request makes no second copy";
  EXPECT_FALSE(editor.OnAnimationEvent("SomethingElse", {}));
}

}  // namespace
}  // namespace gemshaft
