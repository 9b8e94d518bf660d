#include "game/Registry.h"

#include "platform/level/ComponentRegistry.h"

namespace gemshaft {

void RegisterGameComponents(ComponentRegistry&) {}

}  // namespace gemshaft
