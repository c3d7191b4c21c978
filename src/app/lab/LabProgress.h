#pragma once
// What the balance lab tells the person waiting for it, on standard error: a line for each city it
// arrives in and, on a terminal, a bar below them redrawn in place a few times a second (how far
// the run is, the city, the game time, the level, the speed); a log gets the lines only.

#include "app/lab/LabRecord.h"

#include <chrono>
#include <cstddef>
#include <iosfwd>
#include <string>

namespace omnibus {

class LabProgress {
 public:
  static constexpr double kRedrawSeconds = 0.2;  ///< Wall seconds between redraws of the bar.

  /// `untilCity` and `hours` are the run's ends, by which the bar measures.
  LabProgress(std::ostream& err, bool terminal, int untilCity, double hours);

  /// Call between frames with the record so far and the game time `now` (seconds).
  void Update(const LabRecord& record, double now);
  /// Clears the bar and prints the closing line.
  void Finish(const LabRecord& record, const std::string& files);

  /// Wall seconds since the run began.
  double wallSeconds() const;

 private:
  void Arrived(const LabCity& city);
  void Draw(const LabRecord& record, double now);

  std::ostream& err_;
  bool terminal_;
  int untilCity_;
  double hours_;
  std::chrono::steady_clock::time_point began_;
  std::chrono::steady_clock::time_point nextDraw_;
  std::size_t citiesTold_ = 0;
  bool barShown_ = false;
};

}  // namespace omnibus
