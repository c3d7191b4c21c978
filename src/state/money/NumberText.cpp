#include "state/money/NumberText.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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

// Adds one unit of the last digit in use, carrying through nines; when every digit carries (or
// none is in use) the value becomes one unit of the next place up.
void AddOneAtLastDigit(RoundedDigits& number) {
  int i = number.count - 1;
  while (i >= 0 && number.digits[static_cast<std::size_t>(i)] == '9') --i;
  if (i >= 0) {
    ++number.digits[static_cast<std::size_t>(i)];
    number.count = i + 1;
  } else {
    number.digits[0] = '1';
    number.count = 1;
    ++number.exponent;
  }
}

// The digits of std::to_chars scientific text such as "1.2345e+15" or "5e-324".
struct ScientificText {
  std::array<char, 17> digits{};
  int count = 0;
  int exponent = 0;
};

// to_chars writes one digit, optionally "." and more digits, then "e", a sign and the exponent.
ScientificText ReadScientific(const char* text, const char* end) {
  ScientificText read;
  const auto* e = static_cast<const char*>(std::memchr(text, 'e', static_cast<std::size_t>(end - text)));
  read.digits[0] = text[0];
  read.count = 1;
  if (e - text > 1) {
    std::memcpy(read.digits.data() + 1, text + 2, static_cast<std::size_t>(e - text - 2));
    read.count = static_cast<int>(e - text - 1);
  }
  int exponent = 0;
  for (const char* p = e + 2; p != end; ++p) exponent = exponent * 10 + (*p - '0');
  read.exponent = e[1] == '-' ? -exponent : exponent;
  return read;
}

// The first 15 digits of `text`, one unit of the 15th higher if `up`.
RoundedDigits FirstFifteen(const ScientificText& text, bool up) {
  RoundedDigits number;
  number.count = std::min(text.count, 15);
  std::copy_n(text.digits.begin(), number.digits.size(), number.digits.begin());  // fixed size: no library call
  number.exponent = text.exponent;
  if (up) AddOneAtLastDigit(number);
  DropTrailingZeros(number);
  return number;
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

// Rounds a positive finite double to 15 significant digits.
RoundedDigits RoundMagnitude(double magnitude) {
  char text[32];
  if (magnitude >= std::numeric_limits<double>::min()) {
    // The shortest text that reads back as the value lies within half a binary step of it,
    // which for the 53 bits of a normal double is less than 12 units of the 17th digit. So it
    // rounds to 15 digits as the exact value does unless its 16th and 17th digits are within
    // 12 of the midpoint "50"; with at most 15 digits it is the rounded value itself. Either
    // is much cheaper than rounding the exact value; subnormal values have fewer bits.
    const auto written = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific);
    const ScientificText shortest = ReadScientific(text, written.ptr);
    if (shortest.count <= 15) return FirstFifteen(shortest, false);
    const int tail = (shortest.digits[15] - '0') * 10 + (shortest.count > 16 ? shortest.digits[16] - '0' : 0);
    if (tail <= 38 || tail >= 62) return FirstFifteen(shortest, tail >= 62);
  }

  ScientificText tie;
  std::uint64_t sixteen = 0;
  if (IsTieAtFifteenDigits(magnitude, sixteen, tie.exponent)) {
    // std::to_chars breaks ties to even; the runtime rounds them away from zero.
    tie.count = 16;
    for (int i = 15; i >= 0; --i, sixteen /= 10) {
      tie.digits[static_cast<std::size_t>(i)] = static_cast<char>('0' + sixteen % 10);
    }
    return FirstFifteen(tie, true);
  }
  const auto written = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, 14);
  return FirstFifteen(ReadScientific(text, written.ptr), false);
}

}  // namespace

RoundedDigits RoundToDigits15(double value) {
  if (!std::isfinite(value)) {
    throw std::invalid_argument("RoundToDigits15: the value must be finite (got infinity or NaN)");
  }
  if (value == 0) return RoundedDigits{};
  if (value > 0) return RoundMagnitude(value);
  RoundedDigits number = RoundMagnitude(std::fabs(value));
  number.negative = true;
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
    if (up) AddOneAtLastDigit(rounded);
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
