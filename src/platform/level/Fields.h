// Level-data fields: each component class declares its designer-set fields once, in a static `Fields(auto& f)`
// listing `f("name", &Class::member)`. The same list drives copying (Instantiate copies these fields and points
// references into the copied tree at the copy), loading from level files and dumping state.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace gemshaft {

class Component;

// Names of an enumeration's values as level data writes them. Specialise next to the enumeration:
//   template <> struct EnumNames<GameState> {
//     static constexpr std::pair<GameState, const char*> values[] = {{GameState::Stop, "Stop"}, ...};
//   };
template <class E>
struct EnumNames;

// Source object -> its copy, for everything in a copied tree (objects and components alike).
using RemapTable = std::unordered_map<uint64_t, Object*>;

// How one member type is copied and remapped. Plain values are assigned; references and lists of references are
// pointed into the copy when their target was copied; records with their own `Fields` recurse.
template <class M>
struct FieldCodec {
  static void Remap(M&, const RemapTable&) {}
};

template <class T>
struct FieldCodec<Ref<T>> {
  static void Remap(Ref<T>& ref, const RemapTable& table) {
    if (!ref) return;
    if (auto it = table.find(ref.handle().Key()); it != table.end()) ref = static_cast<T*>(it->second);
  }
};

template <class E>
struct FieldCodec<std::vector<E>> {
  static void Remap(std::vector<E>& list, const RemapTable& table) {
    for (E& e : list) FieldCodec<E>::Remap(e, table);
  }
};

// One declared field of a component or record class.
class FieldAccess {
 public:
  explicit FieldAccess(std::string name) : name_(std::move(name)) {}
  virtual ~FieldAccess() = default;
  const std::string& name() const { return name_; }
  virtual void Copy(const void* from, void* to) const = 0;
  virtual void Remap(void* owner, const RemapTable& table) const = 0;

 private:
  std::string name_;
};

template <class C, class M>
class MemberField final : public FieldAccess {
 public:
  MemberField(std::string name, M C::*member) : FieldAccess(std::move(name)), member_(member) {}
  void Copy(const void* from, void* to) const override {
    static_cast<C*>(to)->*member_ = static_cast<const C*>(from)->*member_;
  }
  void Remap(void* owner, const RemapTable& table) const override {
    FieldCodec<M>::Remap(static_cast<C*>(owner)->*member_, table);
  }
  M C::*member() const { return member_; }

 private:
  M C::*member_;
};

// The field list a class's `Fields` fills in.
template <class C>
class FieldList {
 public:
  template <class M, class Base>
  requires std::is_base_of_v<Base, C> FieldList& operator()(const char* name, M Base::*member) {
    fields_.push_back(std::make_unique<MemberField<C, M>>(name, static_cast<M C::*>(member)));
    return *this;
  }
  std::vector<std::unique_ptr<FieldAccess>>& fields() { return fields_; }

 private:
  std::vector<std::unique_ptr<FieldAccess>> fields_;
};

template <class C>
concept HasFields = requires(FieldList<C>& f) {
  C::Fields(f);
};

template <class C>
std::vector<std::unique_ptr<FieldAccess>> FieldsOf() {
  FieldList<C> list;
  if constexpr (HasFields<C>) C::Fields(list);
  return std::move(list.fields());
}

// Records (plain designer structs with their own `Fields`) copy by assignment and remap field by field.
template <class M>
requires HasFields<M>
struct FieldCodec<M> {
  static void Remap(M& record, const RemapTable& table) {
    static const auto fields = FieldsOf<M>();
    for (const auto& f : fields) f->Remap(&record, table);
  }
};

// What the runtime knows of a component class: how to make one and its level-data fields.
class ComponentType {
 public:
  using Factory = std::unique_ptr<Component> (*)();
  ComponentType(Factory factory, std::vector<std::unique_ptr<FieldAccess>> fields)
      : factory_(factory), fields_(std::move(fields)) {}

  std::unique_ptr<Component> Create() const { return factory_(); }
  const std::vector<std::unique_ptr<FieldAccess>>& fields() const { return fields_; }
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

 private:
  Factory factory_;
  std::vector<std::unique_ptr<FieldAccess>> fields_;
  std::string name_;
};

template <class T>
const ComponentType& TypeOf();

}  // namespace gemshaft
