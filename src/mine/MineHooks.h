// What the mine needs from the guides built above it: a screen pointer that can be aimed at a place of the world.
// The guide implements it on its own component, so the mine never includes it; a level without one points at
// nothing.
#pragma once

namespace gemshaft {

class GameObject;

class TutorialPointer {
 public:
  virtual ~TutorialPointer() = default;
  virtual void SetItemTransformForTutorials(GameObject& item) = 0;
};

}  // namespace gemshaft
