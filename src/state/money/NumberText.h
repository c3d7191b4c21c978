#pragma once
// Number text as the phone edition's runtime wrote it, so that money text built from it shows
// the same digits on every edition. The runtime rounds a double to 15 significant digits
// (exact binary value, halves away from zero) and then lays those digits out either in its
// general format or in a fixed pattern such as "##0.0". No locale is consulted: "." is always
// the decimal point and there are no group separators.

#include <array>
#include <cstddef>
#include <string_view>

namespace omnibus {

/// A finite double rounded to 15 significant digits.
struct RoundedDigits {
  std::array<char, 15> digits{};  ///< Significant digits '0'..'9', most significant first; only the first `count` are meaningful.
  int count = 0;                  ///< Digits in use, trailing zeros dropped. [Limit: 0 (the value is zero) .. 15]
  int exponent = 0;               ///< Decimal exponent of the first digit: value = d.ddd… × 10^exponent. 0 for zero. [Limit: -324 .. 308]
  bool negative = false;          ///< Sign of a nonzero value; zero (also -0) carries no sign.
};

/// Rounds the exact binary value of `value` to 15 significant digits, halves away from zero.
/// Throws std::invalid_argument for infinity or NaN, which have no digits.
RoundedDigits RoundToDigits15(double value);

/// Room WriteGeneralText needs: "-1.79769313486232E+308" is the longest text.
inline constexpr std::size_t kGeneralTextCapacity = 24;

/// Writes the runtime's default double text and returns the end of what was written:
/// plain digits for exponents -4 … 14 ("1234.5", "0.0001"), otherwise one digit, the other
/// digits after ".", then "E", the sign and at least two exponent digits ("1E+15", "1.5E-05").
/// `out` must have room for kGeneralTextCapacity characters.
char* WriteGeneralText(const RoundedDigits& number, char* out);

/// Largest `decimals` WriteFixedText accepts.
inline constexpr int kFixedTextMaxDecimals = 15;
/// Room WriteFixedText needs for any finite value with kFixedTextMaxDecimals decimals.
inline constexpr std::size_t kFixedTextCapacity = 1 + 309 + 1 + kFixedTextMaxDecimals;

/// Writes the value with the pattern "##0" followed by `decimals` zeros after "." ("##0.0" for 1):
/// the 15-digit value rounded half away from zero to `decimals` places, at least one integer
/// digit, digits beyond the 15th written as "0", and a "-" only if the rounded value is nonzero.
/// Returns the end of what was written. [Limit: 0 <= decimals <= kFixedTextMaxDecimals;
/// `out` must have room for kFixedTextCapacity characters]
char* WriteFixedText(const RoundedDigits& number, int decimals, char* out);

/// Reads a decimal number such as "12", "-0.5", "+1.5e3" or ".5", ignoring white space around it.
/// Fails (returns false, `value` untouched) for anything else, including "inf", "nan", hexadecimal
/// and magnitudes beyond the largest double; magnitudes below the smallest double read as zero.
bool ParseNumber(std::string_view text, double& value);

}  // namespace omnibus
