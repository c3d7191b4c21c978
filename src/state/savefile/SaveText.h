#pragma once
// A save file as one line of text, to carry a game from one machine to another through the
// clipboard, a message or a note: the same line on every platform, and any single character
// changed, dropped or added on the way is refused rather than loaded.
//
//   omnibus-save-v1.<byte count>.<bytes>.<checksum>
//
// <byte count> is the file's size in decimal digits (no leading zero); <bytes> the file in the
// URL-safe base64 alphabet (A-Z a-z 0-9 - _), without padding and with the unused low bits of the
// last character zero; <checksum> the CRC-32 (the zip/PNG one) of every character before the
// last '.', as eight lowercase hex digits. The count makes a dropped or added character of the
// bytes a length error; the checksum catches any changed one. White space around the line (a
// pasted line break) is let through; white space inside it is not.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace omnibus {

/// The text every save line starts with; the digit after "v" is the format's version.
inline constexpr std::string_view kSaveTextPrefix = "omnibus-save-v1.";

/// Which check refused a save text, in the order the reader makes them.
enum class SaveTextCheck {
  Empty,     ///< Nothing but white space.
  Prefix,    ///< Not a save line at all: it does not start with kSaveTextPrefix.
  Version,   ///< A save line of a format version this game does not read (a newer game's).
  Alphabet,  ///< A character that has no place where it stands.
  Length,    ///< A part missing, too long or too short: cut short, or characters dropped or added.
  Checksum,  ///< The checksum does not match what it covers: a character was changed.
  Save,      ///< The text is whole, but the bytes are no save the game can load.
};

/// A refused save text: `check` says which check, what() says what it found, in English.
struct SaveTextRefused : std::runtime_error {
  SaveTextRefused(SaveTextCheck which, const std::string& what) : std::runtime_error(what), check(which) {}
  SaveTextCheck check;
};

/// The check's name as the refusal messages use it ("checksum").
const char* SaveTextCheckName(SaveTextCheck check);

/// The CRC-32 of `bytes` (reflected polynomial 0xEDB88320, start and final xor 0xFFFFFFFF).
std::uint32_t Crc32(std::string_view bytes);

/// The line for the save file `bytes`. [Limit: bytes.size() <= 9999999]
std::string EncodeSaveText(std::span<const std::uint8_t> bytes);

/// The most characters a line of a save of at most `maxBytes` bytes takes, white space around it
/// aside. [Limit: maxBytes <= 9999999]
std::size_t LongestSaveText(std::size_t maxBytes);

/// The file bytes of a save line. Refuses (throws SaveTextRefused) any text that is not exactly
/// a line EncodeSaveText writes, white space around it aside, and any line of more than
/// `maxBytes` bytes (checked before anything is decoded). Never returns a partial result.
std::vector<std::uint8_t> DecodeSaveText(std::string_view text, std::size_t maxBytes);

}  // namespace omnibus
