#include "state/money/MoneyFormat.h"

#include "state/money/NumberText.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

namespace omnibus {
namespace {

constexpr std::string_view kIcon = "<sprite=0>";

struct Suffix {
  char letters[5]{};
  int size = 0;
};

// Entry i is the suffix of 10^(3i); entry 0 stays empty.
constexpr std::array<Suffix, MoneyScaleTable::kHighestExponent / 3 + 1> kSuffixes = [] {
  std::array<Suffix, MoneyScaleTable::kHighestExponent / 3 + 1> table{};
  std::size_t next = 1;
  auto add = [&](std::string_view letters) {
    for (std::size_t i = 0; i < letters.size(); ++i) table[next].letters[i] = letters[i];
    table[next++].size = static_cast<int>(letters.size());
  };
  for (const char* single : {"K", "M", "B", "T"}) add(single);
  for (int repeat = 2; repeat <= 5; ++repeat) {
    // Quintupled letters stop at "SSSSS", where 10^306 takes over.
    const char last = repeat == 5 ? 'S' : 'Z';
    for (char letter = 'A'; letter <= last; ++letter) {
      const char repeated[5] = {letter, letter, letter, letter, letter};
      add(std::string_view(repeated, static_cast<std::size_t>(repeat)));
    }
  }
  add("OMG");
  return table;
}();
static_assert(kSuffixes.back().size == 3, "the suffix table must end with OMG at 10^306");

// The exponent that starts at position `at` of a number text (after "+" or "E").
int ExponentAfter(std::string_view text, std::size_t at) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
  if (error != std::errc{} || end == text.data() + at) {
    throw std::invalid_argument("MoneyFormat::DigitCount: \"" + std::string(text) +
                                "\" has no exponent after its sign");
  }
  return value;
}

// Position of `c` in a short number text, or npos; a plain loop beats std::string_view::find's
// library call on texts this short.
std::size_t Find(std::string_view text, char c) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == c) return i;
  }
  return std::string_view::npos;
}

// Read for every money text and written from the settings: an atomic keeps a text made on
// another thread (the tools, tests) well defined, at the cost of a plain load.
std::atomic<NumberNotation> gNotation{NumberNotation::Letters};

// An amount that is not finite reads as the letters read it.
double Finite(double money) {
  if (std::isnan(money)) return 0;
  if (std::isinf(money)) return std::copysign(std::numeric_limits<double>::max(), money);
  return money;
}

// Room for "-1.79e308" or "-179e306".
constexpr std::size_t kPowerTextCapacity = 16;

// Three significant digits of `digits` (a value of at least 1000) and its exponent, in
// scientific or engineering form; returns the end of what was written.
char* WritePowerText(const RoundedDigits& digits, NumberNotation notation, char* out) {
  const auto digit = [&](int i) { return i < digits.count ? digits.digits[static_cast<std::size_t>(i)] : '0'; };
  const int exponent = notation == NumberNotation::Engineering ? digits.exponent - digits.exponent % 3 : digits.exponent;
  const int leading = digits.exponent - exponent + 1;  // 1 to 3 digits before the point
  for (int i = 0; i < leading; ++i) *out++ = digit(i);
  if (leading < 3) {
    *out++ = '.';
    for (int i = leading; i < 3; ++i) *out++ = digit(i);
  }
  *out++ = 'e';
  return std::to_chars(out, out + 4, exponent).ptr;
}

void AppendPowerText(double unformatted, NumberNotation notation, std::string& text) {
  const double money = Finite(unformatted);
  const RoundedDigits magnitude = RoundToDigits15(std::fabs(money));
  if (magnitude.exponent < MoneyFormat::lowestScale) {
    // Below a thousand the letters have no suffix either: their digits are the text.
    const MoneyDetail detail = MoneyFormat::GetNumberDetails(std::fabs(money));
    if (money < 0 && detail.FormattedNumber != "0") text += '-';
    text.append(detail.FormattedNumber);
    return;
  }
  char power[kPowerTextCapacity];
  char* end = power;
  if (money < 0) *end++ = '-';
  end = WritePowerText(magnitude, notation, end);
  text.append(power, static_cast<std::size_t>(end - power));
}

}  // namespace

void MoneyFormat::SetNotation(NumberNotation notation) {
  const bool known = notation == NumberNotation::Scientific || notation == NumberNotation::Engineering;
  gNotation.store(known ? notation : NumberNotation::Letters, std::memory_order_relaxed);
}

NumberNotation MoneyFormat::Notation() { return gNotation.load(std::memory_order_relaxed); }

MoneyDetail::MoneyDetail(double number, std::string formattedNumber, std::string scale)
    : Number(number), FormattedNumber(std::move(formattedNumber)), Scale(std::move(scale)) {}

std::string_view MoneyScaleTable::operator[](int exponent) const {
  if (exponent < MoneyFormat::lowestScale || exponent > kHighestExponent || exponent % 3 != 0) {
    throw std::out_of_range("MoneyFormat::Scales: no suffix for exponent " + std::to_string(exponent) +
                            " (use a multiple of 3 from 3 to 306)");
  }
  const Suffix& suffix = kSuffixes[static_cast<std::size_t>(exponent / 3)];
  return {suffix.letters, static_cast<std::size_t>(suffix.size)};
}

std::string MoneyFormat::Default(double unformatted) {
  std::string text;
  AppendDefault(unformatted, text);
  return text;
}

std::string MoneyFormat::DefaultWithoutIcon(double unformatted) {
  std::string text;
  AppendDefaultWithoutIcon(unformatted, text);
  return text;
}

void MoneyFormat::AppendDefault(double unformatted, std::string& text) {
  text.append(kIcon);
  AppendDefaultWithoutIcon(unformatted, text);
}

void MoneyFormat::AppendDefaultWithoutIcon(double unformatted, std::string& text) {
  AppendDefaultWithoutIcon(unformatted, Notation(), text);
}

void MoneyFormat::AppendDefaultWithoutIcon(double unformatted, NumberNotation notation, std::string& text) {
  if (notation == NumberNotation::Scientific || notation == NumberNotation::Engineering) {
    AppendPowerText(unformatted, notation, text);
    return;
  }
  const MoneyDetail detail = GetNumberDetails(unformatted);
  text.append(detail.FormattedNumber).append(detail.Scale);
}

MoneyDetail MoneyFormat::GetMoney(double unformatted) { return GetNumberDetails(unformatted); }

MoneyDetail MoneyFormat::GetNumberDetails(std::string_view money) {
  double amount = 0;
  if (!ParseNumber(money, amount)) {
    throw std::invalid_argument("MoneyFormat::GetNumberDetails: \"" + std::string(money) +
                                "\" is not a finite number");
  }
  return GetNumberDetails(amount);
}

int MoneyFormat::DigitCount(std::string_view sNum) {
  const std::size_t plus = Find(sNum, '+');
  if (plus != std::string_view::npos && plus > 0) return ExponentAfter(sNum, plus + 1) + 1;
  // "1E-05" would otherwise count as five digits and show as thousands.
  for (std::size_t i = 0; i + 1 < sNum.size(); ++i) {
    if (sNum[i] == 'E' && sNum[i + 1] == '-') {
      if (i > 0) return ExponentAfter(sNum, i + 1) + 1;
      break;
    }
  }
  const std::size_t point = Find(sNum, '.');
  if (point != std::string_view::npos && point > 0) return static_cast<int>(point);
  return static_cast<int>(sNum.size());
}

MoneyDetail MoneyFormat::GetNumberDetails(double money) {
  // An amount past the last finite double reads as the largest amount the letters have, and
  // one that is not a number as nothing: a money text must never stop the game.
  money = Finite(money);
  const RoundedDigits digits = RoundToDigits15(money);
  char general[kGeneralTextCapacity];
  const std::string_view s(general, static_cast<std::size_t>(WriteGeneralText(digits, general) - general));
  const int exponent = DigitCount(s) - 1;

  if (exponent < lowestScale) {
    char fixed[kFixedTextCapacity];
    char* end = WriteFixedText(digits, 1, fixed);
    // The pattern always writes one decimal, so the character after "." is its last.
    if (end[-1] == '0') end = WriteFixedText(digits, 0, fixed);
    return MoneyDetail(money, std::string(fixed, end), std::string());
  }

  const int key = 3 * (exponent / 3);
  const std::string_view suffix = Scales[key];
  const auto leading = static_cast<std::size_t>(exponent - key + 1);  // digits before the point
  char text[5];  // at most three characters, "." and one more: "999.9"
  std::size_t size = 0;

  const std::size_t e = Find(s, 'E');
  if (e != std::string_view::npos && e > 0) {
    // The mantissa, padded with zeros to leading + 3 characters, without its ".".
    char mantissa[kGeneralTextCapacity];
    std::size_t length = 0;
    for (std::size_t i = 0; i < std::max(e, leading + 3); ++i) {
      const char c = i < e ? s[i] : '0';
      if (c != '.') mantissa[length++] = c;
    }
    std::copy_n(mantissa, leading, text);
    size = leading;
    // The decimal is dropped when it is "0", whatever the number of digits before it.
    if (mantissa[leading] != '0') {
      text[size++] = '.';
      text[size++] = mantissa[leading];
    }
  } else if (leading != 1) {
    std::copy_n(s.data(), leading, text);
    size = leading;
    if (s[leading] != '0') {
      text[size++] = '.';
      text[size++] = s[leading];
    }
  } else {
    // A single leading digit keeps its decimal even when it is "0": "1.0K".
    text[0] = s[0];
    text[1] = '.';
    text[2] = s[1];
    size = 3;
  }
  return MoneyDetail(money, std::string(text, size), std::string(suffix));
}

}  // namespace omnibus
