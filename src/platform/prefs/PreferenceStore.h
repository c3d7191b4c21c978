#pragma once
// The player's preferences: small values by key that outlive a run (volume, language, the
// last screen seen). Each key holds one type, as the game's code was written to expect.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace omnibus {

/// A key-value store of text, int and float values, kept in one JSON file that is replaced
/// atomically on every change, or in memory only. Use it from the game's main thread.
///
/// The file holds three objects by type: {"floats": {...}, "ints": {...}, "strings": {...}}.
/// Finite floats are written so they read back to the very same float; NaN and the infinities
/// are written as the strings "nan", "inf" and "-inf". Text that is not valid UTF-8 is written
/// with U+FFFD in place of the invalid bytes.
class PreferenceStore {
 public:
  /// Loads `file` if it exists. A damaged file (not JSON, or not the shape above) is moved aside
  /// to "<name>.damaged-YYYYMMDDTHHMMSS" (LocalClock time), reported with Log::Error, and the
  /// store starts empty; an unreadable one is reported, the store starts empty and its first
  /// change replaces the file. Never throws for the file's sake. The file's folder must exist by
  /// the first change.
  explicit PreferenceStore(std::filesystem::path file);
  /// A file larger than this is unreadable: real ones hold a few hundred bytes. [bytes]
  static constexpr std::size_t kMaxFileBytes = 1024 * 1024;
  /// In memory only: never touches a file (tests and tools that must leave the player's files be).
  PreferenceStore();
  /// Switches PlayerPrefs back to its built-in in-memory store if this store was the one in use.
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  /// A Get for a key that is missing or holds another type returns the default. A Set replaces
  /// the key's value and type. A change that cannot be written is reported with Log::Error and
  /// kept in memory; the next change writes it again.
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  void SetString(std::string_view key, std::string_view value);
  int GetInt(std::string_view key, int defaultValue = 0) const;
  void SetInt(std::string_view key, int value);
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  void SetFloat(std::string_view key, float value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  /// The file behind the store; empty for an in-memory store.
  const std::filesystem::path& File() const { return file_; }

 private:
  using Value = std::variant<std::string, int, float>;

  void Set(std::string_view key, Value value);
  void Load();
  void Save() const;

  std::filesystem::path file_;
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace omnibus
