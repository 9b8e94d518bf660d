// The component classes level files may name, by the name files write ("BuyNewThing"), in both directions.
// One registry per runtime (owned by its level loader): a test can register its own probe classes without them
// showing up in, or clashing with, another runtime's; filling it costs a few hundred map inserts at start-up.
// Registering: `runtime.scenes().loader().components().Register<BuyNewThing>("BuyNewThing");`
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/Component.h"

namespace gemshaft {

class ComponentRegistry {
 public:
  // A name names one class and a class has one name; registering the same pair again does nothing.
  // Anything else is a programming error and throws std::logic_error.
  template <class T>
  void Register(std::string name) {
    Add(TypeOf<T>(), std::move(name));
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
