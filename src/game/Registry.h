// Everything the game's folders add to a runtime (component classes, hub zones, hooks), each folder through its
// own Register, called here in stacking order.
#pragma once

namespace gemshaft {

class Runtime;

void RegisterGame(Runtime& runtime);

}  // namespace gemshaft
