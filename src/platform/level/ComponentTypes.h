// Where a component class's type is made: its factory, its family (the classes it is, for lookups and references)
// and its field lists. Include it where types are made: a folder's Register, a test's own probe classes. Making
// a type needs the class and the classes of its value fields complete; referenced classes may be only declared.
#pragma once

#include "platform/level/Fields.h"

namespace gemshaft {

// T's own key, then those of the component classes it derives from, nearest first. The nearest declared base of
// a class that declares nothing itself is found through the declarations it inherits.
template <class T>
std::vector<TypeKey> FamilyKeys() {
  std::vector<TypeKey> keys{KeyOf<T>()};
  using Declared = typename T::ComponentSelf;
  if constexpr (!std::is_same_v<Declared, T>) {
    keys.push_back(KeyOf<Declared>());
  }
  if constexpr (!std::is_same_v<Declared, Component>) {
    std::vector<TypeKey> above = FamilyKeys<typename Declared::ComponentParent>();
    keys.insert(keys.end(), above.begin(), above.end());
  }
  return keys;
}

template <class T>
ComponentType::Checker CheckerOf() {
  if constexpr (HasCheck<T>) {
    return [](const Component& c, LevelChecks& problems) { T::Check(static_cast<const T&>(c), problems); };
  } else {
    return nullptr;
  }
}

template <class T>
const ComponentType& TypeOf() {
  static_assert(std::is_base_of_v<Component, T>, "only component classes have a component type");
  static const ComponentFields fields = FieldsOf<T, Component>();
  static const ComponentFields state = StateFieldsOf<T, Component>();
  static const ComponentType type(
      ClassNameOf<T>(), []() -> std::unique_ptr<Component> { return std::make_unique<T>(); }, FamilyKeys<T>(), fields,
      state, CheckerOf<T>());
  return type;
}

}  // namespace gemshaft
