/*
 * Carries the chosen notation between the stored preference and MoneyFormat, and fixes the order
 * in which clicks cycle through it. Load checks the stored int before casting it to the enum;
 * Choose stores what MoneyFormat reports after being set.
 */
#include "shell/settings/NotationSetting.h"

#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"

#include <string>

namespace omnibus {

void NotationSetting::Load() {
  const int stored = PlayerPrefs::GetInt(kKey, static_cast<int>(NumberNotation::Letters));
  // Relies on Letters and Engineering being the lowest and highest values. A stored 3 falls back
  // to Letters, and the preference itself is not rewritten.
  if (stored < static_cast<int>(NumberNotation::Letters) || stored > static_cast<int>(NumberNotation::Engineering)) {
    Log::Warning("the number notation " + std::to_string(stored) + " is not 0, 1 or 2; the letters are shown");
    MoneyFormat::SetNotation(NumberNotation::Letters);
    return;
  }
  MoneyFormat::SetNotation(static_cast<NumberNotation>(stored));
}

void NotationSetting::Choose(NumberNotation notation) {
  MoneyFormat::SetNotation(notation);
  PlayerPrefs::SetInt(kKey, static_cast<int>(MoneyFormat::Notation()));
}

NumberNotation NotationSetting::Next(NumberNotation notation) {
  switch (notation) {
    case NumberNotation::Letters: return NumberNotation::Scientific;
    case NumberNotation::Scientific: return NumberNotation::Engineering;
    case NumberNotation::Engineering: break;
  }
  return NumberNotation::Letters;
}

}  // namespace omnibus
