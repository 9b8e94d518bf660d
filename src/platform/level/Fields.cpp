#include "platform/level/Fields.h"

#include <cstdlib>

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

void ReportUnknownField(const std::string& key, const std::vector<std::string_view>& names, LoadContext& ctx) {
  std::string list;
  for (std::string_view name : names) list += (list.empty() ? "" : ", ") + std::string(name);
  ctx.Error("unknown field \"" + key + "\"" + (list.empty() ? "; it has no fields" : "; fields are " + list));
}

}  // namespace gemshaft
