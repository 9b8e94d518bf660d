#include "platform/text/Format.h"

#include <climits>
#include <cmath>
#include <limits>
#include <locale>

#include <gtest/gtest.h>

namespace gemshaft::text {
namespace {

struct GeneralCase {
  float value;
  const char* text;
};

TEST(FormatTest, GeneralKeepsSevenSignificantDigits) {
  const GeneralCase cases[] = {
      {2, "2"},
      {-1.5f, "-1.5"},
      {1.0f / 3, "0.3333333"},
      {2.0f / 3, "0.6666667"},
      {0.1f, "0.1"},  // the float is 0.100000001...
      {100.5f, "100.5"},
      {123.456f, "123.456"},
      {1234567, "1234567"},
      {9999999, "9999999"},
      {10000000, "1E+07"},
      {16777216, "1.677722E+07"},
      {-16777216, "-1.677722E+07"},
      {12345685, "1.234569E+07"},     // exactly halfway at the cut: away from zero
      {99999995.0f, "9.999999E+07"},  // the nearest float is 99999992
      {0.0001f, "0.0001"},
      {0.00012345f, "0.00012345"},
      {0.00001f, "1E-05"},  // the float is 9.99999975e-06: the carry decides the form
      {1.5e-7f, "1.5E-07"},
      {1e-10f, "1E-10"},
      {std::numeric_limits<float>::max(), "3.402823E+38"},
      {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
      {0, "0"},
      {-0.0f, "0"},
      {std::numeric_limits<float>::infinity(), "Infinity"},
      {-std::numeric_limits<float>::infinity(), "-Infinity"},
      {std::nanf(""), "NaN"},
  };
  for (const GeneralCase& c : cases) EXPECT_EQ(General(c.value), c.text) << "expected " << c.text;
}

TEST(FormatTest, FixedRoundsHalfAwayFromZeroAfterTheSevenDigitCut) {
  struct Case {
    float value;
    int decimals;
    const char* text;
  };
  const Case cases[] = {
      {2.5f, 0, "3"},
      {-2.5f, 0, "-3"},
      {0.5f, 0, "1"},
      {0.4f, 0, "0"},
      {0.6f, 0, "1"},
      {0.06f, 0, "0"},
      {0.125f, 2, "0.13"},
      {99.995f, 2, "100.00"},  // the float is 99.9950027...
      {1.005f, 2, "1.01"},     // the float is 1.00499999...: only the cut makes it a tie
      {-0.005f, 2, "-0.01"},
      {9.999f, 2, "10.00"},
      {0.96f, 1, "1.0"},
      {16777216, 0, "16777220"},
      {123456.7f, 0, "123457"},
      {1e10f, 2, "10000000000.00"},
      {0.1f, 10, "0.1000000000"},
      {3, 2, "3.00"},
      {1234.5f, -1, "1235"},  // no negative decimals
      {0, 2, "0.00"},
      {-0.0f, 0, "0"},
      {-0.001f, 2, "0.00"},  // rounds to zero: no sign
      {-0.4f, 0, "0"},
      {std::nanf(""), 2, "NaN"},
  };
  for (const Case& c : cases) EXPECT_EQ(Fixed(c.value, c.decimals), c.text) << "expected " << c.text;
}

TEST(FormatTest, FixedDoubleRoundsOnceFromFifteenDigits) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  const Case cases[] = {
      {12.344999, 2, "12.34"},  // the float cut would make this 12.34500 and round it up
      {10.004999, 2, "10.00"},
      {2.675, 2, "2.68"},  // the double is 2.67499999999999982...: the 15-digit cut makes it a tie
      {-0.125, 2, "-0.13"},
      {1e15, 0, "1000000000000000"},
      {-0.001, 2, "0.00"},
  };
  for (const Case& c : cases) EXPECT_EQ(FixedDouble(c.value, c.decimals), c.text) << "expected " << c.text;
}

TEST(FormatTest, PaddedFillsWithZerosAfterTheSign) {
  struct Case {
    long long value;
    int width;
    const char* text;
  };
  const Case cases[] = {
      {125, 2, "125"},   {3, 2, "03"}, {0, 2, "00"},     {-3, 2, "-03"},
      {-125, 2, "-125"}, {7, 0, "7"},  {42, 5, "00042"}, {LLONG_MIN, 2, "-9223372036854775808"},
  };
  for (const Case& c : cases) EXPECT_EQ(Padded(c.value, c.width), c.text) << "expected " << c.text;
}

// A device locale with a decimal comma must not leak into the texts.
struct CommaDecimals : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

TEST(FormatTest, IgnoresTheGlobalLocale) {
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
  const std::string general = General(-1.5f);
  const std::string fixed = Fixed(0.125f, 2);
  std::locale::global(previous);
  EXPECT_EQ(general, "-1.5");
  EXPECT_EQ(fixed, "0.13");
}

}  // namespace
}  // namespace gemshaft::text
