#pragma once
// Money text of the game. Amounts run from a few coins to the largest double, so every amount
// the player sees is cut to at most four significant digits and a scale suffix: "K", "M", "B",
// "T" (10^3 … 10^12), then doubled letters "AA" … "ZZ" from 10^15, tripled, quadrupled and
// quintupled letters ("AAA", …, "SSSSS" at 10^303) and finally "OMG" at 10^306. The steps read
// the amount's text as the phone edition wrote it (see NumberText.h), so digits beyond the
// shown ones are cut, not rounded, apart from that text's own rounding to 15 digits: 1999 shows
// "1.9K" and 999.96 shows "1000".
//
// Inputs the game never shows:
// - Amounts between 0 and 0.0001 are written "1E-05" and the like; their negative exponent
//   counts as fewer than three digits, so they take the below-1000 path and show "0".
// - Negative amounts go through the same steps, which count the minus sign as a digit: -5
//   shows "-5" and -12345 "-12.3K", but -123456 shows "-.1M" and -1e15 "-.1AA". Show the sign
//   and the absolute value's text instead. The text is always built within bounds.
// - Infinity reads as the largest finite amount ("179.7OMG") and NaN as 0, so a money text
//   never fails; only the text parser refuses them as input.
//
// The player may choose powers of ten instead of the letters (NumberNotation), for the texts
// Default, DefaultWithoutIcon and their Append forms; GetNumberDetails always gives the letters.
// Powers of ten show three significant digits, cut like the letters' digits from the same
// 15-digit text: scientific "1.23e16" (one digit before the point), engineering "12.3e15" (an
// exponent in steps of three, one to three digits before the point). Trailing zeros stay, so
// every amount shows three digits: 1000 is "1.00e3", 10^16 "10.0e15" in engineering. Amounts
// below 1000 (after the 15-digit rounding, so 999.96 too) show as the letters show them. A
// negative amount is "-" and its absolute value's text, unless that text is "0". Infinity and
// NaN read as they do for the letters: "1.79e308" and "0".

#include <cstdint>
#include <string>
#include <string_view>

namespace omnibus {

/// How money texts write large amounts: the game's letters ("12.3AA"), or powers of ten.
enum class NumberNotation : std::int32_t {
  Letters = 0,      ///< "12.3AA": the scale suffixes.
  Scientific = 1,   ///< "1.23e16": one digit before the point.
  Engineering = 2,  ///< "12.3e15": exponents in steps of three.
};

/// One amount as shown to the player, split into digits and suffix.
struct MoneyDetail {
  MoneyDetail(double number, std::string formattedNumber, std::string scale);

  double Number;                ///< The amount that was formatted.
  std::string FormattedNumber;  ///< The shortened digits, e.g. "12.3" for 12345 or "999.9" for 999.94.
  std::string Scale;            ///< The suffix, e.g. "K"; empty below 1000.
};

/// Scale suffixes by decimal exponent, fixed at compile time.
class MoneyScaleTable {
 public:
  static constexpr int kHighestExponent = 306;  ///< Exponent of "OMG", the last suffix.

  /// Suffix for 10^exponent: "K" for 3, "AA" for 15, "OMG" for 306.
  /// Throws std::out_of_range for anything else. [Limit: multiple of 3, 3 … kHighestExponent]
  std::string_view operator[](int exponent) const;
};

/// Formatter behind every money text of the game; its one setting is the notation.
class MoneyFormat {
 public:
  /// Amounts whose decimal exponent is below this get no suffix.
  static constexpr int lowestScale = 3;
  /// Suffix by decimal exponent.
  static constexpr MoneyScaleTable Scales{};

  /// The notation of Default, DefaultWithoutIcon and their Append forms from now on; Letters
  /// until set. A value outside the enumeration means Letters. Any thread may call these.
  static void SetNotation(NumberNotation notation);
  static NumberNotation Notation();

  /// "<sprite=0>" (the money icon of the text's sprite set) followed by the amount's text.
  static std::string Default(double unformatted);
  /// The amount's text without the icon, e.g. "12.3K".
  static std::string DefaultWithoutIcon(double unformatted);
  /// Default's and DefaultWithoutIcon's text appended to `text`: a label refreshed every frame
  /// keeps its storage and allocates nothing.
  static void AppendDefault(double unformatted, std::string& text);
  static void AppendDefaultWithoutIcon(double unformatted, std::string& text);
  /// The amount's text in `notation`, whatever the setting, appended to `text`.
  static void AppendDefaultWithoutIcon(double unformatted, NumberNotation notation, std::string& text);
  /// Same as GetNumberDetails(double).
  static MoneyDetail GetMoney(double unformatted);
  /// The amount cut to its shown digits and letter suffix, whatever the notation.
  static MoneyDetail GetNumberDetails(double money);
  /// Reads `money` as a decimal number ("." as decimal point, white space around ignored) and
  /// formats it. Throws std::invalid_argument if it is not a finite number.
  static MoneyDetail GetNumberDetails(std::string_view money);
  /// Digits before the decimal point of a number text, as the steps count them: the exponent
  /// plus 1 when the text has one ("1.5E+15" → 16, "1E-05" → -4), else the characters before
  /// a "." that is not the first character ("999.9" → 3), else the length ("1000" → 4).
  /// Throws std::invalid_argument if an "E" is not followed by an exponent.
  static int DigitCount(std::string_view sNum);
};

}  // namespace omnibus
