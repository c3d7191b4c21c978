#pragma once
// The player's number notation for money texts (MoneyFormat::SetNotation), kept in the
// preference "NumberNotation" (an int: 0 letters, 1 scientific, 2 engineering) of this machine,
// never in the save. Read at every start before the first text is made.

#include "state/money/MoneyFormat.h"

namespace omnibus {

struct NotationSetting {
  static constexpr const char* kKey = "NumberNotation";

  /// Sets MoneyFormat's notation from the preference: Letters when there is none, and for a
  /// value outside the three (with a warning in the log).
  static void Load();
  /// Sets MoneyFormat's notation and saves it.
  static void Choose(NumberNotation notation);
  /// The notation after `notation`, Letters after Engineering: what a click on the button picks.
  static NumberNotation Next(NumberNotation notation);
};

}  // namespace omnibus
