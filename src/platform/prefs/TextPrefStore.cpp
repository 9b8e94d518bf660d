#include "platform/prefs/TextPrefStore.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/prefs/SaveNotices.h"

namespace gemshaft {
namespace {

using json = nlohmann::json;

// The layout of the document; a text with another number is not a save this game can read.
constexpr int kVersion = 1;
constexpr const char* kMarker = "gemshaft-save";

// JSON has no NaN or infinities; the store keeps whatever float the game wrote, so those are written as strings.
json FloatToJson(float value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  return value;
}

bool FloatFromJson(const json& j, float& out) {
  if (j.is_number()) {
    double d = j.get<double>();
    if (std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
  }
  if (!j.is_string()) return false;
  const auto& s = j.get_ref<const std::string&>();
  if (s == "nan")
    out = std::numeric_limits<float>::quiet_NaN();
  else if (s == "inf")
    out = std::numeric_limits<float>::infinity();
  else if (s == "-inf")
    out = -std::numeric_limits<float>::infinity();
  else
    return false;
  return true;
}

bool IntFromJson(const json& j, int32_t& out) {
  if (j.is_number_unsigned()) {
    if (j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
  } else if (j.is_number_integer()) {
    int64_t v = j.get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
  } else {
    return false;
  }
  out = j.get<int32_t>();
  return true;
}

}  // namespace

std::string TextPrefStore::Encode(const Table& values) {
  json ints = json::object(), floats = json::object(), strings = json::object();
  for (const auto& [key, value] : values) {
    if (const auto* i = std::get_if<int32_t>(&value)) ints[key] = *i;
    if (const auto* f = std::get_if<float>(&value)) floats[key] = FloatToJson(*f);
    if (const auto* s = std::get_if<std::string>(&value)) strings[key] = *s;
  }
  json doc = {{kMarker, kVersion}, {"int", ints}, {"float", floats}, {"string", strings}};
  // JSON text is UTF-8: a string that is not has its stray bytes replaced, rather than the whole commit refused.
  return doc.dump(-1, ' ', false, json::error_handler_t::replace);
}

bool TextPrefStore::Decode(std::string_view text, Table& values) {
  json doc = json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return false;
  auto marker = doc.find(kMarker);
  if (marker == doc.end() || *marker != kVersion) return false;
  Table read;
  for (const char* section : {"int", "float", "string"}) {
    auto it = doc.find(section);
    if (it == doc.end() || !it->is_object()) return false;
    for (const auto& [key, j] : it->items()) {
      // A value that does not fit its section reads as absent, as a value of the wrong type does.
      int32_t i = 0;
      float f = 0;
      if (section[0] == 'i' && IntFromJson(j, i)) {
        read.emplace(key, i);
      } else if (section[0] == 'f' && FloatFromJson(j, f)) {
        read.emplace(key, f);
      } else if (section[0] == 's' && j.is_string()) {
        read.emplace(key, j.get<std::string>());
      }
    }
  }
  values = std::move(read);
  return true;
}

std::unique_ptr<TextPrefStore> TextPrefStore::Open(std::unique_ptr<Slot> slot, std::string& message,
                                                   std::string& line) {
  message.clear();
  line.clear();
  std::optional<std::string> text = slot->Read();
  Table values;
  if (text && !Decode(*text, values)) {
    std::optional<std::string> keptAs = slot->KeepAside(*text);
    if (!keptAs) {
      message = "the save in " + slot->Name() + " could not be read, nor kept aside";
      line = save_notice::kCannotSave;
      return nullptr;
    }
    message = save_notice::UnreadableKeptAside("it is damaged", *keptAs);
    line = save_notice::kUnreadableNewGame;
    // The fresh save takes the slot at once, so the damaged text is not found (and kept) a second time.
    slot->Write(Encode({}));
  }
  std::unique_ptr<TextPrefStore> store(new TextPrefStore(std::move(slot)));
  store->Load(std::move(values));
  return store;
}

bool TextPrefStore::Persist(const std::vector<Change>&) {
  // The whole table each time: the slot replaces its text in one step, so there is never half a frame stored.
  return slot_->Write(Encode(Values()));
}

}  // namespace gemshaft
