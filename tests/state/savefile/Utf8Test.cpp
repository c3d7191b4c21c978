/*
 * Pins down which byte strings count as valid UTF-8 and how text is escaped before it is shown,
 * including quoted text and messages whose parts were escaped earlier.
 */
#include "state/savefile/Utf8.h"

#include <gtest/gtest.h>

namespace omnibus {
namespace {

TEST(Utf8Text, OnlyStrictUtf8IsValid) {
  for (const char* valid : {"", "CityUnlocked01", "\xe4\xb8\xad\xe6\x96\x87", "\xf0\x9f\x9a\x8c", "\x1b"}) {
    EXPECT_TRUE(IsValidUtf8(valid)) << valid;
  }
  // In order: a byte that never occurs in UTF-8, a lead byte with nothing after it, an overlong
  // slash, the surrogate U+D800, U+110000 just past the last code point, and a three-byte
  // character cut short.
  for (const char* invalid : {"\xff", "Caf\xe9", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xe4\xb8"}) {
    EXPECT_FALSE(IsValidUtf8(invalid)) << Printable(invalid);
  }
}

TEST(Utf8Text, PrintableWritesOutWhatATerminalWouldActOn) {
  // The C1 case splits its literal after \x9b because a hex escape would otherwise take in the
  // digits 31 too.
  const struct {
    std::string text;
    const char* printable;
  } cases[] = {
      {"CurrentBalance", "CurrentBalance"},
      {"\xe4\xb8\xad\xe6\x96\x87 caf\xc3\xa9", "\xe4\xb8\xad\xe6\x96\x87 caf\xc3\xa9"},  // characters, not controls
      {"\x1b[2J\x07\r\n\x7f", "\\x1b[2J\\x07\\x0d\\x0a\\x7f"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"\xc2\x9b" "31m \xc2\x85", "\\u009b31m \\u0085"},                  // C1 controls
      {"\xff\xc0\xaf", "\\xff\\xc0\\xaf"},                                 // not UTF-8
      {"back\\slash", "back\\\\slash"},
  };
  for (const auto& c : cases) EXPECT_EQ(Printable(c.text), c.printable) << c.printable;
  EXPECT_EQ(Quoted("a\x1b"), "\"a\\x1b\"");
  // A message whose quoted parts are escaped already keeps them as they are.
  EXPECT_EQ(SafeForTerminal("key \"Caf\\xe9\" and \x1b[2J"), "key \"Caf\\xe9\" and \\x1b[2J");
}

}  // namespace
}  // namespace omnibus
