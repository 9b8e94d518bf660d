// Number texts exactly as the game shows and stores them, with "." as the decimal separator everywhere.
#pragma once

#include <string>

namespace gemshaft::text {

// General format of a 32-bit float: up to 7 significant digits, no trailing zeros, exponent form only when the
// exponent is below -4 or at least 7 (16777216 -> "1.677722E+07", 1/3 -> "0.3333333", -1.5 -> "-1.5",
// 0.0001 -> "0.0001", 0.00001 -> "1E-05"). Zero and negative zero print as "0".
std::string General(float value);
// Fixed decimals, rounding half away from zero after cutting the float to 7 significant digits
// (2.5, 0 -> "3"; 0.125, 2 -> "0.13"; 16777216, 0 -> "16777220"). A result that rounds to zero has no "-".
std::string Fixed(float value, int decimals);
// The same for a double, cut to 15 significant digits: for values computed in double precision that must be
// rounded once, from their own digits (12.344999 -> "12.34" with 2 decimals, where the float cut gives "12.35").
std::string FixedDouble(double value, int decimals);
// Whole number padded with zeros to at least `width` digits (a leading "-" does not count).
std::string Padded(long long value, int width);

}  // namespace gemshaft::text
