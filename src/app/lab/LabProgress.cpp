/*
 * Writes the run's progress to a stream: lasting lines for arrivals and the end, and a bar that is
 * overwritten in place. Update is called over and over with the growing record; citiesTold_
 * remembers how many of its cities have been announced, so each gets one line. The bar has no
 * newline of its own, and barShown_ tells whether it must be wiped before a lasting line is
 * printed. Without a terminal the bar is never drawn, so no control codes from it reach a log.
 */
#include "app/lab/LabProgress.h"

#include "state/savefile/Utf8.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>

namespace omnibus {
namespace {

constexpr int kBarWidth = 24;
// Returns to the start of the line and erases to its end, so a shorter bar leaves no remains of a
// longer one.
constexpr const char* kClearLine = "\r\x1b[K";

std::string Hours(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", seconds / 3600);
  return text;
}

}  // namespace

// nextDraw_ copies began_, which works because the header declares began_ first. Starting there,
// the first Update on a terminal draws at once.
LabProgress::LabProgress(std::ostream& err, bool terminal, int untilCity, double hours)
    : err_(err),
      terminal_(terminal),
      untilCity_(untilCity),
      hours_(hours),
      began_(std::chrono::steady_clock::now()),
      nextDraw_(began_) {}

double LabProgress::wallSeconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - began_).count();
}

void LabProgress::Update(const LabRecord& record, double now) {
  while (citiesTold_ < record.cities.size()) Arrived(record.cities[citiesTold_++]);
  if (!terminal_) return;
  const auto wall = std::chrono::steady_clock::now();
  if (wall < nextDraw_) return;
  // Counted from this draw and not from the missed deadline, so a slow frame is not followed by a
  // burst of redraws.
  nextDraw_ = wall + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                         std::chrono::duration<double>(kRedrawSeconds));
  Draw(record, now);
}

void LabProgress::Arrived(const LabCity& city) {
  if (barShown_) err_ << kClearLine;
  barShown_ = false;
  err_ << "omnibus lab: city " << city.number << " " << SafeForTerminal(city.name) << " at "
       << Hours(city.arrivalSeconds) << " game hours, level " << city.arrivalLevel << ", " << city.arrivalGems
       << " gems\n"
       << std::flush;
}

void LabProgress::Draw(const LabRecord& record, double now) {
  const int cities = static_cast<int>(record.cities.size());
  // Counts moves made out of moves needed: in the third city of five, 2 / 4 = 0.5. A target of
  // city 1 needs no move, so only time counts then.
  const double byCity = untilCity_ > 1 ? static_cast<double>(std::max(cities - 1, 0)) / (untilCity_ - 1) : 0;
  // The further of the two ends leads: 0.5 by city against 3 of 10 hours gives 0.5, or 12 of 24
  // marks.
  const double share = std::clamp(std::max(byCity, now / (hours_ * 3600)), 0.0, 1.0);
  const int filled = static_cast<int>(share * kBarWidth);
  std::string bar(static_cast<std::size_t>(filled), '#');
  bar.append(static_cast<std::size_t>(kBarWidth - filled), '-');
  const double wall = wallSeconds();
  char line[256];
  if (record.cities.empty()) {
    std::snprintf(line, sizeof line, "omnibus lab [%s] %3d%%  loading", bar.c_str(), static_cast<int>(share * 100));
  } else {
    const LabCity& city = record.cities.back();
    // Until a city has its first sample, the level it was entered with stands in.
    const int level = city.samples.empty() ? city.arrivalLevel : city.samples.back().level;
    std::snprintf(line, sizeof line, "omnibus lab [%s] %3d%%  city %d/%d  %s game h  level %d  %.0fx", bar.c_str(),
                  static_cast<int>(share * 100), city.number, untilCity_, Hours(now).c_str(), level,
                  wall > 0 ? now / wall : 0.0);
  }
  err_ << kClearLine << line << std::flush;
  barShown_ = true;
}

// Announces cities added since the last Update before the closing line, so the order of the output
// holds. 7200 game seconds in 60 wall seconds read as 2.00 hours and 120x.
void LabProgress::Finish(const LabRecord& record, const std::string& files) {
  while (citiesTold_ < record.cities.size()) Arrived(record.cities[citiesTold_++]);
  if (barShown_) err_ << kClearLine;
  barShown_ = false;
  char figure[160];
  std::snprintf(figure, sizeof figure, "played %.0f game seconds (%s hours) in %.1f s (%.0fx)", record.gameSeconds,
                Hours(record.gameSeconds).c_str(), record.wallSeconds,
                record.wallSeconds > 0 ? record.gameSeconds / record.wallSeconds : 0.0);
  // Two endings are keywords put into words here; other text is printed as the reason itself.
  const std::string ending = record.ending == "arrived" ? "arrived in city " + std::to_string(record.untilCity)
                             : record.ending == "hours" ? "the game hours were up"
                                                        : record.ending;
  err_ << "omnibus lab: " << StrategyName(record.strategy) << ": " << SafeForTerminal(ending) << "; " << figure
       << "; wrote " << SafeForTerminal(files) << '\n'
       << std::flush;
}

}  // namespace omnibus
