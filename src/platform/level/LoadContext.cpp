#include "platform/level/LoadContext.h"

#include "platform/level/JsonText.h"

#include <utility>

namespace gemshaft {

std::string Show(const Json& value) {
  constexpr size_t kLongest = 60;
  std::string text = value.dump();
  if (text.size() > kLongest) text = text.substr(0, kLongest - 3) + "...";
  return text;
}

std::string LoadContext::Place() const {
  std::string place = within_ + file_ + ": " + (pointer_.empty() ? "/" : pointer_);
  if (!field_.empty()) place += " " + field_;
  return place;
}

std::string EscapePointer(std::string_view key) {
  std::string out;
  for (char c : key) out += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
  return out;
}

LoadContext::FileScope::FileScope(LoadContext& ctx, std::string within, std::string file, std::string pointer)
    : ctx_(ctx),
      within_(std::exchange(ctx.within_, std::move(within))),
      file_(std::exchange(ctx.file_, std::move(file))),
      pointer_(std::exchange(ctx.pointer_, std::move(pointer))) {}

LoadContext::FileScope::~FileScope() {
  ctx_.within_ = std::move(within_);
  ctx_.file_ = std::move(file_);
  ctx_.pointer_ = std::move(pointer_);
}

void LoadContext::Error(std::string_view text) {
  ErrorAt(Place(), text);
}

void LoadContext::Expected(std::string_view expected, const Json& got) {
  Error("must be " + std::string(expected) + ", got " + Show(got));
}

void LoadContext::ErrorAt(const std::string& place, std::string_view text) {
  failed_ = true;
  errors_->push_back(ValidUtf8(place + ": " + std::string(text)));
}

void LoadContext::Adopt(const std::vector<std::string>& errors) {
  failed_ = true;
  errors_->insert(errors_->end(), errors.begin(), errors.end());
}

void LoadContext::AddReference(const Json& value, Binding binding) {
  Reference ref{{}, {}, Place(), binding, instance_};
  if (value.is_string() && !value.get_ref<const std::string&>().empty()) {
    ref.path = value.get<std::string>();
  } else if (value.is_object() && value.size() == 1 && value.contains("prefab") && value["prefab"].is_string()) {
    ref.prefab = value["prefab"].get<std::string>();
  } else {
    Expected("an object path, {\"prefab\": name} or null", value);
    return;
  }
  references_.push_back(std::move(ref));
}

}  // namespace gemshaft
