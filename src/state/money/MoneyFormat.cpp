#include "state/money/MoneyFormat.h"

#include "state/money/NumberText.h"

#include <algorithm>
#include <array>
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

}  // namespace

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
  MoneyDetail detail = GetNumberDetails(unformatted);
  return std::move(detail.FormattedNumber.append(detail.Scale));
}

void MoneyFormat::AppendDefault(double unformatted, std::string& text) {
  text.append(kIcon);
  AppendDefaultWithoutIcon(unformatted, text);
}

void MoneyFormat::AppendDefaultWithoutIcon(double unformatted, std::string& text) {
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
  if (std::isnan(money)) money = 0;
  if (std::isinf(money)) money = std::copysign(std::numeric_limits<double>::max(), money);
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
