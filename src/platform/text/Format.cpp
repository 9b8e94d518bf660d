#include "platform/text/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "platform/text/NumberChars.h"

namespace gemshaft::text {

namespace {

// A decimal number: digits[0] stands at the place 10^exponent, the following digits below it. No digits is zero.
struct Decimal {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

// Keeps the first `keep` digits, rounding half away from zero on what is dropped (the digits are the value's own,
// so a 5 followed by anything is at least half). keep <= 0 rounds at a place above the first digit.
void RoundTo(Decimal& d, int keep) {
  if (keep >= static_cast<int>(d.digits.size())) return;
  if (keep < 0) {
    d.digits.clear();
    return;
  }
  const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
  d.digits.resize(static_cast<size_t>(keep));
  if (!up) return;
  for (auto it = d.digits.rbegin(); it != d.digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  d.digits.insert(d.digits.begin(), '1');
  ++d.exponent;
}

// The number cut to `significant` digits (7 for a float, 15 for a double). It starts from a long decimal
// expansion (exact for a float, which has at most 112 significant digits), so the cut is not skewed by an earlier
// rounding. Zero comes back with no digits.
Decimal Cut(double value, int significant) {
  Decimal d;
  if (value == 0) return d;
  char buffer[160];
  char* end = FormatScientific(buffer, buffer + sizeof buffer, value, 120);
  const std::string_view text(buffer, static_cast<size_t>(end - buffer));
  const size_t e = text.find('e');
  for (const char c : text.substr(0, e)) {
    if (c == '-') d.negative = true;
    if (c >= '0' && c <= '9') d.digits += c;
  }
  d.exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
  RoundTo(d, significant);
  return d;
}

constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;

// Plain positional text with exactly `decimals` fraction digits.
std::string Positional(const Decimal& d, int decimals) {
  const auto digitAt = [&](int place) {
    const int index = d.exponent - place;
    return index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[static_cast<size_t>(index)] : '0';
  };
  const bool zero = std::all_of(d.digits.begin(), d.digits.end(), [](char c) { return c == '0'; });
  std::string text = d.negative && !zero ? "-" : "";
  for (int place = std::max(d.exponent, 0); place >= 0; --place) text += digitAt(place);
  if (decimals > 0) text += '.';
  for (int place = -1; place >= -decimals; --place) text += digitAt(place);
  return text;
}

// Returns the text for NaN and the infinities, which have no digits to cut; empty for a finite value.
std::string NonFinite(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  return "";
}

}  // namespace

std::string General(float value) {
  if (!std::isfinite(value)) return NonFinite(value);
  Decimal d = Cut(value, kFloatDigits);
  if (d.digits.empty()) return "0";
  d.digits.erase(d.digits.find_last_not_of('0') + 1);
  const int last = static_cast<int>(d.digits.size()) - 1;
  if (d.exponent >= -4 && d.exponent < 7) return Positional(d, std::max(last - d.exponent, 0));

  std::string text = d.negative ? "-" : "";
  text += d.digits[0];
  if (last > 0) text += "." + d.digits.substr(1);
  text += d.exponent < 0 ? "E-" : "E+";
  const int magnitude = std::abs(d.exponent);
  if (magnitude < 10) text += '0';
  return text + std::to_string(magnitude);
}

namespace {
std::string FixedCut(double value, int significant, int decimals) {
  if (!std::isfinite(value)) return NonFinite(value);
  decimals = std::max(decimals, 0);
  Decimal d = Cut(value, significant);
  RoundTo(d, d.exponent + 1 + decimals);
  return Positional(d, decimals);
}
}  // namespace

std::string Fixed(float value, int decimals) {
  return FixedCut(value, kFloatDigits, decimals);
}

std::string FixedDouble(double value, int decimals) {
  return FixedCut(value, kDoubleDigits, decimals);
}

std::string Padded(long long value, int width) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string_view digits(buffer, static_cast<size_t>(result.ptr - buffer));
  std::string text;
  if (value < 0) {
    text = "-";
    digits.remove_prefix(1);
  }
  if (static_cast<int>(digits.size()) < width) text.append(static_cast<size_t>(width) - digits.size(), '0');
  return text.append(digits);
}

}  // namespace gemshaft::text
