// Runs the built `omnibus money` as a user would, with amounts on the command line or on
// standard input.

#include "ToolRun.h"
#include "state/money/MoneyFormat.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace omnibus {
namespace {

using testing::ToolResult;

// Runs the tool's `money` subcommand and compares its output, error text and exit status with what
// is expected. The helper puts the subcommand before the arguments and passes the second parameter
// on as standard input, which the tool reads when the command line holds no amounts. The two
// routes differ on bad input: a bad argument stops the run before anything is printed, while a bad
// input line comes after the results of the lines before it. Every call is a new process, so the
// tests share no state.
ToolResult Money(std::vector<std::string> arguments, const std::string& input = "") {
  arguments.insert(arguments.begin(), "money");
  return testing::RunTool(arguments, input);
}

TEST(MoneyCommand, PrintsEachAmountOnItsOwnLine) {
  // Below a thousand the text is rounded to one decimal, so 999.96 becomes 1000 without a suffix,
  // while 1000 itself is 1.0K. The last amount is the largest finite double.
  const ToolResult outcome = Money({"0", "12.5", "999.96", "1000", "1e15", "1.7976931348623157e308"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, "0\n12.5\n1000\n1.0K\n1AA\n179.7OMG\n");
  EXPECT_EQ(outcome.err, "");
}

TEST(MoneyCommand, ReadsStandardInputWithoutAmounts) {
  // Blanks around a number, a carriage return, a plus sign and a missing final line break are all
  // accepted.
  ToolResult outcome = Money({}, "12345\n  1e15 \r\n+999.96\n7");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, "12.3K\n1AA\n1000\n7\n");

  // Enough lines to cross the reader's block boundaries at every possible offset.
  std::string input;
  std::string expected;
  for (int i = 0; i < 300000; ++i) {
    // Multiples of 1.25 in this range are exact in a double, and 17 digits carry a double through
    // text unchanged, so the tool parses the very amount the expected text is made from.
    const double amount = i * 1.25;
    std::ostringstream line;
    line.precision(17);
    line << amount << '\n';
    input += line.str();
    expected += MoneyFormat::DefaultWithoutIcon(amount) + "\n";
  }
  outcome = Money({}, input);
  EXPECT_EQ(outcome.status, 0);
  // Comparing inside EXPECT_TRUE keeps a failure from printing both texts, each 300000 lines long.
  EXPECT_TRUE(outcome.out == expected) << "output of the 300000-line input differs";

  // Empty input holds no lines and prints nothing, unlike an empty line, which is an error.
  EXPECT_EQ(Money({}, "").out, "");
}

TEST(MoneyCommand, PutsTheIconBeforeEachTextOnRequest) {
  EXPECT_EQ(Money({"--icon", "1000", "-5"}).out, "<sprite=0>1.0K\n-<sprite=0>5\n");
  EXPECT_EQ(Money({"--icon"}, "12.5\n").out, "<sprite=0>12.5\n");
}

TEST(MoneyCommand, WritesPowersOfTenOnlyWhenAsked) {
  // 1.2345e16 is 12.345 times 1e15, the AA unit, hence 12.3AA. Scientific notation writes it as
  // 1.23e16; engineering keeps the exponent a multiple of three, hence 12.3e15. Amounts below a
  // thousand, such as 999.9, stay plain.
  EXPECT_EQ(Money({"1.2345e16"}).out, "12.3AA\n");
  EXPECT_EQ(Money({"--notation", "scientific", "999.9", "1.2345e16", "-12345"}).out, "999.9\n1.23e16\n-1.23e4\n");
  EXPECT_EQ(Money({"--notation", "Engineering", "--icon"}, "1.2345e16\n").out, "<sprite=0>12.3e15\n");
  EXPECT_EQ(Money({"--notation", "letters", "1.2345e16"}).out, "12.3AA\n");
  const ToolResult refused = Money({"--notation", "roman", "1"});
  EXPECT_NE(refused.status, 0);
  EXPECT_EQ(refused.out, "");
}

TEST(MoneyCommand, PrintsNegativeAmountsAsSignAndAbsoluteText) {
  const ToolResult outcome = Money({"-5", "-1234.5", "-1e15", "-0"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out, "-5\n-1.2K\n-1AA\n0\n");
  // Only digits after the sign mark a number for the option parser; "--" lets any text through.
  EXPECT_EQ(Money({"--", "-.5", "-5"}).out, "-0.5\n-5\n");
  // With a suffix the digits are cut, not rounded: 123.456 thousand gives 123.4K, where rounding
  // would give 123.5K.
  EXPECT_EQ(Money({}, "-123456\n").out, "-123.4K\n");
}

TEST(MoneyCommand, StopsAtTheFirstLineThatIsNotAFiniteNumber) {
  struct BadInput {
    const char* input;
    const char* printed;  // lines before the bad one
    const char* message;
  };
  const std::vector<BadInput> cases = {
      {"1\n2\n12abc\n4\n", "1\n2\n", "omnibus: line 3: \"12abc\" is not a finite number\n"},
      {"1\n\n3\n", "1\n", "omnibus: line 2: \"\" is not a finite number\n"},
      {"5\r\n 0x10 \r\n", "5\n", "omnibus: line 2: \"0x10\" is not a finite number\n"},
      {"inf\n", "", "omnibus: line 1: \"inf\" is not a finite number\n"},
      {"nan", "", "omnibus: line 1: \"nan\" is not a finite number\n"},
      {"1e999\n", "", "omnibus: line 1: \"1e999\" is not a finite number\n"},
  };
  for (const auto& [input, printed, message] : cases) {
    const ToolResult outcome = Money({}, input);
    EXPECT_EQ(outcome.status, 2) << input;
    EXPECT_EQ(outcome.out, printed) << input;
    EXPECT_EQ(outcome.err, message) << input;
  }
}

TEST(MoneyCommand, RejectsABadAmountArgumentBeforePrinting) {
  ToolResult outcome = Money({"5", "12abc"});
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err, "omnibus: amount \"12abc\" is not a finite number\n");

  // The `--` is needed because a minus sign without a digit after it would be taken for an option.
  outcome = Money({"--", "-inf"});
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.err, "omnibus: amount \"-inf\" is not a finite number\n");
}

}  // namespace
}  // namespace omnibus
