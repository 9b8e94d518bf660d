/*
 * Collects the problems found while a level file is read, and the references to settle later.
 * Every report ends in Say, which marks the load failed, counts the problem and appends a line to
 * the caller's list unless said_ already holds it. FileScope swaps the current place out and back,
 * so nested scopes must end in reverse order.
 */
#include "platform/level/LoadContext.h"

#include "platform/level/JsonText.h"

#include <algorithm>
#include <utility>

namespace gemshaft {

std::string Show(const Json& value) {
  constexpr size_t kLongest = 60;
  std::string text = value.dump();
  // Counted in bytes: 61 become the first 57 plus three dots, 60 stay whole.
  if (text.size() > kLongest) text = text.substr(0, kLongest - 3) + "...";
  return text;
}

std::string LoadContext::Place() const {
  std::string place = file_ + ": " + (pointer_.empty() ? "/" : pointer_);
  if (!field_.empty()) place += " " + field_;
  return place;
}

std::string EscapePointer(std::string_view key) {
  std::string out;
  // A single pass, so the ~ written for a slash is not escaped again: "a~/b" gives "a~0~1b".
  for (char c : key) out += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
  return out;
}

LoadContext::FileScope::FileScope(LoadContext& ctx, InstanceNote note, std::string file, std::string pointer)
    : ctx_(ctx),
      note_(std::exchange(ctx.note_, std::move(note))),
      file_(std::exchange(ctx.file_, std::move(file))),
      pointer_(std::exchange(ctx.pointer_, std::move(pointer))) {}

LoadContext::FileScope::~FileScope() {
  ctx_.note_ = std::move(note_);
  ctx_.file_ = std::move(file_);
  ctx_.pointer_ = std::move(pointer_);
}

void LoadContext::Error(std::string_view text) {
  Say(Place(), text, note_);
}

void LoadContext::Expected(std::string_view expected, const Json& got) {
  Error("must be " + std::string(expected) + ", got " + Show(got));
}

void LoadContext::ErrorAt(const std::string& place, std::string_view text) {
  Say(place, text, note_);
}

void LoadContext::ErrorAt(const Reference& ref, std::string_view text) {
  // The reference's own note, since the context may have left that instance by now.
  Say(ref.place, text, ref.note);
}

bool LoadContext::Said(const std::string& said) const {
  return std::any_of(said_.begin(), said_.end(), [&](const auto& s) { return s.first == said; });
}

void LoadContext::Say(const std::string& place, std::string_view text, const InstanceNote& note) {
  failed_ = true;
  ++found_;
  // The key leaves out the instance note, so the same problem met through five instances gives one
  // line, naming the first, while found_ rises by five.
  std::string said = place + ": " + std::string(text);
  if (Said(said)) return;
  // The cause first, at its place in the prefab file; the instance it showed in after it.
  std::string line = said;
  if (!note.path.empty()) line += " (instance \"" + note.path + "\" in " + note.placedAt + ")";
  line = ValidUtf8(line);
  errors_->push_back(line);
  said_.emplace_back(std::move(said), std::move(line));
}

void LoadContext::Adopt(const LoadContext& other) {
  // Set even when every line below is a repeat.
  failed_ = true;
  found_ += other.found_;
  for (const auto& [said, line] : other.said_) {
    if (Said(said)) continue;
    errors_->push_back(line);
    said_.emplace_back(said, line);
  }
}

void LoadContext::AddReference(const Json& value, Binding binding) {
  // Place and note are copied now, as both change while reading goes on.
  Reference ref{{}, {}, Place(), note_, binding, instance_};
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
