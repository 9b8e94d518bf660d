/*
 * Converts floating-point numbers to and from text by one of two routes picked at compile time:
 * std::from_chars and std::to_chars where the library has them for floating point, strtod and
 * snprintf elsewhere. The formatting calls return the end of the text. The snprintf route also
 * writes a closing null, so its buffer needs one char more than the text.
 */
#include "platform/text/NumberChars.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace gemshaft::text {

// __cpp_lib_to_chars says the library has the floating-point forms too.
#if defined(__cpp_lib_to_chars)

bool ParseFloating(std::string_view text, double& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

char* FormatFixed(char* first, char* last, double value, int decimals) {
  return std::to_chars(first, last, value, std::chars_format::fixed, decimals).ptr;
}

char* FormatScientific(char* first, char* last, double value, int decimals) {
  return std::to_chars(first, last, value, std::chars_format::scientific, decimals).ptr;
}

char* FormatShortest(char* first, char* last, float value) {
  return std::to_chars(first, last, value).ptr;
}

char* FormatShortest(char* first, char* last, double value) {
  return std::to_chars(first, last, value).ptr;
}

#else

namespace {

char* Print(char* first, char* last, const char* format, int precision, double value) {
  int n = std::snprintf(first, static_cast<size_t>(last - first), format, precision, value);
  // snprintf returns the length the full text would have had, so the end is clamped: a 160-char
  // buffer yields at most 159 chars.
  return n < 0 ? first : first + std::min<long>(n, last - first - 1);
}

}  // namespace

bool ParseFloating(std::string_view text, double& out) {
  // strtod also takes what from_chars refuses: leading spaces, a '+', hexadecimal.
  if (text.empty() || text[0] == ' ' || text[0] == '+' || text.find_first_of("xX") != std::string_view::npos) {
    return false;
  }
  // strtod needs a closing null, which a string_view does not promise.
  std::string copy(text);
  char* end = nullptr;
  double value = std::strtod(copy.c_str(), &end);
  // "12ab" stops at the 'a' and fails here, before `out` is written.
  if (end != copy.c_str() + copy.size()) return false;
  out = value;
  return true;
}

char* FormatFixed(char* first, char* last, double value, int decimals) {
  return Print(first, last, "%.*f", decimals, value);
}

char* FormatScientific(char* first, char* last, double value, int decimals) {
  return Print(first, last, "%.*e", decimals, value);
}

char* FormatShortest(char* first, char* last, float value) {
  char* end = first;
  // 0.1f stops at one digit; nine digits are enough to restore a float.
  for (int digits = 1; digits <= 9; ++digits) {
    end = Print(first, last, "%.*g", digits, value);
    if (std::strtof(first, nullptr) == value) break;
  }
  return end;
}

char* FormatShortest(char* first, char* last, double value) {
  char* end = first;
  // Seventeen digits are enough to restore a double.
  for (int digits = 1; digits <= 17; ++digits) {
    end = Print(first, last, "%.*g", digits, value);
    if (std::strtod(first, nullptr) == value) break;
  }
  return end;
}

#endif

}  // namespace gemshaft::text
