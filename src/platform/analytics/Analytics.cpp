#include "platform/analytics/Analytics.h"

#include <charconv>

#include "platform/text/NumberChars.h"

namespace gemshaft {

namespace {

void AppendEscaped(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      out += "\\u00";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    } else {
      out += c;  // UTF-8 passes through as it is
    }
  }
}

}  // namespace

void JsonLinesAnalytics::Report(std::string_view event, std::optional<int> value) {
  // "C" rules rather than printf: a host that sets a locale with a decimal comma must not break the JSON.
  char number[32];
  std::string line = "{\"t\":";
  line.append(number, text::FormatFixed(number, number + sizeof number, now_(), 2));
  line += ",\"event\":\"";
  AppendEscaped(line, event);
  line += '"';
  if (value) {
    line += ",\"value\":";
    line.append(number, std::to_chars(number, number + sizeof number, *value).ptr);
  }
  line += "}\n";
  // One write per line, flushed at once, so a reader of the stream sees whole events as they happen.
  std::fwrite(line.data(), 1, line.size(), out_);
  std::fflush(out_);
}

}  // namespace gemshaft
