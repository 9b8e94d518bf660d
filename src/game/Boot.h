// What a host does before the first frame: the game's components become known to the level loader, the build's
// scene list is set, every level file is checked, and the boot scene is loaded. Both hosts call it.
#pragma once

#include <string>
#include <vector>

namespace gemshaft {

class GameObject;
class Runtime;

namespace game {

// The build's scenes by index: the boot screen, then the levels.
inline const std::vector<std::string>& BuildScenes() {
  static const std::vector<std::string> scenes = {"scenes/boot.json", "scenes/workshop.json"};
  return scenes;
}

// Boots the game from `dataDirectory`. Returns every problem found in the level data (file, place, what was
// expected); when there is any, the game must not start.
std::vector<std::string> Boot(Runtime& runtime, const std::string& dataDirectory);

// The player's object as the level's registry names it; null until the level is loaded.
GameObject* Player(Runtime& runtime);

}  // namespace game
}  // namespace gemshaft
