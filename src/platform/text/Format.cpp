#include "platform/text/Format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "platform/text/NumberChars.h"

namespace gemshaft::text {

namespace {

// A decimal number: digits[0] stands at the place 10^exponent, the following digits below it. No digits is zero.
// The digits live inside it, so formatting a number during play asks nothing of the heap.
struct Decimal {
  static constexpr int kMostDigits = 128;  // the 121 that Cut reads, and a carry
  bool negative = false;
  std::array<char, kMostDigits> digits{};
  int count = 0;
  int exponent = 0;
};

// Keeps the first `keep` digits, rounding half away from zero on what is dropped (the digits are the value's own,
// so a 5 followed by anything is at least half). keep <= 0 rounds at a place above the first digit.
void RoundTo(Decimal& d, int keep) {
  if (keep >= d.count) return;
  if (keep < 0) {
    d.count = 0;
    return;
  }
  const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
  d.count = keep;
  if (!up) return;
  for (int i = d.count - 1; i >= 0; --i) {
    char& digit = d.digits[static_cast<size_t>(i)];
    if (digit != '9') {
      ++digit;
      return;
    }
    digit = '0';
  }
  std::copy_backward(d.digits.begin(), d.digits.begin() + d.count, d.digits.begin() + d.count + 1);
  d.digits[0] = '1';
  ++d.count;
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
  std::string_view text(buffer, static_cast<size_t>(end - buffer));
  const size_t e = text.find('e');
  for (const char c : text.substr(0, e)) {
    if (c == '-') d.negative = true;
    if (c >= '0' && c <= '9' && d.count < Decimal::kMostDigits - 1) d.digits[static_cast<size_t>(d.count++)] = c;
  }
  std::string_view power = text.substr(e + 1);
  if (power.starts_with('+')) power.remove_prefix(1);
  std::from_chars(power.data(), power.data() + power.size(), d.exponent);
  RoundTo(d, significant);
  return d;
}

constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;

// Builds a short text in place; the result is one string made at the end (held inline when it is short).
class Chars {
 public:
  void Add(char c) {
    if (size_ < buffer_.size()) buffer_[size_++] = c;
  }
  void Add(std::string_view text) {
    for (const char c : text) Add(c);
  }
  std::string str() const { return std::string(buffer_.data(), size_); }

 private:
  std::array<char, 384> buffer_;  // a double's largest plain form, 309 digits and a sign, with decimals
  size_t size_ = 0;
};

// Plain positional text with exactly `decimals` fraction digits.
std::string Positional(const Decimal& d, int decimals) {
  const auto digitAt = [&](int place) {
    const int index = d.exponent - place;
    return index >= 0 && index < d.count ? d.digits[static_cast<size_t>(index)] : '0';
  };
  const char* first = d.digits.data();
  const bool zero = std::all_of(first, first + d.count, [](char c) { return c == '0'; });
  Chars text;
  if (d.negative && !zero) text.Add('-');
  for (int place = std::max(d.exponent, 0); place >= 0; --place) text.Add(digitAt(place));
  if (decimals > 0) text.Add('.');
  for (int place = -1; place >= -decimals; --place) text.Add(digitAt(place));
  return text.str();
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
  if (d.count == 0) return "0";
  while (d.count > 1 && d.digits[static_cast<size_t>(d.count - 1)] == '0') --d.count;
  const int last = d.count - 1;
  if (d.exponent >= -4 && d.exponent < 7) return Positional(d, std::max(last - d.exponent, 0));

  Chars text;
  if (d.negative) text.Add('-');
  text.Add(d.digits[0]);
  if (last > 0) {
    text.Add('.');
    text.Add(std::string_view(d.digits.data() + 1, static_cast<size_t>(last)));
  }
  text.Add(d.exponent < 0 ? "E-" : "E+");
  const int magnitude = std::abs(d.exponent);
  if (magnitude < 10) text.Add('0');
  char power[8];
  text.Add(
      std::string_view(power, static_cast<size_t>(std::to_chars(power, power + sizeof power, magnitude).ptr - power)));
  return text.str();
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
