// What the runtime knows of a component class: its name, how to make one, which classes it is (itself and the
// component classes it derives from) and its field lists. Reading the fields needs platform/level/Fields.h; this
// header stays light so that every component's header can include it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/TypeKey.h"

namespace gemshaft {

class Component;
template <class Owner>
class FieldAccess;
using ComponentFields = std::vector<std::unique_ptr<FieldAccess<Component>>>;

// What a class requires of its level data beyond each field's own type (at least one pool template, seven
// rewards, ...), declared in a static `Check(const Class& c, LevelChecks& problems)` and run when a level file is
// loaded. References are not bound yet at that point: check counts and values, not what a reference points at.
struct LevelProblem {
  std::string field;  // the field the problem is about
  std::string text;   // what was expected ("must list at least one template")
};
using LevelChecks = std::vector<LevelProblem>;

class ComponentType {
 public:
  using Factory = std::unique_ptr<Component> (*)();
  using Checker = void (*)(const Component&, LevelChecks&);
  // `keys` holds the class's own key first, then those of the component classes it derives from.
  ComponentType(std::string_view className, Factory factory, std::vector<TypeKey> keys, const ComponentFields& fields,
                const ComponentFields& state, Checker checker)
      : className_(className),
        factory_(factory),
        keys_(std::move(keys)),
        fields_(fields),
        state_(state),
        checker_(checker) {}
  ComponentType(const ComponentType&) = delete;
  ComponentType& operator=(const ComponentType&) = delete;

  std::string_view className() const { return className_; }
  TypeKey key() const { return keys_.front(); }
  // Whether a component of this class is a `key` (its own class or one it derives from).
  bool Is(TypeKey key) const {
    for (TypeKey k : keys_) {
      if (k == key) return true;
    }
    return false;
  }
  // The nearest component class it derives from (Component's own key for Component).
  TypeKey base() const { return keys_.size() > 1 ? keys_[1] : keys_[0]; }
  std::unique_ptr<Component> Create() const;
  const ComponentFields& fields() const { return fields_; }
  const ComponentFields& state() const { return state_; }
  void Check(const Component& c, LevelChecks& problems) const {
    if (checker_ != nullptr) checker_(c, problems);
  }

 private:
  std::string_view className_;
  Factory factory_;
  std::vector<TypeKey> keys_;
  const ComponentFields& fields_;
  const ComponentFields& state_;
  Checker checker_;
};

// The type of class T. Declared here for every class; made where platform/level/ComponentTypes.h is included (the
// folder's Register, tests), which needs T and the types of its fields complete.
template <class T>
const ComponentType& TypeOf();

}  // namespace gemshaft
