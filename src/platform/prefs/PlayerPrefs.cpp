/*
 * Routes static preference calls to one store held in a global pointer, or to a built-in store
 * when that pointer is null. Each call looks the store up afresh, so a switch takes effect from
 * the next call on. The pointer does not own its store, which is why Release clears it.
 */
#include "platform/prefs/PlayerPrefs.h"

namespace omnibus {
namespace {

PreferenceStore* g_chosen = nullptr;  // nullptr: the built-in store

PreferenceStore& BuiltIn() {
  // Created on first use, so it does not depend on the initialisation order of other globals.
  static PreferenceStore store;
  return store;
}

PreferenceStore& Current() { return g_chosen != nullptr ? *g_chosen : BuiltIn(); }

}  // namespace

void PlayerPrefs::Use(PreferenceStore& store) { g_chosen = &store; }

void PlayerPrefs::UseDefault() {
  g_chosen = nullptr;
  // Only the built-in store is emptied; the one chosen before keeps its values.
  BuiltIn().DeleteAll();
}

void PlayerPrefs::Release(const PreferenceStore& store) {
  // Destroying some other store must not displace the chosen one.
  if (g_chosen == &store) g_chosen = nullptr;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Current().GetString(key, defaultValue);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Current().SetString(key, value); }
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Current().GetInt(key, defaultValue); }
void PlayerPrefs::SetInt(std::string_view key, int value) { Current().SetInt(key, value); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  return Current().GetFloat(key, defaultValue);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) { Current().SetFloat(key, value); }
bool PlayerPrefs::HasKey(std::string_view key) { return Current().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { Current().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Current().DeleteAll(); }
PreferenceStore::Kind PlayerPrefs::KindOf(std::string_view key) { return Current().KindOf(key); }
std::vector<std::string> PlayerPrefs::Keys() { return Current().Keys(); }

}  // namespace omnibus
