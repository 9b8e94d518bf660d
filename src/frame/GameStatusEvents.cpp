/*
 * Finds the running game's event holder or builds it, so listeners and raisers meet on the same
 * object.
 */
#include "frame/GameStatusEvents.h"
#include "platform/level/ComponentTypes.h"

namespace gemshaft {

GameStatusEvents& GameStatusEvents::Of(Runtime& runtime) {
  if (auto* events = runtime.Single<GameStatusEvents>()) return *events;
  GameObject& holder = runtime.CreateGameObject("GameStatusEvents");
  runtime.DontDestroyOnLoad(holder);
  auto& events = holder.AddComponent<GameStatusEvents>();
  // Without this the lookup above would miss, and each call would build another holder with empty
  // events.
  runtime.SetSingle(&events);
  return events;
}

}  // namespace gemshaft
