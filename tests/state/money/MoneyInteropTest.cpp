// The money text must match, amount for amount, what the phone edition's runtime produced.
// tests/interop/MoneyReference.cs carries out the same steps on that runtime's own number text
// (its own double.ToString() and the "##0.0" and "##0" patterns); both sides get the same
// ~340,000 amounts, chosen where number text is hardest to get right.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace omnibus {
namespace {

// Amounts from 0 to the largest double, with the sets that separate one rounding from another.
class AmountSet {
 public:
  std::vector<double> Build() {
    LogUniform(80000);
    RandomBits(20000);
    Integers();
    DecimalBoundaries(5000);
    MidpointsAtTheFifteenthDigit(8000);
    MidpointsAfterNines(10000);
    ExactTies(20000);
    PowersOfTen();
    for (const double edge : {0.0, std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::min(),
                                 std::numeric_limits<double>::max(), 0.0001, 999.95, 999.94999999999993}) {
      Add(edge);
    }
    return amounts_;
  }

 private:
  double Uniform() { return static_cast<double>(random_() >> 11) * 0x1p-53; }
  std::uint64_t Below(std::uint64_t limit) { return random_() % limit; }

  void Add(double amount) {
    if (std::isfinite(amount) && amount >= 0) amounts_.push_back(amount);
  }
  void AddWithNeighbours(double amount, int steps) {
    Add(amount);
    double below = amount;
    double above = amount;
    for (int i = 0; i < steps; ++i) {
      Add(below = std::nextafter(below, 0.0));
      Add(above = std::nextafter(above, std::numeric_limits<double>::infinity()));
    }
  }

  void LogUniform(int count) {
    const double low = -4;
    const double high = std::log10(std::numeric_limits<double>::max());
    for (int i = 0; i < count; ++i) Add(std::pow(10.0, low + (high - low) * Uniform()));
  }

  // Every positive finite double is equally likely, subnormals and tiny amounts included.
  void RandomBits(int count) {
    for (int i = 0; i < count; ++i) Add(std::bit_cast<double>(random_() >> 1));
  }

  void Integers() {
    for (int i = 0; i < 10000; ++i) Add(i);
    for (int i = 0; i < 10000; ++i) Add(static_cast<double>(Below(1'000'000)));
    for (int i = 0; i < 10000; ++i) Add(static_cast<double>(Below(std::uint64_t{1} << 53)));
    for (int i = 0; i < 5000; ++i) Add(static_cast<double>(random_()));
  }

  // x.5, x.05 and x.95 decide between the one-decimal and the no-decimal pattern.
  void DecimalBoundaries(int count) {
    for (int i = 0; i < count; ++i) {
      const double whole = static_cast<double>(i % 2 == 0 ? Below(1000) : Below(100'000'000));
      for (const double part : {0.5, 0.05, 0.95, 0.45, 0.55}) AddWithNeighbours(whole + part, 1);
    }
  }

  // A 16-digit decimal ending in 5 at any scale, and the doubles around it: where rounding the
  // exact value and rounding a 17-digit intermediate part.
  void MidpointsAtTheFifteenthDigit(int count) {
    for (int i = 0; i < count; ++i) {
      const std::string text = std::to_string(100'000'000'000'000 + Below(900'000'000'000'000)) + "5e" +
                               std::to_string(static_cast<int>(Below(309)) - 20);
      double amount = 0;
      std::from_chars(text.data(), text.data() + text.size(), amount);
      AddWithNeighbours(amount, 2);
    }
  }

  // Midpoints after a run of nines, such as 1299999999999995 or 1294999999999995 times a power
  // of ten: the 15th digit's rounding carries into the shown digits, so any other rounding of
  // it changes the text.
  void MidpointsAfterNines(int count) {
    for (int i = 0; i < count; ++i) {
      std::string digits = std::to_string(1 + Below(9999));
      if (Below(2) == 0) digits += '4';
      digits.append(15 - digits.size(), '9');
      const std::string text = digits + "5e" + std::to_string(static_cast<int>(Below(312)) - 19);
      double amount = 0;
      std::from_chars(text.data(), text.data() + text.size(), amount);
      AddWithNeighbours(amount, 3);
    }
  }

  // Doubles that are exactly halfway between two 15-digit numbers: odd M × 2^-f whose exact
  // value M × 5^f × 10^-f has 16 digits, and 16-digit odd integers ending in 5 times 10.
  void ExactTies(int count) {
    for (int i = 0; i < count; ++i) {
      const int f = static_cast<int>(Below(24)) - 1;
      if (f < 1) {
        const std::uint64_t sixteen = 1'000'000'000'000'005 + 10 * Below(79'999'999'999'999);
        Add(static_cast<double>(sixteen) * (f == 0 ? 1 : 10));
        continue;
      }
      const double five = std::pow(5.0, f);
      const auto low = static_cast<std::uint64_t>(std::ceil(1e15 / five));
      const auto high = static_cast<std::uint64_t>(std::floor(9999999999999999.0 / five));
      if (high < low) continue;
      Add(std::ldexp(static_cast<double>((low + Below(high - low + 1)) | 1), -f));
    }
  }

  void PowersOfTen() {
    for (int k = -4; k <= 308; ++k) {
      const std::string text = "1e" + std::to_string(k);
      double power = 0;
      std::from_chars(text.data(), text.data() + text.size(), power);
      AddWithNeighbours(power, 3);
    }
  }

  std::mt19937_64 random_{20240611};
  std::vector<double> amounts_;
};

std::vector<std::string> ReadLines(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

int Shell(const std::string& command) {
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST(MoneyInterop, MatchesTheReferenceRuntimeForEveryAmount) {
  ASSERT_EQ(Shell("command -v mcs > /dev/null && command -v mono > /dev/null"), 0)
      << "mcs and mono are needed to build and run the reference (Debian packages mono-mcs and "
         "mono-runtime; ./test installs them)";

  std::string pattern = (std::filesystem::temp_directory_path() / "omnibus-interop-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path folder = pattern;
  const std::string dir = "'" + folder.string() + "'";

  ASSERT_EQ(Shell("mcs -out:" + dir + "/reference.exe '" OMNIBUS_INTEROP_DIR "/MoneyReference.cs' > " + dir +
                  "/mcs.log 2>&1"),
            0)
      << "the reference did not compile; see " << (folder / "mcs.log");

  const std::vector<double> amounts = AmountSet().Build();
  std::vector<std::string> shortest;
  {
    std::ofstream decimal(folder / "amounts.txt");
    std::ofstream bits(folder / "bits.txt");
    for (const double amount : amounts) {
      char text[32];
      shortest.emplace_back(text, std::to_chars(text, text + sizeof text, amount).ptr);
      decimal << shortest.back() << '\n';
      char hex[17];
      *std::to_chars(hex, hex + 16, std::bit_cast<std::uint64_t>(amount), 16).ptr = '\0';
      bits << std::string(16 - std::char_traits<char>::length(hex), '0') << hex << '\n';
    }
  }

  ASSERT_EQ(Shell("'" OMNIBUS_BINARY "' money < " + dir + "/amounts.txt > " + dir + "/ours.txt"), 0);
  ASSERT_EQ(Shell("mono " + dir + "/reference.exe < " + dir + "/bits.txt > " + dir + "/reference.txt"), 0);
  const std::vector<std::string> ours = ReadLines(folder / "ours.txt");
  const std::vector<std::string> reference = ReadLines(folder / "reference.txt");
  ASSERT_EQ(ours.size(), amounts.size());
  ASSERT_EQ(reference.size(), amounts.size());

  int mismatches = 0;
  for (std::size_t i = 0; i < amounts.size(); ++i) {
    if (ours[i] == reference[i]) continue;
    if (++mismatches <= 20) {
      ADD_FAILURE() << "amount " << shortest[i] << ": omnibus shows \"" << ours[i] << "\", the reference \""
                    << reference[i] << "\"";
    }
  }
  EXPECT_EQ(mismatches, 0) << "of " << amounts.size() << " amounts";
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace omnibus
