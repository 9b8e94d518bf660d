// What the expansion folder adds to a game: its component classes for the level loader and its three zones of
// the player's hub (the price signs, the speed upgrade areas, the upgrade panel's zone).
#pragma once

namespace gemshaft {

class Runtime;

void RegisterExpansion(Runtime& runtime);

}  // namespace gemshaft
