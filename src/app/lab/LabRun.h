#pragma once
// `omnibus lab`: plays a new game without a window, in a scratch data folder of its own (the
// player's files are never touched), without adverts, frames of 1/60 s back to back as fast as the
// machine allows, by a purchase strategy (LabPlayer.h), until it arrives in a city or a number of
// game hours has passed; then writes what it saw as lab.json (LabRecord.h) and lab.svg
// (LabPlot.h).

#include "app/lab/LabChoice.h"

#include <cstdint>
#include <filesystem>
#include <iosfwd>

namespace omnibus {

struct LabOptions {
  static constexpr double kDefaultHours = 500;  ///< Game hours; far beyond what any city takes.

  LabStrategy strategy = LabStrategy::Payback;
  int untilCity = 9;  ///< The run ends on arriving in this city. [Limit: 1 to 9]
  double hours = kDefaultHours;  ///< Or when this much game time has passed. [Limit: > 0]
  std::uint32_t seed = 1;        ///< Seed of the shared random generator.
  std::filesystem::path out = ".";  ///< Folder of lab.json and lab.svg; made when missing.
};

/// Plays the game and writes the files. Progress goes to `err`: a bar redrawn in place when
/// `terminal`, otherwise a line per city; then a closing line with the game seconds played per
/// wall second. Ctrl-C ends the run early, with the files written. Returns 0 when the run ended
/// as asked or was interrupted, 1 when the game got stuck (the files are written all the same).
/// Throws std::runtime_error when the files cannot be written.
int RunLab(const LabOptions& options, std::ostream& err, bool terminal);

}  // namespace omnibus
