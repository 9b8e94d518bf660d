// Makes the machines, their item kinds and the hub's machine zones known to a runtime. src/game calls every
// folder's Register in stacking order.
#pragma once

namespace gemshaft {

class Runtime;

void RegisterProduction(Runtime& runtime);

}  // namespace gemshaft
