/*
 * Reads colour text and words the messages for level values that a field refuses. CheckRange walks
 * a value down to its numbers and reports each bad one to the LoadContext, with the allowed range
 * put into words by Describe.
 */
#include "platform/level/Fields.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace gemshaft {

// The caller must know that j is a string, since get_ref throws on other types. A refused text
// leaves v as it was.
bool ParseColorText(Vector4& v, const Json& j) {
  const std::string& text = j.get_ref<const std::string&>();
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#' ||
      text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
    return false;
  }
  auto channel = [&](size_t at) {
    return static_cast<float>(std::strtol(text.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
  };
  // "#ff8000" gives 1, 128/255 (about 0.502), 0 and, with no alpha digits, alpha 1.
  v = Vector4(channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f);
  return true;
}

namespace {

std::string ShowBound(double v) {
  // Whole bounds print as integers because %g would turn 1000000 into 1e+06; the limit keeps the
  // cast within long long.
  if (v == std::floor(v) && std::abs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

std::string Describe(const Range& range, bool whole) {
  std::string what = whole ? "a whole number " : "a number ";
  bool low = range.min > -std::numeric_limits<double>::infinity();
  bool high = range.max < std::numeric_limits<double>::infinity();
  // An exclusive minimum takes the pieces below: above 0 up to 1 reads "a number above 0 and at
  // most 1".
  if (low && high && !range.aboveMin) return what + "from " + ShowBound(range.min) + " to " + ShowBound(range.max);
  std::string text = what;
  if (low) text += (range.aboveMin ? "above " : "of at least ") + ShowBound(range.min);
  if (low && high) text += " and ";
  if (high) text += "at most " + ShowBound(range.max);
  return text;
}

}  // namespace

bool CheckRange(const Json& j, const Range& range, bool whole, bool scalar, LoadContext& ctx) {
  if (j.is_number() || scalar) {
    if (j.is_number() && range.Holds(j.get<double>()) && (!whole || j.get<double>() == std::floor(j.get<double>()))) {
      return true;
    }
    ctx.Expected(Describe(range, whole), j);
    return false;
  }
  bool inside = true;
  for (size_t i = 0; j.is_array() && i < j.size(); ++i) {
    auto scope = ctx.Field("[" + std::to_string(i) + "]");
    // The call stands before && so that one bad element does not hide later ones: [-1, 5, -2] with
    // minimum 0 reports both [0] and [2].
    inside = CheckRange(j[i], range, whole, false, ctx) && inside;
  }
  return inside;
}

void ReportUnknownField(const std::string& key, const std::vector<std::string_view>& names, LoadContext& ctx) {
  std::string list;
  for (std::string_view name : names) list += (list.empty() ? "" : ", ") + std::string(name);
  ctx.Error("unknown field \"" + key + "\"" + (list.empty() ? "; it has no fields" : "; fields are " + list));
}

}  // namespace gemshaft
