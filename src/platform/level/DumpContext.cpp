/*
 * Writes references and floats as level JSON. A reference is found by climbing from its target to
 * the root or to the prefab holder.
 */
#include "platform/level/DumpContext.h"

#include <charconv>
#include <cstdlib>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/text/NumberChars.h"

namespace gemshaft {

Json JsonFloat(float value) {
  char text[32];
  char* end = text::FormatShortest(text, text + sizeof text - 1, value);
  *end = '\0';
  return std::strtod(text, nullptr);
}

Json DumpContext::Reference(const Object* target) const {
  if (target == nullptr) return nullptr;
  const GameObject* object = dynamic_cast<const GameObject*>(target);
  // Any target that is no GameObject is taken to be a component and written as its object.
  if (object == nullptr) object = &static_cast<const Component*>(target)->gameObject();
  const Transform* t = &object->transform();
  // Only a direct child of prefabs_ takes this form; objects deeper in a template get a path.
  if (t->parent() != nullptr && &t->parent()->gameObject() == prefabs_) return Json{{"prefab", object->name()}};
  std::string path = object->name();
  for (t = t->parent(); t != nullptr && &t->gameObject() != prefabs_; t = t->parent()) {
    path = t->gameObject().name() + "/" + path;
  }
  return path;
}

}  // namespace gemshaft
