// The machine zones of the player's trigger hub: standing still in a machine's input hands items over one per
// give interval, standing still in its output takes the products one per take interval.
#pragma once

namespace gemshaft {

class Runtime;

void RegisterMachineZones(Runtime& runtime);

}  // namespace gemshaft
