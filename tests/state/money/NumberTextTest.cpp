/*
 * Checks the number-text functions against fixed expected strings. A double is first reduced to 15
 * significant digits, and the default text or a text with fixed decimals is then written from
 * those digits, not from the double. Two helpers run that pair of steps in a local buffer, so a
 * test states only a value and its text. Further tests pin how exact ties round, that infinity and
 * NaN are refused, and which texts the parser accepts.
 */
#include "state/money/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace omnibus {
namespace {

std::string General(double value) {
  char text[kGeneralTextCapacity];
  return std::string(text, WriteGeneralText(RoundToDigits15(value), text));
}

std::string Fixed(double value, int decimals) {
  char text[kFixedTextCapacity];
  return std::string(text, WriteFixedText(RoundToDigits15(value), decimals, text));
}

struct Written {
  double value;
  const char* general;  // default text
  // Null skips the check of this pattern, as in the rows from 1e100 up, where the text would be
  // over a hundred digits long.
  const char* oneDecimal;  // pattern "##0.0"
  const char* noDecimal;   // pattern "##0"
};

// The default text uses an exponent from 10^15 up and below 0.0001, judged after rounding:
// 999999999999999.5 gives "1E+15". The patterns drop the sign once every shown digit is zero, so
// -0.04 gives "0.0" but -0.05 gives "-0.1".
TEST(NumberText, WritesTheRuntimesTexts) {
  const std::vector<Written> cases = {
      {0, "0", "0.0", "0"},
      {-0.0, "0", "0.0", "0"},
      {1.5, "1.5", "1.5", "2"},
      {2.5, "2.5", "2.5", "3"},
      {0.5, "0.5", "0.5", "1"},
      {-0.5, "-0.5", "-0.5", "-1"},
      {-0.04, "-0.04", "0.0", "0"},
      {-0.05, "-0.05", "-0.1", "0"},
      {0.15, "0.15", "0.2", "0"},  // rounded on "0.15", not on 0.1499999…
      {999.95, "999.95", "1000.0", "1000"},
      {12.04, "12.04", "12.0", "12"},
      {0.0001, "0.0001", "0.0", "0"},
      {0.00001, "1E-05", "0.0", "0"},
      {0.000123, "0.000123", "0.0", "0"},
      {1.5e-5, "1.5E-05", "0.0", "0"},
      {1e14, "100000000000000", "100000000000000.0", "100000000000000"},
      {1e15, "1E+15", "1000000000000000.0", "1000000000000000"},
      {123456789012345.6, "123456789012346", "123456789012346.0", "123456789012346"},
      {999999999999999.5, "1E+15", "1000000000000000.0", "1000000000000000"},
      {1.2345678901234567e17, "1.23456789012346E+17", "123456789012346000.0", "123456789012346000"},
      {1e100, "1E+100", nullptr, nullptr},
      {-1.5e300, "-1.5E+300", nullptr, nullptr},
      {std::numeric_limits<double>::max(), "1.79769313486232E+308", nullptr, nullptr},
      {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324", "0.0", "0"},
      {1.35776641240448e-310, "1.35776641240448E-310", "0.0", "0"},  // a subnormal has fewer bits
  };
  for (const auto& [value, general, oneDecimal, noDecimal] : cases) {
    EXPECT_EQ(General(value), general) << "value " << value;
    if (oneDecimal) {
      EXPECT_EQ(Fixed(value, 1), oneDecimal) << "value " << value;
    }
    if (noDecimal) {
      EXPECT_EQ(Fixed(value, 0), noDecimal) << "value " << value;
    }
  }
  EXPECT_EQ(Fixed(1e300, 0).size(), 301u);
}

TEST(NumberText, RoundsExactTiesAwayFromZero) {
  // Each value is exactly halfway between two 15-digit numbers; even rounding would go down.
  const std::vector<std::pair<double, const char*>> cases = {
      {1234567890123.125, "1234567890123.13"},
      {-1234567890123.125, "-1234567890123.13"},
      {67308030.81640625, "67308030.8164063"},
      {4503599627370485.0, "4.50359962737049E+15"},
      {12496488391858250.0, "1.24964883918583E+16"},  // a tie among integers beyond 2^53
  };
  for (const auto& [value, general] : cases) EXPECT_EQ(General(value), general) << "value " << value;
}

TEST(NumberText, KeepsBinaryRoundingBeforeTheFifteenthDigit) {
  // The exact value, not a 17-digit intermediate, decides: the 17-digit text of these ends in
  // "50" and would round the other way.
  EXPECT_EQ(General(75681771012.61525), "75681771012.6152");
  // The digits after the 15th are 497, so it rounds down; by way of 17 digits they would become 50
  // and round up to ...770.
  EXPECT_EQ(General(1.03632214378769497e30), "1.03632214378769E+30");
}

// A number too small for a double reads as zero, but one too large is refused.
TEST(NumberText, ReadsOnlyFiniteDecimalNumbers) {
  const std::vector<std::pair<const char*, double>> good = {
      {"12", 12},     {"-0.5", -0.5}, {"+1.5e3", 1500}, {".5", 0.5},   {"5.", 5},
      {" 7 \r", 7},   {"1E2", 100},   {"1e-400", 0},    {"-1e-400", -0.0}, {"00012", 12},
      {"1.7976931348623157e308", std::numeric_limits<double>::max()},
  };
  for (const auto& [text, expected] : good) {
    double value = -1;
    EXPECT_TRUE(ParseNumber(text, value)) << text;
    EXPECT_EQ(value, expected) << text;
  }
  for (const char* bad : {"", " ", "inf", "-inf", "nan", "infinity", "1e999", "-1e999", "12abc", "0x10",
                          "1e", "+", "+-5", "--5", "1 2", "1,5", "1.7976931348623159e308"}) {
    double value = -1;
    EXPECT_FALSE(ParseNumber(bad, value)) << bad;
    // A refused text must leave the caller's value as it was.
    EXPECT_EQ(value, -1) << bad;
  }
}

TEST(NumberText, RejectsValuesWithoutDigits) {
  EXPECT_THROW(RoundToDigits15(std::numeric_limits<double>::infinity()), std::invalid_argument);
  EXPECT_THROW(RoundToDigits15(std::numeric_limits<double>::quiet_NaN()), std::invalid_argument);
}

}  // namespace
}  // namespace omnibus
