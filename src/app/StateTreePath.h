#pragma once
// Finds a field of a game-state tree by its path from the root, the way the records name them:
// `ActiveCityIndex`, `Boosts.ProfitBoostDuration`, `Cities[2].Bus.SpeedLevel`,
// `Cities[0].Station.StationBuildingTypeCosts[4]`, and reads it as text or changes it from text.

#include "state/model/NewGameDataModel.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace omnibus {

/// A path that names no field, names a derived value, or a value that does not fit the field.
struct TreePathError : std::invalid_argument {
  using std::invalid_argument::invalid_argument;
};

/// Sets the field at `path` from `text`: an int field takes a whole number in its range, a float
/// or double field a finite number that fits it, a bool "true"/"false"/"1"/"0", a string any
/// text, a date-time "YYYY-MM-DDTHH:MM:SS.fffffff". Throws TreePathError saying what is wrong.
void SetTreeValue(NewGameDataModel& data, std::string_view path, std::string_view text);

/// The field or derived value at `path` as text that SetTreeValue reads back to the same value:
/// numbers in their shortest exact form (a float as the float it is), a bool "true"/"false", a
/// date-time as SetTreeValue takes it, a string as it is. Values that are not finite read "inf",
/// "-inf" or "nan". Throws TreePathError when the path names no field or derived value.
std::string GetTreeValue(NewGameDataModel& data, std::string_view path);

/// Text for a number that reads back to exactly `value` (what GetTreeValue writes).
std::string RoundTripText(double value);
std::string RoundTripText(float value);

/// A `--set PATH=VALUE` of the tools: SetTreeValue on the two halves. Throws UsageError
/// (Command.h) naming the setting and what is wrong with it.
void ApplySetting(NewGameDataModel& data, std::string_view setting);

}  // namespace omnibus
