/*
 * Keeps typed preferences in memory and mirrors them to a JSON file with one group per type. The
 * constructor with a path loads the file once; after that, reads are served from values_, and each
 * real change rewrites the whole file through Save. Loading is all or nothing: one bad entry
 * discards the lot, and KeepAside then moves the file away or, failing that, detaches the store so
 * that Save cannot overwrite it. In every mode changes still apply in memory.
 */
#include "platform/prefs/PreferenceStore.h"

#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/storage/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>

namespace omnibus {
namespace {

using nlohmann::json;

// The group a key sits in records its type, so 1 as an int and 1 as a float stay distinct after a
// reload.
constexpr const char* kFloats = "floats";
constexpr const char* kInts = "ints";
constexpr const char* kStrings = "strings";

// The smallest double that no longer rounds to a finite float.
constexpr double kFloatOverflow = 0x1.ffffffp127;

// The double to write for a finite float: the shortest decimal that reads back to the same
// float keeps the file readable ("0.1" rather than "0.10000000149011612").
double FloatForFile(float value) {
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  double shortest = 0;
  std::from_chars(text, written.ptr, shortest);
  // The text is shortest for a float but is read as a double, so the result is narrowed and
  // compared bit by bit. The plain widening below is exact and serves as the fallback.
  if (std::bit_cast<std::uint32_t>(static_cast<float>(shortest)) == std::bit_cast<std::uint32_t>(value))
    return shortest;
  return value;
}

// JSON has no numbers for NaN and the infinities, so they are written as strings that DecodeFloat
// recognises.
json EncodeFloat(float value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  return FloatForFile(value);
}

std::optional<float> DecodeFloat(const json& value) {
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    if (text == "nan") return std::numeric_limits<float>::quiet_NaN();
    if (text == "inf") return std::numeric_limits<float>::infinity();
    if (text == "-inf") return -std::numeric_limits<float>::infinity();
    return std::nullopt;
  }
  if (!value.is_number()) return std::nullopt;
  const double number = value.get<double>();
  // Rejects values such as 1e39 before the cast, as they do not fit a float. Whole numbers pass as
  // well, so a 3 in the floats group reads as 3.0.
  if (!(std::fabs(number) < kFloatOverflow)) return std::nullopt;
  return static_cast<float>(number);
}

std::optional<int> DecodeInt(const json& value) {
  // The parser stores non-negative integers as unsigned, so they are checked in that type first:
  // 2147483647 passes, 2147483648 does not. Negative ones take the signed path below, and 3.0 is
  // refused because it is not an integer.
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(INT_MAX)) return std::nullopt;
    return static_cast<int>(number);
  }
  if (!value.is_number_integer()) return std::nullopt;
  const auto number = value.get<std::int64_t>();
  if (number < INT_MIN || number > INT_MAX) return std::nullopt;
  return static_cast<int>(number);
}

// Bitwise for floats, so writing -0.0 over 0.0 (or a new NaN) counts as a change.
template <typename Value>
bool SameValue(const Value& a, const Value& b) {
  // A change of type counts as a change even if the numbers agree, and it also makes the std::get
  // below valid.
  if (a.index() != b.index()) return false;
  if (const float* x = std::get_if<float>(&a))
    return std::bit_cast<std::uint32_t>(*x) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  return a == b;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file, Access access)
    : file_(std::move(file)), access_(access) {
  Load();
}

PreferenceStore::PreferenceStore() = default;

// Without this, PlayerPrefs could go on using a destroyed store.
PreferenceStore::~PreferenceStore() { PlayerPrefs::Release(*this); }

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return std::string(defaultValue);
  // A value of another type yields the default rather than a conversion: after SetInt, GetString
  // on the same key returns defaultValue. The other getters work the same way.
  const std::string* value = std::get_if<std::string>(&found->second);
  return value ? *value : std::string(defaultValue);
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return defaultValue;
  const int* value = std::get_if<int>(&found->second);
  return value ? *value : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return defaultValue;
  const float* value = std::get_if<float>(&found->second);
  return value ? *value : defaultValue;
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
void PreferenceStore::SetInt(std::string_view key, int value) { Set(key, value); }
void PreferenceStore::SetFloat(std::string_view key, float value) { Set(key, value); }

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

PreferenceStore::Kind PreferenceStore::KindOf(std::string_view key) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return Kind::None;
  if (std::holds_alternative<std::string>(found->second)) return Kind::String;
  return std::holds_alternative<int>(found->second) ? Kind::Int : Kind::Float;
}

std::vector<std::string> PreferenceStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& entry : values_) keys.push_back(entry.first);
  return keys;
}

void PreferenceStore::DeleteKey(std::string_view key) {
  const auto found = values_.find(key);
  // Deleting a missing key changes nothing, so the file is not rewritten.
  if (found == values_.end()) return;
  values_.erase(found);
  Save();
}

void PreferenceStore::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  Save();
}

// Stores the value and saves only if it differs from the present one. A key holds one value, so
// setting it with another type replaces the old entry.
void PreferenceStore::Set(std::string_view key, Value value) {
  const auto found = values_.find(key);
  if (found != values_.end()) {
    if (SameValue(found->second, value)) return;
    found->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
  Save();
}

void PreferenceStore::Save() const {
  // A store without a path lives in memory only, and a detached one must leave the file it could
  // not move untouched.
  if (file_.empty() || access_ == Access::ReadOnly || problem_.detached) return;
  json document = {{kFloats, json::object()}, {kInts, json::object()}, {kStrings, json::object()}};
  for (const auto& [key, value] : values_) {
    if (const float* number = std::get_if<float>(&value)) document[kFloats][key] = EncodeFloat(*number);
    else if (const int* integer = std::get_if<int>(&value)) document[kInts][key] = *integer;
    else document[kStrings][key] = std::get<std::string>(value);
  }
  try {
    // The replace handler substitutes invalid UTF-8 in a string, where the default handler would
    // throw and one bad value would block the whole save.
    WriteFileAtomically(file_, document.dump(2, ' ', false, json::error_handler_t::replace) + "\n");
  } catch (const std::exception& e) {
    // A failed write leaves values_ as it is, and the next change writes the complete set again.
    Log::Error(std::string("preferences not saved (kept for this run): ") + e.what());
  }
}

void PreferenceStore::Load() {
  // Skipped for a read-only store, which must not alter the folder.
  if (access_ == Access::ReadWrite) RemoveStaleTemporaries(file_);
  std::error_code error;
  if (!std::filesystem::exists(file_, error)) return;  // first run: nothing saved yet
  std::string text;
  try {
    text = ReadWholeFile(file_, kMaxFileBytes);
  } catch (const std::exception& e) {
    return KeepAside(std::string("unreadable: ") + e.what());
  }

  // Empty when the whole file was understood; otherwise why not, and nothing is kept.
  std::string damage;
  try {
    const json document = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded()) damage = "not JSON";
    else if (!document.is_object()) damage = "not a JSON object";
    // Both loops stop at the first damage, and neither starts if the document was already rejected
    // above.
    for (auto group = document.begin(); damage.empty() && group != document.end(); ++group) {
      const std::string& name = group.key();
      if (name != kFloats && name != kInts && name != kStrings) damage = "unknown member \"" + name + "\"";
      else if (!group->is_object()) damage = "\"" + name + "\" is not an object";
      for (auto item = group->begin(); damage.empty() && item != group->end(); ++item) {
        std::optional<Value> value;
        if (name == kFloats) value = DecodeFloat(*item);
        else if (name == kInts) value = DecodeInt(*item);
        else if (item->is_string()) value = item->get<std::string>();
        // An empty optional means the entry did not decode for its group, such as a string among
        // the ints.
        if (!value) damage = "\"" + item.key() + "\" in \"" + name + "\" holds an unusable " + item->type_name();
        else if (!values_.emplace(item.key(), std::move(*value)).second)
          damage = "key \"" + item.key() + "\" appears in two groups";
      }
    }
  } catch (const json::exception& e) {
    damage = e.what();
  }
  if (damage.empty()) return;
  // Entries read before the damage was found are already in values_ and have to go too.
  values_.clear();
  KeepAside("damaged (" + damage + ")");
}

// Records why the file was rejected, then deals with it by access. A read-only store leaves it in
// place. Otherwise it is moved, which frees the path for the next Save; if the move throws, the
// store is detached and saves nothing more.
void PreferenceStore::KeepAside(const std::string& reason) {
  problem_.reason = reason;
  if (access_ == Access::ReadOnly) {
    Log::Warning("preferences file " + file_.string() + " is " + reason + "; reading none of it");
    return;
  }
  try {
    problem_.keptAs = SetAsideDamaged(file_);
    Log::Error("preferences file " + file_.string() + " is " + reason + "; moved it to " +
               problem_.keptAs.string() + " and starting empty");
  } catch (const std::exception& failure) {
    // Writing over a file nobody could read or move might destroy what it holds.
    problem_.detached = true;
    Log::Error("preferences file " + file_.string() + " is " + reason + " and " + failure.what() +
               "; starting empty and keeping changes for this run only");
  }
}

}  // namespace omnibus
