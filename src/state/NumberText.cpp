#include "state/NumberText.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <system_error>

namespace omnibus {
namespace {

constexpr std::uint64_t kTen15 = 1'000'000'000'000'000ULL;
constexpr std::uint64_t kTen16 = 10 * kTen15;

constexpr std::array<std::uint64_t, 23> kPowersOfFive = [] {
  std::array<std::uint64_t, 23> powers{};
  std::uint64_t power = 1;
  for (auto& entry : powers) {
    entry = power;
    power *= 5;
  }
  return powers;
}();

// A positive double is an exact tie at the 15th digit when its exact decimal value is a
// 16-digit integer D ending in 5 times 10^e. Written as M × 2^e with M odd, that needs
// D = M × 5^-e for e < 0 and D = M / 5^e for e >= 0; as M < 2^53 < 5^23, only |e| <= 22 can tie.
// On a tie, `sixteen` receives D and `exponent` the decimal exponent of its first digit.
bool IsTieAtFifteenDigits(double magnitude, std::uint64_t& sixteen, int& exponent) {
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const int biased = static_cast<int>(bits >> 52);
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
  int binaryExponent = -1074;
  if (biased != 0) {
    mantissa |= std::uint64_t{1} << 52;
    binaryExponent = biased - 1075;
  }
  const int zeros = std::countr_zero(mantissa);
  mantissa >>= zeros;
  binaryExponent += zeros;
  if (binaryExponent > 22 || binaryExponent < -22) return false;
  const std::uint64_t power = kPowersOfFive[static_cast<std::size_t>(std::abs(binaryExponent))];
  std::uint64_t digits = 0;
  if (binaryExponent >= 0) {
    if (mantissa % power != 0) return false;
    digits = mantissa / power;
  } else {
    if (mantissa > (kTen16 - 1) / power) return false;
    digits = mantissa * power;
  }
  if (digits < kTen15 || digits >= kTen16 || digits % 10 != 5) return false;
  sixteen = digits;
  exponent = 15 + binaryExponent;
  return true;
}

void DropTrailingZeros(RoundedDigits& number) {
  while (number.count > 0 && number.digits[static_cast<std::size_t>(number.count - 1)] == '0') {
    --number.count;
  }
}

// Takes the digits and exponent of std::to_chars scientific text such as "1.2345e+15" or
// "5e-324"; false, leaving `number` alone, when the text has more than 15 digits.
bool ReadScientific(const char* text, const char* end, RoundedDigits& number) {
  const char* e = std::find(text, end, 'e');
  const bool hasPoint = e - text > 1;
  if (e - text - (hasPoint ? 1 : 0) > 15) return false;
  number.count = 0;
  for (const char* p = text; p != e; ++p) {
    if (*p != '.') number.digits[static_cast<std::size_t>(number.count++)] = *p;
  }
  const char* exponent = e + 1;
  if (*exponent == '+') ++exponent;
  std::from_chars(exponent, end, number.exponent);
  DropTrailingZeros(number);
  return true;
}

// Decimal exponent of the first significant digit of a number text that std::from_chars took
// whole but could not hold, to tell a magnitude too large from one too small.
long long DecimalMagnitude(const char* p, const char* end) {
  long long magnitude = 0;
  bool seenDigit = false;
  bool afterPoint = false;
  if (*p == '-') ++p;
  for (; p != end && *p != 'e' && *p != 'E'; ++p) {
    if (*p == '.') {
      afterPoint = true;
    } else if (seenDigit || *p != '0') {
      seenDigit = true;
      if (!afterPoint) ++magnitude;
    } else if (afterPoint) {
      --magnitude;
    }
  }
  if (p == end) return magnitude - 1;
  ++p;
  if (p != end && *p == '+') ++p;
  long long exponent = 0;
  if (std::from_chars(p, end, exponent).ec == std::errc::result_out_of_range) {
    exponent = *p == '-' ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
  }
  return magnitude - 1 + std::clamp<long long>(exponent, std::numeric_limits<int>::min(),
                                               std::numeric_limits<int>::max());
}

}  // namespace

RoundedDigits RoundToDigits15(double value) {
  if (!std::isfinite(value)) {
    throw std::invalid_argument("RoundToDigits15: the value must be finite (got infinity or NaN)");
  }
  RoundedDigits number;
  if (value == 0) return number;
  number.negative = value < 0;
  const double magnitude = std::fabs(value);

  // The shortest text that reads back as the value is, when it has at most 15 digits, also
  // the value rounded to 15 digits: with 53 significant bits a different 15-digit neighbour
  // would lie farther than half a binary step away. It is much cheaper than rounding the exact
  // value, but subnormal values have fewer bits and need the exact rounding.
  char text[32];
  std::to_chars_result written{};
  if (magnitude >= std::numeric_limits<double>::min()) {
    written = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific);
    if (ReadScientific(text, written.ptr, number)) return number;
  }

  std::uint64_t sixteen = 0;
  int exponent = 0;
  if (IsTieAtFifteenDigits(magnitude, sixteen, exponent)) {
    // std::to_chars breaks ties to even; the runtime rounds them away from zero.
    std::uint64_t fifteen = sixteen / 10 + 1;
    if (fifteen == kTen15) {
      fifteen /= 10;
      ++exponent;
    }
    for (int i = 14; i >= 0; --i) {
      number.digits[static_cast<std::size_t>(i)] = static_cast<char>('0' + fifteen % 10);
      fifteen /= 10;
    }
    number.count = 15;
    number.exponent = exponent;
    DropTrailingZeros(number);
    return number;
  }
  written = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, 14);
  ReadScientific(text, written.ptr, number);
  return number;
}

char* WriteGeneralText(const RoundedDigits& number, char* out) {
  if (number.count == 0) {
    *out++ = '0';
    return out;
  }
  if (number.negative) *out++ = '-';
  const char* digits = number.digits.data();
  const int count = number.count;
  const int exponent = number.exponent;
  if (exponent >= 15 || exponent < -4) {
    *out++ = digits[0];
    if (count > 1) {
      *out++ = '.';
      out = std::copy(digits + 1, digits + count, out);
    }
    *out++ = 'E';
    *out++ = exponent < 0 ? '-' : '+';
    const int size = std::abs(exponent);
    if (size < 10) *out++ = '0';
    return std::to_chars(out, out + 3, size).ptr;
  }
  if (exponent < 0) {
    *out++ = '0';
    *out++ = '.';
    out = std::fill_n(out, -exponent - 1, '0');
    return std::copy(digits, digits + count, out);
  }
  const int integerDigits = exponent + 1;
  if (count <= integerDigits) {
    out = std::copy(digits, digits + count, out);
    return std::fill_n(out, integerDigits - count, '0');
  }
  out = std::copy(digits, digits + integerDigits, out);
  *out++ = '.';
  return std::copy(digits + integerDigits, digits + count, out);
}

char* WriteFixedText(const RoundedDigits& number, int decimals, char* out) {
  if (decimals < 0 || decimals > kFixedTextMaxDecimals) {
    throw std::invalid_argument("WriteFixedText: decimals must be 0 to 15");
  }
  RoundedDigits rounded = number;
  // Significant digits that reach down to the last decimal place.
  const int kept = number.exponent + 1 + decimals;
  if (number.count > 0 && kept < number.count) {
    const bool up = kept >= 0 && number.digits[static_cast<std::size_t>(kept)] >= '5';
    rounded.count = std::max(kept, 0);
    if (up) {
      int i = rounded.count - 1;
      while (i >= 0 && rounded.digits[static_cast<std::size_t>(i)] == '9') --i;
      if (i >= 0) {
        ++rounded.digits[static_cast<std::size_t>(i)];
        rounded.count = i + 1;
      } else {
        // All nines (or nothing kept): the value becomes one unit of the next place up.
        rounded.digits[0] = '1';
        rounded.count = 1;
        ++rounded.exponent;
      }
    }
    DropTrailingZeros(rounded);
  }

  auto digitAt = [&rounded](int index) {
    return index >= 0 && index < rounded.count ? rounded.digits[static_cast<std::size_t>(index)] : '0';
  };
  if (rounded.count == 0) {
    *out++ = '0';
  } else {
    if (rounded.negative) *out++ = '-';
    if (rounded.exponent < 0) {
      *out++ = '0';
    } else {
      for (int i = 0; i <= rounded.exponent; ++i) *out++ = digitAt(i);
    }
  }
  if (decimals > 0) {
    *out++ = '.';
    for (int place = 1; place <= decimals; ++place) {
      *out++ = rounded.count == 0 ? '0' : digitAt(rounded.exponent + place);
    }
  }
  return out;
}

bool ParseNumber(std::string_view text, double& value) {
  constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
  const auto first = text.find_first_not_of(kWhiteSpace);
  if (first == std::string_view::npos) return false;
  text = text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
  const char* p = text.data();
  const char* end = p + text.size();
  if (*p == '+') {
    ++p;
    if (p == end || *p == '-') return false;
  }
  double parsed = 0;
  const auto [stop, error] = std::from_chars(p, end, parsed, std::chars_format::general);
  if (stop != end) return false;
  if (error == std::errc::result_out_of_range) {
    if (DecimalMagnitude(p, end) >= 0) return false;
    parsed = *p == '-' ? -0.0 : 0.0;
  } else if (error != std::errc{} || !std::isfinite(parsed)) {
    return false;
  }
  value = parsed;
  return true;
}

}  // namespace omnibus
