// A loaded scene: its place in the build's scene list and its root objects in document order. The runtime also
// keeps one scene of its own for objects marked to survive scene loads.
#pragma once

#include <string>
#include <vector>

namespace gemshaft {

class Transform;

struct Scene {
  int buildIndex = -1;  // -1: not from the build list (a test's scene, or the survivors)
  std::string name;
  std::vector<Transform*> roots;
};

}  // namespace gemshaft
