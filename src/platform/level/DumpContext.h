// What fields need while they write themselves back to level data: how a reference to a scene object or a
// prefab template is written, and numbers written the way a designer would type them.
#pragma once

#include "platform/level/LoadContext.h"

namespace gemshaft {

class DumpContext {
 public:
  // `prefabs` holds the prefab templates (null when none are loaded).
  explicit DumpContext(const GameObject* prefabs) : prefabs_(prefabs) {}

  // A path from the object's root ("Workshop/RingMaker"), {"prefab": name} for a template, or null.
  Json Reference(const Object* target) const;

 private:
  const GameObject* prefabs_;
};

// The shortest decimal text that reads back as the same float (0.1f is written 0.1, not 0.10000000149).
Json JsonFloat(float value);

}  // namespace gemshaft
