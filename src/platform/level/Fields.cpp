#include "platform/level/Fields.h"

#include <cstdlib>

#include "platform/core/Component.h"  // component factories return owning pointers

namespace gemshaft {

bool ParseColorText(Vector4& v, const Json& j) {
  const std::string& text = j.get_ref<const std::string&>();
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#' ||
      text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
    return false;
  }
  auto channel = [&](size_t at) {
    return static_cast<float>(std::strtol(text.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
  };
  v = Vector4(channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f);
  return true;
}

void ParseFields(const FieldVector& fields, void* owner, const Json& j, LoadContext& ctx) {
  if (!j.is_object()) {
    ctx.Expected("an object of fields", j);
    return;
  }
  for (const auto& [key, value] : j.items()) {
    const FieldAccess* field = nullptr;
    for (const auto& f : fields) {
      if (f->name() == key) field = f.get();
    }
    if (field == nullptr) {
      std::string names;
      for (const auto& f : fields) names += (names.empty() ? "" : ", ") + f->name();
      ctx.Error("unknown field \"" + key + "\"" + (names.empty() ? "; it has no fields" : "; fields are " + names));
      continue;
    }
    auto scope = ctx.Field("." + key);
    field->Parse(owner, value, ctx);
  }
}

Json DumpFields(const FieldVector& fields, const void* owner, DumpContext& ctx) {
  Json out = Json::object();
  for (const auto& f : fields) out[f->name()] = f->Dump(owner, ctx);
  return out;
}

}  // namespace gemshaft
