/*
 * Pins how amounts turn into short money texts. Below a thousand an amount is rounded to one
 * decimal; from a thousand up it is cut to one decimal and given a suffix for its power of ten.
 * Tables of amounts go through ExpectTexts, which compares the text without its icon, while other
 * tests look at the parts: the scale table, the digit count and the parsing of number texts.
 */
#include "state/money/MoneyFormat.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace omnibus {
namespace {

struct ShownAmount {
  double amount;
  const char* text;
};

void ExpectTexts(const std::vector<ShownAmount>& cases) {
  for (const auto& [amount, text] : cases) {
    EXPECT_EQ(MoneyFormat::DefaultWithoutIcon(amount), text) << "amount " << amount;
  }
}

TEST(MoneyFormat, ShowsTheGamesReferenceAmounts) {
  // A zero decimal is kept only for a single leading digit with K, M, B or T: 1000 gives "1.0K",
  // but 10000 gives "10K" and 1e15 gives "1AA". Below a thousand it is dropped, so 12.04 gives
  // "12".
  ExpectTexts({
      {0, "0"},
      {12.04, "12"},
      {12.5, "12.5"},
      {999.94, "999.9"},
      {999.96, "1000"},
      {1000, "1.0K"},
      {1999, "1.9K"},
      {1234.56, "1.2K"},
      {10000, "10K"},
      {12345, "12.3K"},
      {100000, "100K"},
      {123456, "123.4K"},
      {1000000, "1.0M"},
      {999999999999999, "999.9T"},
      {1e15, "1AA"},
      {1.5e15, "1.5AA"},
      {2.5e16, "25AA"},
      {1.2e17, "120AA"},
      {1.79e308, "179OMG"},
  });
  EXPECT_EQ(MoneyFormat::Default(1000), "<sprite=0>1.0K");
}

TEST(MoneyFormat, RoundsBelowAThousandOnTheFifteenDigitText) {
  // Halves go up as they appear in the 15-digit text, not as stored in binary. 999.95 therefore
  // becomes "1000", without a suffix, since rounding does not move an amount into the next scale.
  ExpectTexts({
      {999.95, "1000"},
      {999.99, "1000"},
      // Below 999.95 in binary, but written "999.95" with 15 digits.
      {std::nextafter(999.95, 0.0), "1000"},
      {999.9499999, "999.9"},
      {0.05, "0.1"},
      {0.04, "0"},
      {0.95, "1"},
      {9.95, "10"},
      {0.15, "0.2"},  // 0.1499999… in binary
      {2.5, "2.5"},
      {7, "7"},
  });
}

TEST(MoneyFormat, CutsDigitsInsteadOfRounding) {
  // 1999 is 1.999 thousand and shows "1.9K", so the text never promises more than the player has.
  // The largest double, about 1.797e308, is 179.7 of the last scale, which starts at 1e306.
  ExpectTexts({
      {1999, "1.9K"},
      {19999, "19.9K"},
      {199999, "199.9K"},
      {1099, "1.0K"},
      {10999, "10.9K"},
      {100999, "100.9K"},
      {1.99e15, "1.9AA"},
      {1.09e15, "1AA"},  // from 10^15 up a zero decimal goes even after one digit
      {109.99e15, "109.9AA"},
      {std::numeric_limits<double>::max(), "179.7OMG"},
  });
}

TEST(MoneyFormat, EveryScaleStartsWithItsSuffix) {
  std::vector<std::string> suffixes = {"K", "M", "B", "T"};
  // Doubled to quadrupled letters run from A to Z, quintupled ones stop at S. With the four single
  // letters and the final suffix that makes 4 + 3 * 26 + 19 + 1 = 102.
  for (int repeat = 2; repeat <= 5; ++repeat) {
    for (char letter = 'A'; letter <= (repeat == 5 ? 'S' : 'Z'); ++letter) {
      suffixes.emplace_back(static_cast<std::size_t>(repeat), letter);
    }
  }
  suffixes.emplace_back("OMG");
  ASSERT_EQ(suffixes.size(), 102u);

  for (int k = 1; k <= 102; ++k) {
    const std::string power = "1e" + std::to_string(3 * k);
    double amount = 0;
    // Parsing the text gives the double nearest to the power of ten. A computed power could land
    // just below it and fall into the previous scale.
    std::from_chars(power.data(), power.data() + power.size(), amount);
    const std::string& suffix = suffixes[static_cast<std::size_t>(k - 1)];
    // The table is keyed by the exponent, in steps of three from 3 to 306.
    EXPECT_EQ(MoneyFormat::Scales[3 * k], suffix);
    const MoneyDetail detail = MoneyFormat::GetMoney(amount);
    EXPECT_EQ(detail.FormattedNumber, k <= 4 ? "1.0" : "1") << power;
    EXPECT_EQ(detail.Scale, suffix) << power;
    EXPECT_EQ(detail.Number, amount);
  }
  // Keys outside the table throw: one below the first scale, one between two scales and one past
  // the last.
  EXPECT_THROW(MoneyFormat::Scales[0], std::out_of_range);
  EXPECT_THROW(MoneyFormat::Scales[4], std::out_of_range);
  EXPECT_THROW(MoneyFormat::Scales[309], std::out_of_range);
}

TEST(MoneyFormat, ShowsTinyAmountsAsZero) {
  ExpectTexts({
      {0.0001, "0"},
      {0.00009999, "0"},
      {0.00001, "0"},
      {1e-300, "0"},
      {std::numeric_limits<double>::denorm_min(), "0"},
  });
}

TEST(MoneyFormat, NegativeAmountsCountTheirSignAsADigit) {
  // The sign takes a place in the digit count. -12345 counts as 6, like 123456, and stays in
  // thousands; -123456 counts as 7, like a million, so it moves up to M and shows "-.1M".
  ExpectTexts({
      {-5, "-5"},
      {-0.01, "0"},
      {-12345, "-12.3K"},
      {-123456, "-.1M"},
      {-1e15, "-.1AA"},
  });
}

TEST(MoneyFormat, AmountsThatAreNotFiniteShowTheNearestText) {
  // Infinite income (an absurd ticket level) must not stop the game at its first money text.
  EXPECT_EQ(MoneyFormat::Default(std::numeric_limits<double>::infinity()), "<sprite=0>179.7OMG");
  // Infinity gives the text of the largest finite amount, and its negative that of the lowest.
  EXPECT_EQ(MoneyFormat::DefaultWithoutIcon(std::numeric_limits<double>::infinity()),
            MoneyFormat::DefaultWithoutIcon(std::numeric_limits<double>::max()));
  EXPECT_EQ(MoneyFormat::DefaultWithoutIcon(-std::numeric_limits<double>::infinity()),
            MoneyFormat::DefaultWithoutIcon(-std::numeric_limits<double>::max()));
  // NaN has no nearest amount and shows as zero.
  EXPECT_EQ(MoneyFormat::DefaultWithoutIcon(std::numeric_limits<double>::quiet_NaN()), "0");
}

TEST(MoneyFormat, DigitCountReadsTheNumberText) {
  // With an exponent, the count is the mantissa's whole digits plus that exponent: "1E+15" gives 1
  // + 15 = 16 and "1E-05" gives 1 - 5 = -4. A minus sign adds one, so "-1234.5" gives 5.
  const std::vector<std::pair<const char*, int>> cases = {
      {"0", 1},        {"999.9", 3},      {"1000", 4},   {"1234.56", 4}, {"1E+15", 16},
      {"1.5E+308", 309}, {"1E-05", -4}, {"2.5E-310", -309}, {".5", 2},   {"-1234.5", 5},
  };
  for (const auto& [text, count] : cases) EXPECT_EQ(MoneyFormat::DigitCount(text), count) << text;
  EXPECT_THROW(MoneyFormat::DigitCount("1E+"), std::invalid_argument);
}

TEST(MoneyFormat, FormatsNumberTexts) {
  // Blanks and line ends around the number are accepted, as is a leading plus sign below.
  const MoneyDetail detail = MoneyFormat::GetNumberDetails(" 12345.6\r\n");
  EXPECT_EQ(detail.Number, 12345.6);
  EXPECT_EQ(detail.FormattedNumber, "12.3");
  EXPECT_EQ(detail.Scale, "K");
  EXPECT_EQ(MoneyFormat::GetNumberDetails("+1.5e15").FormattedNumber, "1.5");
  // The scale follows the amount before rounding, so 999.96 has no suffix even though it is shown
  // as "1000".
  EXPECT_EQ(MoneyFormat::GetNumberDetails("999.96").Scale, "");
  // The whole text must be one finite decimal number. Trailing letters, hexadecimal, a decimal
  // comma and a value too large for a double are refused, even though an infinite amount passed as
  // a double is shown.
  for (const char* bad : {"", "12abc", "inf", "nan", "1e999", "0x10", "1,5"}) {
    EXPECT_THROW(MoneyFormat::GetNumberDetails(std::string_view(bad)), std::invalid_argument) << bad;
  }
}

}  // namespace
}  // namespace omnibus
