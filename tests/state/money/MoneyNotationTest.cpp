// Money texts in powers of ten: three significant digits cut from the same 15-digit text the
// letters are cut from, and the letters' own text below a thousand.

#include "platform/memory/HeapCount.h"
#include "state/money/MoneyFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace omnibus {
namespace {

/// The notation is the process's: every test leaves the letters behind.
struct MoneyNotation : ::testing::Test {
  void TearDown() override { MoneyFormat::SetNotation(NumberNotation::Letters); }
};

TEST_F(MoneyNotation, WritesThreeSignificantDigitsCutNotRounded) {
  constexpr double kMax = std::numeric_limits<double>::max();
  const struct {
    double amount;
    const char* scientific;
    const char* engineering;
  } cases[] = {
      {0, "0", "0"},
      {12.5, "12.5", "12.5"},
      {999.9, "999.9", "999.9"},
      // Written "999.96" with 15 digits, so below a thousand: the letters round it to "1000".
      {999.96, "1000", "1000"},
      {1000, "1.00e3", "1.00e3"},
      {1999, "1.99e3", "1.99e3"},
      {12345, "1.23e4", "12.3e3"},
      {123456, "1.23e5", "123e3"},
      {999999999999999, "9.99e14", "999e12"},
      // 15 digits round this one up to 10^15, as they do for the letters' "1AA".
      {999999999999999.9, "1.00e15", "1.00e15"},
      {1e15, "1.00e15", "1.00e15"},
      {1e16, "1.00e16", "10.0e15"},
      {1.2345e16, "1.23e16", "12.3e15"},
      {2.16e26, "2.16e26", "216e24"},
      {1e306, "1.00e306", "1.00e306"},
      {kMax, "1.79e308", "179e306"},
      {std::numeric_limits<double>::infinity(), "1.79e308", "179e306"},
      {std::numeric_limits<double>::quiet_NaN(), "0", "0"},
      {1e-300, "0", "0"},
      {std::numeric_limits<double>::denorm_min(), "0", "0"},
      // A negative amount is the sign and its absolute value's text; nothing shows no sign.
      {-5, "-5", "-5"},
      {-999.9, "-999.9", "-999.9"},
      {-0.01, "0", "0"},
      {-12345, "-1.23e4", "-12.3e3"},
      {-1e15, "-1.00e15", "-1.00e15"},
      {-std::numeric_limits<double>::infinity(), "-1.79e308", "-179e306"},
  };
  for (const auto& c : cases) {
    MoneyFormat::SetNotation(NumberNotation::Scientific);
    EXPECT_EQ(MoneyFormat::DefaultWithoutIcon(c.amount), c.scientific) << "amount " << c.amount;
    EXPECT_EQ(MoneyFormat::Default(c.amount), std::string("<sprite=0>") + c.scientific) << "amount " << c.amount;
    MoneyFormat::SetNotation(NumberNotation::Engineering);
    EXPECT_EQ(MoneyFormat::DefaultWithoutIcon(c.amount), c.engineering) << "amount " << c.amount;
    EXPECT_EQ(MoneyFormat::Default(c.amount), std::string("<sprite=0>") + c.engineering) << "amount " << c.amount;
  }
}

TEST_F(MoneyNotation, TheChoiceGovernsTheTextsButNotTheLettersDetail) {
  EXPECT_EQ(MoneyFormat::Notation(), NumberNotation::Letters);
  EXPECT_EQ(MoneyFormat::DefaultWithoutIcon(1.2345e16), "12.3AA");
  MoneyFormat::SetNotation(NumberNotation::Engineering);
  EXPECT_EQ(MoneyFormat::Notation(), NumberNotation::Engineering);
  const MoneyDetail detail = MoneyFormat::GetNumberDetails(1.2345e16);
  EXPECT_EQ(detail.FormattedNumber + detail.Scale, "12.3AA");
  EXPECT_EQ(MoneyFormat::GetMoney(1000).Scale, "K");
  // The explicit notation wins over the setting, either way.
  std::string text;
  MoneyFormat::AppendDefaultWithoutIcon(1.2345e16, NumberNotation::Letters, text);
  EXPECT_EQ(text, "12.3AA");
  MoneyFormat::SetNotation(NumberNotation::Letters);
  text.clear();
  MoneyFormat::AppendDefaultWithoutIcon(1.2345e16, NumberNotation::Scientific, text);
  EXPECT_EQ(text, "1.23e16");
  // A value no build of the game wrote (a damaged preference cast in) means the letters.
  MoneyFormat::SetNotation(static_cast<NumberNotation>(7));
  EXPECT_EQ(MoneyFormat::Notation(), NumberNotation::Letters);
  EXPECT_EQ(MoneyFormat::DefaultWithoutIcon(1.2345e16), "12.3AA");
}

TEST_F(MoneyNotation, AppendingToAKeptLabelAllocatesNothing) {
  // The balance label is rewritten every frame into its own storage.
  std::string text;
  text.reserve(64);
  for (const NumberNotation notation : {NumberNotation::Letters, NumberNotation::Scientific, NumberNotation::Engineering}) {
    MoneyFormat::SetNotation(notation);
    testing::HeapTrace trace;
    for (const double amount : {-std::numeric_limits<double>::infinity(), -12345.0, 0.5, 999.96, 1e15, 1.79e308}) {
      text.clear();
      MoneyFormat::AppendDefault(amount, text);
      text.clear();
      MoneyFormat::AppendDefaultWithoutIcon(amount, text);
    }
    EXPECT_EQ(trace.Allocations(), 0) << static_cast<int>(notation) << "\n" << trace.Sites();
  }
}

}  // namespace
}  // namespace omnibus
