// The field machinery: how each declared field (FIELD in a class's `Fields`, see platform/core/Declare.h) is copied,
// pointed into a copied tree, read from level data and written back. Component fields are reached from the
// Component the runtime holds, converted to the declaring class, so a class whose Component base is not its
// first base reads and writes its own members. Included only where types are made and fields are walked.
#pragma once

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Declare.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/level/DumpContext.h"
#include "platform/level/LoadContext.h"
#include "platform/math/Color.h"
#include "platform/math/Math.h"

namespace gemshaft {

class GameObject;

// How one member type is copied, remapped, read from level data and written back. Copying is assignment;
// references and lists of references are pointed into the copy when their target was copied; records with their
// own `Fields` recurse. A field of a type with no codec does not compile, so nothing designer-set goes unsaved.
template <class M>
struct FieldCodec;

// Values that hold no references.
struct PlainCodec {
  template <class M>
  static void Remap(M&, const RemapTable&) {}
};

template <>
struct FieldCodec<bool> : PlainCodec {
  static void Parse(bool& v, const Json& j, LoadContext& ctx) {
    if (j.is_boolean()) {
      v = j.get<bool>();
    } else {
      ctx.Expected("true or false", j);
    }
  }
  static Json Dump(bool v, DumpContext&) { return v; }
};

template <class I>
requires(std::is_integral_v<I> && !std::is_same_v<I, bool>) struct FieldCodec<I> : PlainCodec {
  static void Parse(I& v, const Json& j, LoadContext& ctx) {
    double d = j.is_number() ? j.get<double>() : 0.5;
    if (d != std::floor(d) || d < static_cast<double>(std::numeric_limits<I>::min()) ||
        d > static_cast<double>(std::numeric_limits<I>::max())) {
      ctx.Expected("a whole number from " + std::to_string(std::numeric_limits<I>::min()) + " to " +
                       std::to_string(std::numeric_limits<I>::max()),
                   j);
      return;
    }
    v = j.is_number_integer() ? j.get<I>() : static_cast<I>(d);
  }
  static Json Dump(I v, DumpContext&) { return v; }
};

// A number a 32-bit float holds (1e39 would read as infinity and spread through every sum it enters).
template <class F>
bool FitsFloat(const Json& j) {
  if constexpr (std::is_same_v<F, float>) {
    return std::abs(j.get<double>()) <= static_cast<double>(std::numeric_limits<float>::max());
  } else {
    return true;
  }
}
inline constexpr const char* kBeyondFloat = "a number within the range of a float (about 3.4e38 either way)";

template <class F>
requires std::is_floating_point_v<F>
struct FieldCodec<F> : PlainCodec {
  static void Parse(F& v, const Json& j, LoadContext& ctx) {
    if (!j.is_number()) {
      ctx.Expected("a number", j);
    } else if (!FitsFloat<F>(j)) {
      ctx.Expected(kBeyondFloat, j);
    } else {
      v = j.get<F>();
    }
  }
  static Json Dump(F v, DumpContext&) {
    if constexpr (std::is_same_v<F, float>) {
      return JsonFloat(v);
    } else {
      return v;
    }
  }
};

template <>
struct FieldCodec<std::string> : PlainCodec {
  static void Parse(std::string& v, const Json& j, LoadContext& ctx) {
    if (j.is_string()) {
      v = j.get<std::string>();
    } else {
      ctx.Expected("a text", j);
    }
  }
  static Json Dump(const std::string& v, DumpContext&) { return v; }
};

template <class E>
requires std::is_enum_v<E>
struct FieldCodec<E> : PlainCodec {
  static void Parse(E& v, const Json& j, LoadContext& ctx) {
    if (j.is_string()) {
      for (const auto& [value, name] : EnumNames<E>::values) {
        if (j.get_ref<const std::string&>() == name) {
          v = value;
          return;
        }
      }
    }
    std::string names;
    for (const auto& [value, name] : EnumNames<E>::values) names += (names.empty() ? "" : ", ") + std::string(name);
    ctx.Expected("one of " + names, j);
  }
  static Json Dump(E v, DumpContext&) {
    for (const auto& [value, name] : EnumNames<E>::values) {
      if (value == v) return std::string(name);
    }
    return static_cast<std::underlying_type_t<E>>(v);  // a value without a name still shows what it is
  }
};

// Numbers in a fixed-size array: vectors [x, y, z], colours [r, g, b, a], rotations as Euler degrees.
template <int N>
inline bool ParseFloats(float (&out)[N], const Json& j, LoadContext& ctx) {
  bool ok = j.is_array() && j.size() == N;
  for (int i = 0; ok && i < N; ++i) ok = j[static_cast<size_t>(i)].is_number();
  if (!ok) {
    ctx.Expected("an array of " + std::to_string(N) + " numbers", j);
    return false;
  }
  for (int i = 0; i < N; ++i) {
    if (!FitsFloat<float>(j[static_cast<size_t>(i)])) {
      auto scope = ctx.Field("[" + std::to_string(i) + "]");
      ctx.Expected(kBeyondFloat, j[static_cast<size_t>(i)]);
      return false;
    }
  }
  for (int i = 0; i < N; ++i) out[i] = j[static_cast<size_t>(i)].get<float>();
  return true;
}

// Vectors [x, y, z]. Colours are four-vectors, so those also read "#rrggbb" and "#rrggbbaa".
bool ParseColorText(Vector4& v, const Json& j);

template <glm::length_t N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> : PlainCodec {
  using V = glm::vec<N, float, glm::defaultp>;
  static void Parse(V& v, const Json& j, LoadContext& ctx) {
    if constexpr (N == 4) {
      if (j.is_string()) {
        if (!ParseColorText(v, j)) ctx.Expected("a colour \"#rrggbb\" or \"#rrggbbaa\"", j);
        return;
      }
    }
    float f[N];
    if (!ParseFloats<N>(f, j, ctx)) return;
    for (int i = 0; i < N; ++i) v[i] = f[i];
  }
  static Json Dump(const V& v, DumpContext&) {
    Json out = Json::array();
    for (int i = 0; i < N; ++i) out.push_back(JsonFloat(v[i]));
    return out;
  }
};

template <>
struct FieldCodec<Quaternion> : PlainCodec {
  static void Parse(Quaternion& q, const Json& j, LoadContext& ctx) {
    float f[3];
    if (ParseFloats<3>(f, j, ctx)) q = math::Euler(Vector3(f[0], f[1], f[2]));
  }
  // Euler degrees rounded to 1/10000 degree: the float noise of the round trip would otherwise change the text
  // on every dump and load.
  static Json Dump(const Quaternion& q, DumpContext&) {
    Vector3 e = math::EulerAngles(q);
    Json out = Json::array();
    for (int i = 0; i < 3; ++i) {
      float d = std::round(e[i] * 1e4f) / 1e4f;
      out.push_back(JsonFloat(d >= 360.0f || d == 0.0f ? 0.0f : d));
    }
    return out;
  }
};

template <class T>
struct FieldCodec<Asset<T>> : PlainCodec {
  static void Parse(Asset<T>& v, const Json& j, LoadContext& ctx) {
    v = {};
    if (j.is_null()) return;
    if (!j.is_string()) {
      ctx.Expected(std::string("the name of a ") + T::kAssetKind + " or null", j);
      return;
    }
    v.name = j.get<std::string>();
    v.asset = ctx.assets().template Get<T>(v.name);
    if (v.asset == nullptr) ctx.Error(std::string("no ") + T::kAssetKind + " named " + Show(j));
  }
  static Json Dump(const Asset<T>& v, DumpContext&) { return v.name.empty() ? Json(nullptr) : Json(v.name); }
};

// A reference needs only a declaration of T: the target is chosen by its type's family and bound as an object.
template <class T>
struct FieldCodec<Ref<T>> {
  static void Remap(Ref<T>& ref, const RemapTable& table) {
    Object* target = ref.object();
    if (target == nullptr) return;
    if (auto it = table.find(target->handle().Key()); it != table.end()) ref.Bind(it->second);
  }
  static void Parse(Ref<T>& ref, const Json& j, LoadContext& ctx) {
    ref.Bind(nullptr);
    if (j.is_null()) return;
    ctx.AddReference(j, {&ref, &Assign, Pick(), [] { return std::string(ClassNameOf<T>()); }});
  }
  static Json Dump(const Ref<T>& ref, DumpContext& ctx) { return ctx.Reference(ref.object()); }

 private:
  static void Assign(void* slot, Object* target) { static_cast<Ref<T>*>(slot)->Bind(target); }
  using Picker = Object* (*)(const std::vector<std::unique_ptr<Component>>&);
  static Picker Pick() {
    if constexpr (std::is_same_v<T, GameObject>) {
      return nullptr;
    } else {
      return [](const std::vector<std::unique_ptr<Component>>& components) -> Object* {
        for (const auto& c : components) {
          if (c->componentType().Is(KeyOf<T>())) return c.get();
        }
        return nullptr;
      };
    }
  }
};

template <class E>
struct FieldCodec<std::vector<E>> {
  static void Remap(std::vector<E>& list, const RemapTable& table) {
    for (E& e : list) FieldCodec<E>::Remap(e, table);
  }
  // Sized before any element parses: references remember where their element lives.
  static void Parse(std::vector<E>& list, const Json& j, LoadContext& ctx) {
    if (!j.is_array()) {
      ctx.Expected("an array", j);
      return;
    }
    list.clear();
    list.resize(j.size());
    for (size_t i = 0; i < list.size(); ++i) {
      auto scope = ctx.Field("[" + std::to_string(i) + "]");
      FieldCodec<E>::Parse(list[i], j[i], ctx);
    }
  }
  static Json Dump(const std::vector<E>& list, DumpContext& ctx) {
    Json out = Json::array();
    for (const E& e : list) out.push_back(FieldCodec<E>::Dump(e, ctx));
    return out;
  }
};

// One declared field, reached from its owner: the Component the runtime holds, or the record itself.
template <class Owner>
class FieldAccess {
 public:
  FieldAccess(std::string name, Range range) : name_(std::move(name)), range_(range) {}
  virtual ~FieldAccess() = default;
  const std::string& name() const { return name_; }
  const Range& range() const { return range_; }  // unbounded for a field that declares none
  virtual void Copy(const Owner& from, Owner& to) const = 0;
  virtual void Remap(Owner& owner, const RemapTable& table) const = 0;
  virtual void Parse(Owner& owner, const Json& value, LoadContext& ctx) const = 0;
  virtual Json Dump(const Owner& owner, DumpContext& ctx) const = 0;

 private:
  std::string name_;
  Range range_;
};

template <class Owner>
using FieldVector = std::vector<std::unique_ptr<FieldAccess<Owner>>>;

// Member types whose numbers a range can bound: numbers, float vectors and lists of either.
template <class M>
struct RangedLeaf : std::bool_constant<std::is_arithmetic_v<M> && !std::is_same_v<M, bool>> {
  using Number = M;
};
template <glm::length_t N>
struct RangedLeaf<glm::vec<N, float, glm::defaultp>> : std::true_type {
  using Number = float;
};
template <class E>
struct RangedLeaf<std::vector<E>> : RangedLeaf<E> {};

// Reports each number of `j` (a number, or arrays of them at any depth) that `range` refuses, at its place in
// the value; true when there is none. A `scalar` field's value that is no number is reported with the range too;
// other values that are not numbers are left to the field's codec.
bool CheckRange(const Json& j, const Range& range, bool whole, bool scalar, LoadContext& ctx);

// Member `member` of class C, reached from an Owner that is a C (the conversion adjusts for C's base layout).
template <class Owner, class C, class M>
class MemberField final : public FieldAccess<Owner> {
 public:
  MemberField(std::string name, M C::*member, Range range)
      : FieldAccess<Owner>(std::move(name), range), member_(member) {}
  void Copy(const Owner& from, Owner& to) const override {
    static_cast<C&>(to).*member_ = static_cast<const C&>(from).*member_;
  }
  void Remap(Owner& owner, const RemapTable& table) const override {
    FieldCodec<M>::Remap(static_cast<C&>(owner).*member_, table);
  }
  // A number out of range keeps the member's default: the message says what the level must change.
  void Parse(Owner& owner, const Json& value, LoadContext& ctx) const override {
    if constexpr (RangedLeaf<M>::value) {
      constexpr bool whole = std::is_integral_v<typename RangedLeaf<M>::Number>;
      const Range& range = this->range();
      if (range.Bounded() && !CheckRange(value, range, whole, std::is_arithmetic_v<M>, ctx)) return;
    }
    FieldCodec<M>::Parse(static_cast<C&>(owner).*member_, value, ctx);
  }
  Json Dump(const Owner& owner, DumpContext& ctx) const override {
    return FieldCodec<M>::Dump(static_cast<const C&>(owner).*member_, ctx);
  }

 private:
  M C::*member_;
};

// The field list a class's `Fields` (or `StateFields`) fills in through FIELD.
template <class C, class Owner = C>
class FieldList {
 public:
  using Class = C;
  template <class M, class Base>
  requires std::is_base_of_v<Base, C> FieldList& operator()(std::string_view name, M Base::*member) {
    return Add(name, static_cast<M C::*>(member), Range{});
  }
  template <class M, class Base>
  requires std::is_base_of_v<Base, C> FieldList& operator()(std::string_view name, M Base::*member, Range range) {
    static_assert(RangedLeaf<M>::value, "only numbers, vectors and lists of them have a range");
    return Add(name, static_cast<M C::*>(member), range);
  }
  FieldVector<Owner>& fields() { return fields_; }

 private:
  template <class M>
  FieldList& Add(std::string_view name, M C::*member, Range range) {
    if (name.size() > 1 && name.back() == '_') name.remove_suffix(1);
    fields_.push_back(std::make_unique<MemberField<Owner, C, M>>(std::string(name), member, range));
    return *this;
  }
  FieldVector<Owner> fields_;
};

template <class C>
concept HasFields = requires(FieldList<C>& f) {
  C::Fields(f);
};

template <class C, class Owner = C>
FieldVector<Owner> FieldsOf() {
  FieldList<C, Owner> list;
  if constexpr (HasFields<C>) C::Fields(list);
  return std::move(list.fields());
}

template <class C>
concept HasStateFields = requires(FieldList<C>& f) {
  C::StateFields(f);
};

template <class C, class Owner = C>
FieldVector<Owner> StateFieldsOf() {
  FieldList<C, Owner> list;
  if constexpr (HasStateFields<C>) C::StateFields(list);
  return std::move(list.fields());
}

template <class C>
concept HasCheck = requires(const C& c, LevelChecks& problems) {
  C::Check(c, problems);
};

// "unknown field" with the fields there are, for a JSON object that names a field the class lacks.
void ReportUnknownField(const std::string& key, const std::vector<std::string_view>& names, LoadContext& ctx);

// Reads a JSON object into `owner` field by field; a key that names no field is an error listing the fields.
template <class Owner>
void ParseFields(const FieldVector<Owner>& fields, Owner& owner, const Json& j, LoadContext& ctx) {
  if (!j.is_object()) {
    ctx.Expected("an object of fields", j);
    return;
  }
  for (const auto& [key, value] : j.items()) {
    const FieldAccess<Owner>* field = nullptr;
    for (const auto& f : fields) {
      if (f->name() == key) field = f.get();
    }
    if (field == nullptr) {
      std::vector<std::string_view> names;
      for (const auto& f : fields) names.push_back(f->name());
      ReportUnknownField(key, names, ctx);
      continue;
    }
    auto scope = ctx.Field("." + key);
    field->Parse(owner, value, ctx);
  }
}

template <class Owner>
Json DumpFields(const FieldVector<Owner>& fields, const Owner& owner, DumpContext& ctx) {
  Json out = Json::object();
  for (const auto& f : fields) out[f->name()] = f->Dump(owner, ctx);
  return out;
}

// Records (plain designer structs with their own `Fields`) copy by assignment and recurse field by field.
template <class M>
requires HasFields<M>
struct FieldCodec<M> {
  static const FieldVector<M>& List() {
    static const FieldVector<M> fields = FieldsOf<M>();
    return fields;
  }
  static void Remap(M& record, const RemapTable& table) {
    for (const auto& f : List()) f->Remap(record, table);
  }
  static void Parse(M& record, const Json& j, LoadContext& ctx) { ParseFields(List(), record, j, ctx); }
  static Json Dump(const M& record, DumpContext& ctx) { return DumpFields(List(), record, ctx); }
};

}  // namespace gemshaft
