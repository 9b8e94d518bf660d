// Makes the player's components and the hub's own zones known to a runtime. src/game calls every folder's Register in
// stacking order.
#pragma once

namespace gemshaft {

class Runtime;

void RegisterPlayer(Runtime& runtime);

}  // namespace gemshaft
