// The literal scanner behind the glyph set: what counts as text, and how it is decoded.

#include "glyphset/LiteralScanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace omnibus::test {
namespace {

// Keeps the decoded text and drops the line numbers. Each literal stays a separate entry, so
// adjacent ones are not joined as a compiler would join them.
std::vector<std::u32string> Texts(std::string_view source) {
  std::vector<std::u32string> texts;
  for (auto& literal : ScanStringLiterals(source)) texts.push_back(literal.text);
  return texts;
}

struct ScanCase {
  const char* name;
  const char* source;
  std::vector<std::u32string> expected;
};

// Sources written as raw strings hand their escapes to the scanner undecoded, while the ordinary
// ones hold the actual bytes. In the octal row \101 gives A and \061 gives 1; an octal escape ends
// after three digits, so the 2 is plain text.
TEST(LiteralScanner, FindsAndDecodesTheLiteralsOfASource) {
  const std::vector<ScanCase> cases{
      {"plain and adjacent", R"(f("ab", "c" "d");)", {U"ab", U"c", U"d"}},
      {"simple escapes", R"x("a\n\t\"\\\'\?")x", {U"a\n\t\"\\'?"}},
      {"utf-8 text", "\"\xe4\xbd\xa0\xe5\xa5\xbd \xc3\x97\"", {U"你好 ×"}},
      {"hex bytes build utf-8", R"("\xe2\x9c\x95\x41")", {U"✕A"}},
      {"octal", R"("\101\0612")", {U"A12"}},
      {"universal names", R"("\u2715\U0001F68C")", {U"✕\U0001F68C"}},
      {"u8, u, U, L prefixes", R"(u8"\u00e9" u"\x4e2d" U"\U00004e2d" L"z")", {U"é", U"中", U"中", U"z"}},
      {"raw string", "R\"(a\\n\"b)\" R\"tag(x)\"y)tag\"", {U"a\\n\"b", U"x)\"y"}},
      {"prefixed raw string", "u8R\"(\xe5\x9c\xb0)\"", {U"地"}},
      {"line comment", "// \"no\"\n\"yes\"", {U"yes"}},
      {"block comment", "/* \"no\" \n */ \"yes\" /**/", {U"yes"}},
      {"comment markers inside a literal", R"("// not a comment" "/*")", {U"// not a comment", U"/*"}},
      {"character literals", R"(c = '"'; d = '\''; e = u8'x'; "s")", {U"s"}},
      {"digit separators", R"(n = 1'000'000; m = 0x1'F; "s" '"')", {U"s"}},
      {"user-defined suffix", R"(auto v = "ab"sv;)", {U"ab"}},
      {"invalid utf-8 is dropped", R"("a\xff\xc3" "b\xe4\xbd")", {U"a", U"b"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Texts(c.source), c.expected) << c.name;
}

TEST(LiteralScanner, ReportsTheLineEachLiteralStartsOn) {
  const auto literals = ScanStringLiterals("\"a\"\n// \"x\"\nR\"(b\nc)\" \"d\"\n\n'e' \"f\"");
  std::vector<int> lines;
  for (const auto& literal : literals) lines.push_back(literal.line);
  EXPECT_EQ(lines, (std::vector<int>{1, 3, 4, 6}));
}

}  // namespace
}  // namespace omnibus::test
