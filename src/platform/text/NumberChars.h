// Numbers to and from text under the "C" rules whatever the locale, on every standard library. libc++ 14 (the
// browser build's) has <charconv> for integers only; there the C library, which has no locale of its own in a
// browser, does the floating-point forms.
#pragma once

#include <charconv>
#include <string_view>
#include <type_traits>

namespace gemshaft::text {

bool ParseFloating(std::string_view text, double& out);

// Reads all of `text` as a number of type T: no leading '+' or space, nothing after it. False when it is not one.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  if constexpr (std::is_floating_point_v<T>) {
    double value = 0;
    if (!ParseFloating(text, value)) return false;
    out = static_cast<T>(value);
    return true;
  } else {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
  }
}

// Each writes `value` from `first` (the buffer must hold the text) and returns the end of what it wrote.
char* FormatFixed(char* first, char* last, double value, int decimals);       // "12.35" for 12.345, 2
char* FormatScientific(char* first, char* last, double value, int decimals);  // "1.234e+01" for 12.34, 3
char* FormatShortest(char* first, char* last, float value);  // the fewest digits that read back as `value`
char* FormatShortest(char* first, char* last, double value);

}  // namespace gemshaft::text
