/*
 * Adds the settings, sound and atlas sprite components to the registry of the runtime's level
 * loader, so it has to run before a level that uses them is loaded.
 */
#include "feedback/Register.h"

#include "feedback/Settings.h"
#include "feedback/SoundManager.h"
#include "feedback/Sounds.h"
#include "feedback/SpriteFromAtlas.h"
#include "platform/core/Runtime.h"
#include "platform/level/ComponentRegistry.h"
#include "platform/level/ComponentTypes.h"
#include "platform/scene/SceneManager.h"

namespace gemshaft {

void RegisterFeedback(Runtime& runtime) {
  ComponentRegistry& components = runtime.scenes().loader().components();
  components.Register<Settings>();
  components.Register<SoundManager>();
  components.Register<Sounds>();
  components.Register<SpriteFromAtlas>();
}

}  // namespace gemshaft
