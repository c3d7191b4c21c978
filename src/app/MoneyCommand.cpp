// `omnibus money [AMOUNT...] [--icon] [--notation letters|scientific|engineering]`: prints each
// amount as the game shows money, one per line, in the letters unless another notation is asked. Without amounts it reads one amount per line from standard input, so that a whole
// table of amounts goes through one process.

#include "app/Command.h"
#include "state/money/MoneyFormat.h"
#include "state/money/NumberText.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace omnibus {
namespace {

struct MoneyOptions {
  std::vector<std::string> amounts;  ///< Amounts from the command line, as typed.
  bool icon = false;                 ///< Print the money icon tag before each text.
  NumberNotation notation = NumberNotation::Letters;
};

constexpr std::size_t kBlockSize = std::size_t{1} << 20;  ///< Bytes read or written at a time.

// Writes amounts' texts in large blocks; a million short lines would otherwise cost a million writes.
class MoneyPrinter {
 public:
  explicit MoneyPrinter(bool icon) : icon_(icon) { buffer_.reserve(kBlockSize + 64); }

  void Print(double amount) {
    // The game never shows a negative amount; the sign is kept apart from the money text.
    if (amount < 0) buffer_ += '-';
    const double shown = amount < 0 ? -amount : amount;
    buffer_ += icon_ ? MoneyFormat::Default(shown) : MoneyFormat::DefaultWithoutIcon(shown);
    buffer_ += '\n';
    if (buffer_.size() >= kBlockSize) Flush();
  }

  /// Hands what is pending to standard output; a failure shows in std::ferror(stdout).
  void Flush() {
    std::fwrite(buffer_.data(), 1, buffer_.size(), stdout);
    buffer_.clear();
  }

 private:
  bool icon_;
  std::string buffer_;
};

// The offending text as an error message quotes it: trimmed, and cut if it is long.
std::string Quoted(std::string_view text) {
  constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
  const auto first = text.find_first_not_of(kWhiteSpace);
  text = first == std::string_view::npos ? std::string_view()
                                          : text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
  constexpr std::size_t kShown = 40;
  return "\"" + std::string(text.substr(0, kShown)) + (text.size() > kShown ? "...\"" : "\"");
}

int PrintStatus(MoneyPrinter& printer) {
  printer.Flush();
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
  std::fputs("omnibus: cannot write to standard output\n", stderr);
  return 1;
}

int PrintArguments(const MoneyOptions& options) {
  std::vector<double> amounts;
  amounts.reserve(options.amounts.size());
  for (const std::string& text : options.amounts) {
    double amount = 0;
    if (!ParseNumber(text, amount)) throw UsageError("amount " + Quoted(text) + " is not a finite number");
    amounts.push_back(amount);
  }
  MoneyPrinter printer(options.icon);
  for (const double amount : amounts) printer.Print(amount);
  return PrintStatus(printer);
}

int PrintStandardInput(const MoneyOptions& options) {
  MoneyPrinter printer(options.icon);
  std::vector<char> block(kBlockSize);
  std::size_t held = 0;  // bytes of an unfinished line kept at the start of `block`
  long long lineNumber = 0;
  auto printLine = [&](std::string_view line) {
    ++lineNumber;
    double amount = 0;
    if (!ParseNumber(line, amount)) {
      printer.Flush();
      throw UsageError("line " + std::to_string(lineNumber) + ": " + Quoted(line) + " is not a finite number");
    }
    printer.Print(amount);
  };

  for (;;) {
    const std::size_t read = std::fread(block.data() + held, 1, block.size() - held, stdin);
    if (read == 0 && std::ferror(stdin)) {
      printer.Flush();
      std::fputs("omnibus: cannot read standard input\n", stderr);
      return 1;
    }
    const std::size_t filled = held + read;
    const char* start = block.data();
    const char* end = start + filled;
    while (const void* newline = std::memchr(start, '\n', static_cast<std::size_t>(end - start))) {
      const char* stop = static_cast<const char*>(newline);
      printLine(std::string_view(start, static_cast<std::size_t>(stop - start)));
      start = stop + 1;
    }
    held = static_cast<std::size_t>(end - start);
    if (read == 0) {
      if (held > 0) printLine(std::string_view(start, held));  // last line without a newline
      return PrintStatus(printer);
    }
    std::memmove(block.data(), start, held);
    if (held == block.size()) block.resize(block.size() * 2);  // one line longer than a block
  }
}

}  // namespace

void AddMoneyCommand(CLI::App& app, CommandRun& run) {
  auto options = std::make_shared<MoneyOptions>();
  CLI::App* command = app.add_subcommand("money", "Print amounts as the game shows money (12345 as 12.3K)");
  command->add_option("amount", options->amounts,
                      "Amounts to print, one line each; without any, one amount per line is read from "
                      "standard input. Negative amounts print \"-\" and the text of their absolute value; "
                      "write -0.5 rather than -.5, or put -- before the amounts");
  command->add_flag("--icon", options->icon, "Put the money icon tag <sprite=0> before each text");
  const std::map<std::string, NumberNotation> notations = {
      {"letters", NumberNotation::Letters},
      {"scientific", NumberNotation::Scientific},
      {"engineering", NumberNotation::Engineering},
  };
  command->add_option("--notation", options->notation,
                      "How large amounts are written: letters (12.3AA, the default), scientific (1.23e16) or "
                      "engineering (12.3e15), as the game's settings offer")
      ->transform(CLI::CheckedTransformer(notations, CLI::ignore_case));
  command->callback([&run, options] {
    run = [options] {
      MoneyFormat::SetNotation(options->notation);
      return options->amounts.empty() ? PrintStandardInput(*options) : PrintArguments(*options);
    };
  });
}

}  // namespace omnibus
