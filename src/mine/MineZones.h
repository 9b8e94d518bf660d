// The mine's part of the game's registration: its component classes, and its zones in the player's trigger hub
// (soil blocks dug on contact, mine objects picked up from the ground, the shovel shop opened and closed).
#pragma once

namespace gemshaft {

class Runtime;

void RegisterMine(Runtime& runtime);

}  // namespace gemshaft
