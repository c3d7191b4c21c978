/*
 * Shows one city's row according to where its Id stands against the active city index, and carries
 * out the move when the city is bought. The move rewrites the live game data first and loads the
 * scene last, so the next scene starts from the new state.
 */
#include "progression/cities/LocationRowHandler.h"

#include "platform/analytics/AnalyticsSinks.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/purchase/BuyButton.h"
#include "simulation/LiveCity.h"

#include <charconv>
#include <cmath>

namespace omnibus {

std::string LocationRowHandler::EarningsLabel(int id, bool chinese) {
  if (id == 0) return {};
  // Each city's tickets earn three times the last one's; the factor is shown as the float it is.
  char factor[32];
  // City 2 gives 3 * 3 = 9, shown as "x9". to_chars writes no terminating zero, so the label takes
  // the characters only up to the returned end pointer.
  const float value = std::pow(3.0f, static_cast<float>(id));
  const auto written = std::to_chars(factor, factor + sizeof factor, value, std::chars_format::general);
  std::string label = chinese ? "收益: <b><size=36><sprite=0> x" : "Earnings: <b><size=36><sprite=0> x";
  label.append(factor, written.ptr);
  label.append("</b></size>");
  return label;
}

void LocationRowHandler::OnEnable() {
  const NewGameDataModel& data = PersistData::LiveGameData();
  const int active = data.ActiveCityIndex;
  // With city 2 active, rows 0 and 1 show the badge, row 2 shows neither badge nor button, and row
  // 3 is grey with its button.
  SoldBadge->SetActive(Id < active);
  icon->color = Id > active ? kForSaleGrey : Colour{1, 1, 1, 1};
  _buyButton->gameObject().SetActive(Id > active);

  // An Id outside the city list throws here.
  const NewCityModel& city = data.Cities.at(static_cast<std::size_t>(Id));
  NameText->text = city.Name;
  EarningsText->text = EarningsLabel(Id, PlayerPrefs::GetString("Language") == "zh");
  _buyButton->SetAmount(city.UnlockCost);
}

void LocationRowHandler::BuyLocation() {
  PersistData& game = *PersistData::instance;
  NewGameDataModel& data = game.GameData;
  data.ActiveCityIndex = Id;
  LiveEconomy().SetBalance(PersistData::StaticDefData().CurrentBalance);
  data.Player.CurrentProgress = 0;
  PlayerPrefs::SetInt("ActiveQuest", 0);
  game.readDic.clear();
  // Reported cities count from 1: Id 1 sends "PlayerMovedToCity2".
  const std::string moved = "PlayerMovedToCity" + std::to_string(Id + 1);
  Analytics::DesignEvent(moved);
  Analytics::LogEvent(moved);
  // The seconds on the loading screen are play, not time away: the next city pays nothing for them.
  game.HandOverToNextScene();
  SceneManager::LoadScene(0);
}

}  // namespace omnibus
