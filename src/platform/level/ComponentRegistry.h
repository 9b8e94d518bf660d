// The component classes level files may name, by the name files write ("BuyNewThing"), in both directions.
// One registry per runtime (owned by its level loader): a test can register its own probe classes without them
// showing up in, or clashing with, another runtime's; filling it costs a few hundred map inserts at start-up.
// Registering, in a file that includes platform/level/ComponentTypes.h (a folder's Register):
//   components.Register<BuyNewThing>();   // level files name it "BuyNewThing"
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/ComponentType.h"

namespace gemshaft {

class ComponentRegistry {
 public:
  // Level files name a class by its own name. A name names one class and a class has one name; registering the
  // same class again does nothing. Anything else is a programming error and throws std::logic_error.
  template <class T>
  void Register() {
    const ComponentType& type = TypeOf<T>();
    Add(type, std::string(type.className()));
  }
  const ComponentType* Find(std::string_view name) const;
  const std::string* NameOf(const ComponentType& type) const;

 private:
  void Add(const ComponentType& type, std::string name);

  std::unordered_map<std::string, const ComponentType*> byName_;
  std::unordered_map<const ComponentType*, std::string> names_;
};

// Registers the runtime's own components (colliders, animator, UI widgets, audio sources, ...). Every level
// loader calls it, so the game only registers its own.
void RegisterPlatformComponents(ComponentRegistry& registry);

}  // namespace gemshaft
