// The save file as one line of text: what a line looks like, that every file comes back byte for
// byte, and that no single slip of a finger or a copy gets through.

#include "state/savefile/SaveText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace omnibus {
namespace {

constexpr std::size_t kMax = 1024 * 1024;

std::vector<std::uint8_t> Bytes(std::size_t count, unsigned seed = 7) {
  std::vector<std::uint8_t> bytes(count);
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>((i * 131 + seed * 17 + i / 7) & 0xFF);
  return bytes;
}

/// `body` with the checksum the game would write after it.
std::string Seal(const std::string& body) {
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", Crc32(body));
  return body + "." + hex;
}

/// The check that refused `text`, or nothing when it was taken.
std::optional<SaveTextCheck> Refusal(const std::string& text, std::size_t maxBytes = kMax) {
  try {
    (void)DecodeSaveText(text, maxBytes);
    return std::nullopt;
  } catch (const SaveTextRefused& refused) {
    return refused.check;
  }
}

TEST(SaveText, ALineIsThePrefixTheCountTheBytesAndTheirChecksum) {
  // The checksum is the common CRC-32 (zip, PNG): the same line on every platform.
  EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
  EXPECT_EQ(EncodeSaveText(std::vector<std::uint8_t>{0x00, 0xFF, 0x10}), "omnibus-save-v1.3.AP8Q.76510831");
}

TEST(SaveText, EveryFileComesBackByteForByte) {
  std::vector<std::vector<std::uint8_t>> files;
  for (std::size_t size : {0, 1, 2, 3, 4, 5, 6, 7, 9561}) files.push_back(Bytes(size));
  std::vector<std::uint8_t> every(256);
  for (int i = 0; i < 256; ++i) every[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  files.push_back(every);
  for (const auto& bytes : files) {
    const std::string line = EncodeSaveText(bytes);
    EXPECT_EQ(line.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_."),
              std::string::npos)
        << line;
    EXPECT_EQ(DecodeSaveText(line, kMax), bytes) << line;
    // A pasted line often brings a line break or spaces around it.
    EXPECT_EQ(DecodeSaveText(" \t" + line + "\r\n", kMax), bytes) << line;
  }
}

TEST(SaveText, EverySingleChangedDroppedOrAddedCharacterIsRefused) {
  const std::string small = EncodeSaveText(Bytes(10));
  const std::string real = EncodeSaveText(Bytes(9561));
  std::vector<std::size_t> realPlaces;
  for (std::size_t i = 0; i < 40; ++i) realPlaces.push_back(i);
  for (std::size_t i = 6000; i < 6010; ++i) realPlaces.push_back(i);
  for (std::size_t i = real.size() - 20; i < real.size(); ++i) realPlaces.push_back(i);
  std::vector<std::size_t> smallPlaces;
  for (std::size_t i = 0; i < small.size(); ++i) smallPlaces.push_back(i);

  for (const auto& [line, places] : {std::pair{small, smallPlaces}, std::pair{real, realPlaces}}) {
    for (const std::size_t at : places) {
      std::string dropped = line;
      dropped.erase(at, 1);
      EXPECT_TRUE(Refusal(dropped)) << "dropped character " << at << " of " << line.size();
      for (int c = 1; c < 256; ++c) {
        const char other = static_cast<char>(c);
        if (other != line[at]) {
          std::string changed = line;
          changed[at] = other;
          EXPECT_TRUE(Refusal(changed)) << "character " << at << " changed to " << c;
        }
        // White space before the first or after the last character is the one thing let through.
        const bool space = other == ' ' || (other >= '\t' && other <= '\r');
        if (at == 0 && space) continue;
        std::string added = line;
        added.insert(at, 1, other);
        EXPECT_TRUE(Refusal(added)) << "character " << c << " added at " << at;
      }
    }
    for (const char other : {'A', '0', 'a', '.', '-', '_'}) {
      EXPECT_TRUE(Refusal(line + other)) << "character " << other << " added at the end";
    }
  }
}

TEST(SaveText, EachDamageIsRefusedByTheCheckThatFindsIt) {
  const std::string line = EncodeSaveText(Bytes(10));
  const std::string prefix = "omnibus-save-v1.";
  std::string upper = line;
  upper[line.size() - 1] = 'A';  // the line's last checksum digit is a-f or a digit
  std::string innerBreak = line;
  innerBreak.insert(30, "\n");
  const struct {
    const char* name;
    std::string text;
    std::size_t maxBytes;
    SaveTextCheck check;
  } cases[] = {
      {"empty", "", kMax, SaveTextCheck::Empty},
      {"only white space", " \r\n\t", kMax, SaveTextCheck::Empty},
      {"not a save line", "Hello, world", kMax, SaveTextCheck::Prefix},
      {"another game's prefix", "omnibus-saves-v1." + line.substr(prefix.size()), kMax, SaveTextCheck::Prefix},
      {"a newer format", "omnibus-save-v2." + line.substr(prefix.size()), kMax, SaveTextCheck::Version},
      {"cut after the prefix", prefix, kMax, SaveTextCheck::Length},
      {"cut in the middle", line.substr(0, line.size() / 2), kMax, SaveTextCheck::Length},
      {"cut before the checksum", line.substr(0, line.size() - 9), kMax, SaveTextCheck::Length},
      {"cut in the checksum", line.substr(0, line.size() - 3), kMax, SaveTextCheck::Length},
      {"a character outside the alphabet", Seal(prefix + "3.AP+Q"), kMax, SaveTextCheck::Alphabet},
      {"padding", Seal(prefix + "2.AP8="), kMax, SaveTextCheck::Alphabet},
      {"a letter in the count", Seal(prefix + "3x.AP8Q"), kMax, SaveTextCheck::Alphabet},
      {"an upper-case checksum digit", upper, kMax, SaveTextCheck::Alphabet},
      {"a line break inside", innerBreak, kMax, SaveTextCheck::Alphabet},
      {"spare bits set in the last character", Seal(prefix + "1._x"), kMax, SaveTextCheck::Alphabet},
      {"a count with a leading zero", Seal(prefix + "03.AP8Q"), kMax, SaveTextCheck::Length},
      {"no count", Seal(prefix + ".AP8Q"), kMax, SaveTextCheck::Length},
      {"a count that does not match", Seal(prefix + "4.AP8Q"), kMax, SaveTextCheck::Length},
      {"more bytes than a save may hold", line, 9, SaveTextCheck::Length},
      {"a count of eight digits", Seal(prefix + "10000000.AP8Q"), kMax, SaveTextCheck::Length},
      {"longer than any save", prefix + std::string(2 * kMax, 'A'), kMax, SaveTextCheck::Length},
      {"a checksum that does not match", prefix + "3.AP8Q.76510832", kMax, SaveTextCheck::Checksum},
  };
  for (const auto& damage : cases) {
    try {
      (void)DecodeSaveText(damage.text, damage.maxBytes);
      ADD_FAILURE() << damage.name << ": taken";
    } catch (const SaveTextRefused& refused) {
      EXPECT_EQ(refused.check, damage.check) << damage.name << ": " << refused.what();
      // The message starts with the check's name, so a player's report says which one failed.
      EXPECT_EQ(std::string(refused.what()).rfind(std::string(SaveTextCheckName(damage.check)) + ": ", 0), 0u)
          << refused.what();
    }
  }
}

}  // namespace
}  // namespace omnibus
