#pragma once
// The statistics panel's values: while the panel is open, each value label shows its figure as
// counted this frame, rewritten only when what it shows changes.

#include "platform/core/Behaviour.h"

#include <array>
#include <cstddef>

namespace omnibus {

class Text;

/// On the panel object; reads PlayStatistics::instance (every figure 0 while there is none).
/// Labels left null are skipped.
class StatisticsBoard : public Behaviour {
 public:
  /// The figures the panel shows, one value label each.
  enum class Figure : std::size_t {
    PassengersCity,       ///< A count.
    TicketsCity,          ///< Money.
    PassengersAll,
    TicketsAll,
    BestIncomePerMinute,  ///< Money.
    CitiesReached,
    TimePlayed,           ///< "3h 12m".
    Level,
    BestLevel,
    AdvertsWatched,
    OfflineCollected,     ///< Money.
  };
  static constexpr std::size_t kFigureCount = 11;

  std::array<Text*, kFigureCount> values{};

  /// Takes the "Language" preference ("zh" Chinese, anything else English) and the money
  /// notation as they are now, and writes every value.
  void OnEnable() override;
  void Update() override;

 private:
  /// Writes the values whose figure shows differently from last time (all of them with `all`).
  void Refresh(bool all);

  bool chinese_ = false;
  std::array<double, kFigureCount> shown_{};  ///< What each label shows, in its figure's unit.
};

}  // namespace omnibus
