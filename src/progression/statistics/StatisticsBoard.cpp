/*
 * Copies the counted figures into the panel's labels. OnEnable picks the language and font and
 * writes every label; after that Update compares each figure with the number last written and
 * touches only the labels that differ. Each figure passes through a double, so one array can
 * remember them all whatever their type.
 */
#include "progression/statistics/StatisticsBoard.h"

#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "progression/statistics/PlayStatistics.h"
#include "progression/statistics/StatisticsText.h"
#include "state/money/MoneyFormat.h"

#include <cmath>
#include <string>

namespace omnibus {

void StatisticsBoard::OnEnable() {
  chinese_ = PlayerPrefs::GetString("Language") == "zh";
  for (Text* value : values) {
    if (value != nullptr) value->font = chinese_ ? FontFace::Chinese : FontFace::Latin;
  }
  // A change of language or notation does not alter the numbers, so comparing them would leave old
  // wording in place; every label is written here.
  Refresh(true);
}

void StatisticsBoard::Update() { Refresh(false); }

void StatisticsBoard::Refresh(bool all) {
  const PlayStatistics* statistics = PlayStatistics::instance;
  const PlayFigures figures = statistics != nullptr && !statistics->IsDestroyed() ? statistics->figures : PlayFigures{};
  for (std::size_t i = 0; i < kFigureCount; ++i) {
    Text* label = values[i];
    if (label == nullptr) continue;
    // The index is the Figure's own value, so the labels in `values` must stand in the order of
    // the enum.
    const auto figure = static_cast<Figure>(i);
    double shown = 0;
    switch (figure) {
      case Figure::PassengersCity: shown = static_cast<double>(figures.passengersCity); break;
      case Figure::TicketsCity: shown = figures.ticketsCity; break;
      case Figure::PassengersAll: shown = static_cast<double>(figures.passengersAll); break;
      case Figure::TicketsAll: shown = figures.ticketsAll; break;
      case Figure::BestIncomePerMinute: shown = figures.bestIncomePerMinute; break;
      case Figure::CitiesReached: shown = figures.citiesReached; break;
      // The text shows whole seconds at most.
      case Figure::TimePlayed: shown = std::floor(figures.timePlayed); break;
      case Figure::Level: shown = figures.level; break;
      case Figure::BestLevel: shown = figures.bestLevel; break;
      case Figure::AdvertsWatched: shown = static_cast<double>(figures.advertsWatched); break;
      case Figure::OfflineCollected: shown = figures.offlineCollected; break;
    }
    // shown_ starts at 0, so a figure of 0 on a label not yet written would be passed over here;
    // the full refresh in OnEnable covers that case.
    if (!all && shown == shown_[i]) continue;
    shown_[i] = shown;
    // Written over the label's own text: its storage is kept, nothing allocated.
    std::string& text = label->text;
    text.clear();
    switch (figure) {
      case Figure::TicketsCity:
      case Figure::TicketsAll:
      case Figure::BestIncomePerMinute:
      case Figure::OfflineCollected:
        MoneyFormat::AppendDefault(shown, text);
        break;
      case Figure::TimePlayed:
        AppendPlayedTime(shown, chinese_, text);
        break;
      case Figure::PassengersCity:
      case Figure::PassengersAll:
      case Figure::AdvertsWatched:
      case Figure::CitiesReached:
      case Figure::Level:
      case Figure::BestLevel:
        // The count comes back from a double, which holds whole numbers exactly up to 2^53.
        AppendCount(static_cast<std::int64_t>(shown), text);
        break;
    }
  }
}

}  // namespace omnibus
