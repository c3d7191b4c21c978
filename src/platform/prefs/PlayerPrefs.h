#pragma once
// The static preference calls the game's code makes. They act on whichever store the app (or a
// test) chose, so game code never needs to know where preferences live.

#include "platform/prefs/PreferenceStore.h"

#include <string>
#include <string_view>
#include <vector>

namespace omnibus {

/// Static facade over the store in use; same behaviour as the PreferenceStore calls it forwards
/// to. Use from the game's main thread.
struct PlayerPrefs {
  /// The store's file name inside the data folder.
  static constexpr const char* kFileName = "prefs.json";

  /// Makes the statics act on `store`. The store must outlive its use; destroying it switches
  /// the statics back to the built-in in-memory store.
  static void Use(PreferenceStore& store);
  /// Switches to the built-in in-memory store and empties it. This is also the initial state,
  /// so the statics work (and touch no file) before the app sets a store.
  static void UseDefault();

  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetString(std::string_view key, std::string_view value);
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetFloat(std::string_view key, float value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static PreferenceStore::Kind KindOf(std::string_view key);
  static std::vector<std::string> Keys();

 private:
  friend class PreferenceStore;
  /// Called by a store's destructor, so the statics never act on a destroyed store.
  static void Release(const PreferenceStore& store);
};

}  // namespace omnibus
