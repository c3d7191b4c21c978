/*
 * Turns the bytes of a save into one line of ASCII text and back. The encoder builds the line from
 * left to right and takes the checksum over what stands so far, so prefix and count are covered
 * along with the data. The decoder cuts the line at its dots and runs a chain of checks, each
 * ending the call through Refuse; later steps rely on the earlier ones having passed. Both
 * directions share the alphabet, the length formula and the CRC, so a change to one of these
 * changes both.
 */
#include "state/savefile/SaveText.h"

#include <array>
#include <cstdio>

namespace omnibus {
namespace {

// A character's position is its 6-bit value, and MakeDigits derives the reverse table from it.
// Reordering would change every line written and misread the existing ones.
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::string_view kHex = "0123456789abcdef";
constexpr std::string_view kPrefixStem = "omnibus-save-v";
// Seven digits hold 9999999, the limit EncodeSaveText enforces; the three places have to change
// together.
constexpr std::size_t kMaxCountDigits = 7;
constexpr std::size_t kChecksumDigits = 8;

// Entry n is what the CRC register becomes when byte n is shifted out of it, low bit first, so
// Crc32 can take a byte per step. For n = 128, seven plain shifts leave 1, and the eighth gives
// 0xEDB88320.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

/// The value of a base64 character, or -1.
constexpr std::array<std::int8_t, 256> MakeDigits() {
  std::array<std::int8_t, 256> digits{};
  // Zero is the value of 'A', so characters outside the alphabet need the -1 that IsBase64 tests
  // for.
  for (auto& digit : digits) digit = -1;
  for (std::size_t i = 0; i < kAlphabet.size(); ++i) digits[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  return digits;
}

constexpr std::array<std::int8_t, 256> kDigits = MakeDigits();

/// Characters that `bytes` bytes take: four for every three, and one more than the leftover bytes.
std::size_t EncodedLength(std::size_t bytes) { return bytes / 3 * 4 + (bytes % 3 == 0 ? 0 : bytes % 3 + 1); }

// Unlike std::isspace this depends on no locale and accepts a negative char.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// The result is a view into the caller's text. Text of nothing but white space comes out empty.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

/// A character as a message shows it: quoted when printable, named or as a byte otherwise.
std::string Shown(char c) {
  switch (c) {
    case ' ': return "a space";
    case '\t': return "a tab";
    case '\n': return "a line break";
    case '\r': return "a carriage return";
    default: break;
  }
  const auto byte = static_cast<unsigned char>(c);
  if (byte > 0x20 && byte < 0x7F) return std::string("'") + c + "'";
  char hex[16];
  std::snprintf(hex, sizeof hex, "byte 0x%02X", byte);
  return hex;
}

// Callers count on this not returning: the code after each check uses what the check established.
[[noreturn]] void Refuse(SaveTextCheck check, const std::string& what) {
  throw SaveTextRefused(check, std::string(SaveTextCheckName(check)) + ": " + what);
}

/// Refuses the first character of `part` (starting at `offset` in the line) that `fits` refuses.
template <class Fits>
void CheckAlphabet(std::string_view part, std::size_t offset, const char* partName, const char* alphabetName, Fits fits) {
  // Positions in messages count from 1 within the trimmed line. The prefix has 16 characters, so a
  // bad first character of the byte count is reported as character 17. An empty part passes.
  for (std::size_t i = 0; i < part.size(); ++i) {
    if (fits(part[i])) continue;
    Refuse(SaveTextCheck::Alphabet, "character " + std::to_string(offset + i + 1) + " (" + Shown(part[i]) +
                                        ") has no place in the " + partName + ", which is " + alphabetName);
  }
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLowerHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f'); }
bool IsBase64(char c) { return kDigits[static_cast<unsigned char>(c)] >= 0; }

std::string Hex8(std::uint32_t value) {
  std::string text(kChecksumDigits, '0');
  // Fills from the last digit backwards, which keeps leading zeros: 0x1A gives "0000001a".
  for (std::size_t i = kChecksumDigits; i-- > 0; value >>= 4) text[i] = kHex[value & 0xF];
  return text;
}

/// The version a line of another format names ("omnibus-save-v2." gives "2"); empty when the
/// text does not start like a save line at all.
std::string_view OtherVersion(std::string_view text) {
  if (!text.starts_with(kPrefixStem)) return {};
  text.remove_prefix(kPrefixStem.size());
  std::size_t digits = 0;
  while (digits < text.size() && IsDigit(text[digits])) ++digits;
  // Without digits followed by a dot no version can be named, so "omnibus-save-v2" cut before its
  // dot is refused under Prefix rather than Version.
  if (digits == 0 || digits >= text.size() || text[digits] != '.') return {};
  return text.substr(0, digits);
}

}  // namespace

const char* SaveTextCheckName(SaveTextCheck check) {
  switch (check) {
    case SaveTextCheck::Empty: return "empty";
    case SaveTextCheck::Prefix: return "prefix";
    case SaveTextCheck::Version: return "version";
    case SaveTextCheck::Alphabet: return "alphabet";
    case SaveTextCheck::Length: return "length";
    case SaveTextCheck::Checksum: return "checksum";
    case SaveTextCheck::Save: return "save";
  }
  return "?";
}

// The register starts with all bits set, so leading zero bytes affect the result. The usual check
// text "123456789" gives 0xCBF43926, and empty input gives 0.
std::uint32_t Crc32(std::string_view bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const char c : bytes) crc = kCrcTable[(crc ^ static_cast<unsigned char>(c)) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

std::string EncodeSaveText(std::span<const std::uint8_t> bytes) {
  if (bytes.size() > 9999999) throw std::length_error("a save line carries at most 9999999 bytes");
  std::string text(kSaveTextPrefix);
  text += std::to_string(bytes.size());
  text += '.';
  text.reserve(text.size() + EncodedLength(bytes.size()) + 1 + kChecksumDigits);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t group = std::uint32_t{bytes[i]} << 16 | std::uint32_t{bytes[i + 1]} << 8 | bytes[i + 2];
    // Three bytes make 24 bits, taken six at a time from the top: 4D 61 6E gives the values 19,
    // 22, 5, 46, written "TWFu".
    for (int shift = 18; shift >= 0; shift -= 6) text += kAlphabet[group >> shift & 0x3F];
  }
  const std::size_t left = bytes.size() - i;
  if (left > 0) {
    // One or two leftover bytes sit at the top of the group with zeros below, and take one
    // character more than their number. A single FF becomes "_w"; DecodeSaveText insists on those
    // zero bits.
    const std::uint32_t group = std::uint32_t{bytes[i]} << 16 | (left == 2 ? std::uint32_t{bytes[i + 1]} << 8 : 0);
    for (std::size_t k = 0; k <= left; ++k) text += kAlphabet[group >> (18 - 6 * k) & 0x3F];
  }
  // Has to run before the last dot is appended, because the decoder leaves that dot out of what it
  // sums.
  const std::uint32_t crc = Crc32(text);
  text += '.';
  text += Hex8(crc);
  return text;
}

std::size_t LongestSaveText(std::size_t maxBytes) {
  // Counts all seven digits whatever the size, so this is an upper bound: for 10 bytes 16 + 7 + 1
  // + 14 + 1 + 8 = 47, while the real line has two count digits and 42 characters.
  return kSaveTextPrefix.size() + kMaxCountDigits + 1 + EncodedLength(maxBytes) + 1 + kChecksumDigits;
}

std::vector<std::uint8_t> DecodeSaveText(std::string_view raw, std::size_t maxBytes) {
  const std::string_view text = Trimmed(raw);
  if (text.empty()) Refuse(SaveTextCheck::Empty, "there is no text");
  // Comes ahead of the scans below so that their work is bounded by maxBytes. As a result,
  // overlong text of any kind is refused under Length, even without the prefix.
  const std::size_t longest = LongestSaveText(maxBytes);
  if (text.size() > longest) {
    Refuse(SaveTextCheck::Length, "the text has " + std::to_string(text.size()) + " characters, more than a save of " +
                                      std::to_string(maxBytes) + " bytes, the most the game reads, takes");
  }
  if (!text.starts_with(kSaveTextPrefix)) {
    const std::string_view version = OtherVersion(text);
    if (!version.empty()) {
      Refuse(SaveTextCheck::Version, "the text is a save of format version " + std::string(version) +
                                         ", and this game reads version 1 (was it made by a newer game?)");
    }
    Refuse(SaveTextCheck::Prefix, "the text does not start with " + std::string(kSaveTextPrefix) +
                                      ", so it is not a saved game's text");
  }

  const std::size_t start = kSaveTextPrefix.size();
  const std::string_view rest = text.substr(start);
  // In "3.TWFu." plus a checksum the dots are at 1 and 6 of `rest`. Any further dot between them
  // lands in the payload, where the alphabet check refuses it.
  const std::size_t firstDot = rest.find('.');
  const std::size_t lastDot = rest.rfind('.');
  if (firstDot == std::string_view::npos || firstDot == lastDot) {
    Refuse(SaveTextCheck::Length, "the text ends before its checksum: it was cut short");
  }
  const std::string_view count = rest.substr(0, firstDot);
  const std::string_view payload = rest.substr(firstDot + 1, lastDot - firstDot - 1);
  const std::string_view checksum = rest.substr(lastDot + 1);
  // These three checks make the arithmetic below valid: only digits reach the count's c - '0', and
  // no -1 from kDigits reaches the decoding loop.
  CheckAlphabet(count, start, "byte count", "decimal digits", IsDigit);
  CheckAlphabet(payload, start + firstDot + 1, "save data", "letters, digits, '-' and '_'", IsBase64);
  CheckAlphabet(checksum, start + lastDot + 1, "checksum", "the digits 0-9 and a-f", IsLowerHex);

  if (count.empty()) Refuse(SaveTextCheck::Length, "the byte count is missing");
  // A lone "0" is allowed, being the count of an empty file. Refusing "03" keeps one line per
  // file.
  if (count.size() > 1 && count.front() == '0') {
    Refuse(SaveTextCheck::Length, "the byte count " + std::string(count) + " starts with a zero, which the game never writes");
  }
  std::size_t bytes = 0;
  // Stops after eight digits, so the sum cannot overflow however long the count is; anything over
  // seven digits is refused next.
  for (const char c : count.substr(0, kMaxCountDigits + 1)) bytes = bytes * 10 + static_cast<std::size_t>(c - '0');
  if (count.size() > kMaxCountDigits || bytes > maxBytes) {
    Refuse(SaveTextCheck::Length, "the text claims " + std::string(count) + " bytes, more than the " +
                                      std::to_string(maxBytes) + " of the largest save the game reads");
  }
  // Four bytes take exactly 6 characters. This equality is also what makes the loop at the end
  // produce `bytes` bytes.
  if (payload.size() != EncodedLength(bytes)) {
    Refuse(SaveTextCheck::Length, "the text holds " + std::to_string(payload.size()) + " characters of save data where " +
                                      std::to_string(bytes) + " bytes take " + std::to_string(EncodedLength(bytes)) +
                                      ": characters were dropped or added, or the text was cut short");
  }
  if (checksum.size() != kChecksumDigits) {
    Refuse(SaveTextCheck::Length, "the checksum has " + std::to_string(checksum.size()) +
                                      " digits where it takes 8: characters were dropped or added, or the text was "
                                      "cut short");
  }
  // lastDot counts from the end of the prefix, so `start` is added to cover the line from its
  // first character.
  const std::string wanted = Hex8(Crc32(text.substr(0, start + lastDot)));
  if (checksum != wanted) {
    Refuse(SaveTextCheck::Checksum, "the text ends in the checksum " + std::string(checksum) + ", but what it covers gives " +
                                        wanted + ": a character was changed");
  }

  std::vector<std::uint8_t> out;
  out.reserve(bytes);
  std::uint32_t group = 0;
  int bits = 0;
  for (const char c : payload) {
    // `group` holds just the bits not yet output, at most six between rounds. For "TW", 19 and 22
    // join to 0x4D6 in 12 bits; the top eight go out as 4D, and the mask keeps the 6.
    group = group << 6 | static_cast<std::uint32_t>(kDigits[static_cast<unsigned char>(c)]);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<std::uint8_t>(group >> bits));
      group &= (1u << bits) - 1;
    }
  }
  // The bits of the last character past the last byte are zero in every line the game writes.
  if (group != 0) {
    // A single byte FF is "_w"; "_x" would decode to the same byte but leaves 0001 over, so it is
    // refused even with a matching checksum. A nonzero group means the loop ran, so back() has a
    // character to return.
    Refuse(SaveTextCheck::Alphabet, "the last character of the save data (" + Shown(payload.back()) +
                                        ") is not one the game writes there");
  }
  return out;
}

}  // namespace omnibus
