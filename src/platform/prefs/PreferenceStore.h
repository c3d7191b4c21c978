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
#include <vector>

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
  enum class Access {
    ReadWrite,  ///< The game: every change replaces the file.
    ReadOnly,   ///< A tool that only shows data: the file is read and never written or moved.
  };

  /// What went wrong with the file when the store opened it; empty `reason` when nothing did.
  struct Problem {
    std::string reason;             ///< Why the file could not be used, in a few words.
    std::filesystem::path keptAs;   ///< Where the unusable file now is; empty when it stayed.
    /// The file could be neither read nor moved aside: the store keeps its changes in memory
    /// and never writes, so the file is never replaced.
    bool detached = false;
  };

  /// Loads `file` if it exists. A file that cannot be used (unreadable, not JSON, or not the
  /// shape above) is moved aside to "<name>.damaged-YYYYMMDDTHHMMSS" (LocalClock time),
  /// reported with Log::Error and in problem(), and the store starts empty; when it cannot be
  /// moved either, the store starts empty and detached. ReadOnly access reports an unusable
  /// file with Log::Warning and leaves it where it is. Never throws for the file's sake. The
  /// file's folder must exist by the first change.
  explicit PreferenceStore(std::filesystem::path file, Access access = Access::ReadWrite);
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

  /// The type a key holds; None when it holds nothing.
  enum class Kind { None, String, Int, Float };
  Kind KindOf(std::string_view key) const;
  /// Every key held, in ascending order.
  std::vector<std::string> Keys() const;

  /// The file behind the store; empty for an in-memory store.
  const std::filesystem::path& File() const { return file_; }
  /// What the opening found wrong with the file (see the constructor).
  const Problem& problem() const { return problem_; }

 private:
  using Value = std::variant<std::string, int, float>;

  void Set(std::string_view key, Value value);
  void Load();
  void Save() const;

  /// Moves the unusable file aside (or detaches the store when it cannot) and reports it.
  void KeepAside(const std::string& reason);

  std::filesystem::path file_;
  Access access_ = Access::ReadWrite;
  Problem problem_;
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace omnibus
