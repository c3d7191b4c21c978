/*
 * Applies bought upgrades to the active city's record and brings the panel and the scene in line
 * with it. An action changes the record first, then refreshes prices, values and models from it,
 * and last tells the quests, so what runs later reads the new state. The actions neither charge
 * money nor check a cap; they apply the change whenever they are called. UpdateCosts is the common
 * refresh of the buttons, and UpdateBuildingAppearances ends with it, so building actions need no
 * call of their own.
 */
#include "progression/upgrades/UpgradesManager.h"

#include "platform/analytics/AnalyticsSinks.h"
#include "platform/ui/Text.h"
#include "progression/hooks/ProgressionHooks.h"
#include "progression/purchase/BuyButton.h"
#include "progression/upgrades/BulkPurchase.h"
#include "progression/upgrades/UpgradeLines.h"
#include "simulation/LiveCity.h"
#include "simulation/queue/QueueManager.h"
#include "state/money/MoneyFormat.h"
#include "state/money/NumberText.h"

#include <cmath>
#include <string>
#include <utility>

namespace omnibus {
namespace {

// The helpers down to Play skip null, so a scene may leave buttons, labels, models or effects
// unset and the rest still refreshes.
void SetShown(GameObject* object, bool shown) {
  if (object != nullptr) object->SetActive(shown);
}

void SetShown(BuyButton* button, bool shown) {
  if (button != nullptr) button->gameObject().SetActive(shown);
}

void Hide(BuyButton* button) { SetShown(button, false); }

void Write(Text* label, std::string text) {
  if (label != nullptr) label->text = std::move(text);
}

void SetPrice(BuyButton* button, double price) {
  if (button != nullptr) button->SetAmount(price);
}

void Play(PlayableEffect* effect) {
  if (effect != nullptr) effect->Play();
}

void Play(ProgressionSound sound) {
  if (ProgressionHooks::sounds != nullptr) ProgressionHooks::sounds->PlaySound(sound);
}

/// The value in fixed point with `decimals` decimals, as every number of the game is written.
std::string Fixed(double value, int decimals) {
  char text[kFixedTextCapacity];
  char* end = WriteFixedText(RoundToDigits15(value), decimals, text);
  // The length comes from the returned end pointer, so the buffer needs no terminating zero.
  return std::string(text, static_cast<std::size_t>(end - text));
}

/// A speed as a percentage of the level-0 speed, over one level's step: level 1 reads 100%.
std::string SpeedPercent(float current, float baseValue, double valueIncrease) {
  // With a base of 2, a current speed of 2.2 and an increase of 1.1, the ratio gives 110, and
  // dividing by 1.1 gives 100, written "100%". The base and the increase must not be zero.
  const float percent = current / baseValue * 100.0f;
  return Fixed(static_cast<double>(percent) / valueIncrease, 0) + "%";
}

/// A whole rate of ten reads without decimals ("80/min"), any other with one ("75.0/min").
std::string PerMinute(float rate) {
  return Fixed(rate, std::fmod(rate, 10.0f) != 0 ? 1 : 0) + "/min";
}

}  // namespace

// Returns the live record itself, not a copy: writing through the reference changes the game, so
// code that only looks ahead must copy it first.
NewCityModel& UpgradesManager::ActiveCity() { return LiveCity(); }

void UpgradesManager::Awake() {
  // The first living manager keeps the registration. A later one stays in the scene unregistered,
  // and takes over only if the registered one is already destroyed.
  if (instance == nullptr || instance->IsDestroyed()) instance = this;
}

void UpgradesManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void UpgradesManager::Start() {
  UpdateAll();
  // Once more when the first second has settled whatever the load changed after the start.
  Invoke("UpdateAll", [this] { UpdateAll(); }, 1);
}

void UpgradesManager::QuestRefresh() {
  // The quests are an optional hook; without them an upgrade goes through unannounced.
  if (SimulationHooks::quests != nullptr) SimulationHooks::quests->OnQuestRelatedEvent();
}

void UpgradesManager::UpgradeStationCapacity() {
  NewCityModel& city = ActiveCity();
  RaiseOne(city.Station.StationCapacityLevel);
  // Fired after the raise, so that listeners reading the record find the new capacity.
  QueueManager::FireUpdateQueueEvent();
  UpdateCosts();
  // The grade does not change here, so the effect and sound play only if the grade's building was
  // not active yet.
  UpdateStationAppearance(true);
  QuestRefresh();
  const int cityIndex = PersistData::LiveGameData().ActiveCityIndex;
  // The level is read after the raise, so the event carries the level reached: city index 2 going
  // from level 4 to 5 logs "City2StationUpg" with ToLevel 5.
  Analytics::LogEvent("City" + std::to_string(cityIndex) + "StationUpg", "ToLevel",
                      ActiveCity().Station.StationCapacityLevel);
}

void UpgradesManager::UpgradeQueueCapacity() {
  RaiseOne(ActiveCity().Station.QueueCapacityLevel);
  QueueManager::FireUpdateQueueEvent();
  UpdateCosts();
  QuestRefresh();
}

void UpgradesManager::UpgradeBusTicket() {
  RaiseOne(ActiveCity().Bus.TicketLevel);
  UpdateCosts();
  QuestRefresh();
}

void UpgradesManager::UpgradeBusSpeed() {
  RaiseOne(ActiveCity().Bus.SpeedLevel);
  UpdateCosts();
  QuestRefresh();
}

void UpgradesManager::UpgradeBusCapacity() {
  RaiseOne(ActiveCity().Bus.CapacityLevel);
  UpdateCosts();
  // Raised once the level is in the record, so listeners can read the new capacity from it.
  OnUpdateBusCapacity.Raise();
  QuestRefresh();
}

void UpgradesManager::UpgradePeopleDensity() {
  RaiseOne(ActiveCity().People.DensityLevel);
  UpdateCosts();
  QuestRefresh();
}

void UpgradesManager::UpgradePeopleSpeed() {
  RaiseOne(ActiveCity().People.SpeedLevel);
  UpdateCosts();
  QuestRefresh();
}

void UpgradesManager::BuyNextStationBuilding() {
  RecordBuilding(CityBuilding::NextStation, ActiveCity());
  // The new building is shown before the queue event, because showing it hands its doors to the
  // queue.
  UpdateStationAppearance(true);
  QueueManager::FireUpdateQueueEvent();
  UpdateBuildingAppearances();
  QuestRefresh();
}

// One button sells both tanks in order: the first purchase unlocks tank 1, the next goes on to
// tank 2. UpdateCosts picks the price by the same flag, so the two must stay in step.
void UpgradesManager::UnlockGasTank() {
  if (ActiveCity().GasTank1.IsUnlocked) {
    UnlockGasTank2();
  } else {
    RecordBuilding(CityBuilding::GasTank1, ActiveCity());
    Play(GasTank1Effect);
    Play(ProgressionSound::Build);
    UpdateBuildingAppearances();
  }
  QuestRefresh();
}

void UpgradesManager::UnlockGasTank2() {
  RecordBuilding(CityBuilding::GasTank2, ActiveCity());
  Play(GasTank2Effect);
  Play(ProgressionSound::Build);
  UpdateBuildingAppearances();
  QuestRefresh();
}

void UpgradesManager::UnlockBank() {
  RecordBuilding(CityBuilding::Bank, ActiveCity());
  Play(BankEffect);
  Play(ProgressionSound::Build);
  UpdateBuildingAppearances();
  QuestRefresh();
}

void UpgradesManager::UnlockFoodStall() {
  RecordBuilding(CityBuilding::FoodStall, ActiveCity());
  Play(FoodStallEffect);
  Play(ProgressionSound::Build);
  UpdateBuildingAppearances();
  QuestRefresh();
}

// Recording also raises the density multiplier, so the refresh that follows shows a higher
// passenger rate as well as the new model.
void UpgradesManager::UnlockBillboard() {
  RecordBuilding(CityBuilding::Billboard, ActiveCity());
  Play(BillboardEffect);
  Play(ProgressionSound::Build);
  UpdateBuildingAppearances();
  QuestRefresh();
}

// The ticket profit multiplier grows with the record, so the refreshed ticket value rises without
// a ticket level being bought.
void UpgradesManager::UnlockTrees() {
  RecordBuilding(CityBuilding::Trees, ActiveCity());
  Play(TreesEffect);
  Play(ProgressionSound::Build);
  UpdateBuildingAppearances();
  QuestRefresh();
}

void UpgradesManager::UnlockDecorations() {
  RecordBuilding(CityBuilding::Decorations, ActiveCity());
  Play(DecorationsEffect);
  Play(ProgressionSound::Build);
  UpdateBuildingAppearances();
  QuestRefresh();
}

// Works from the flags alone and plays no effects, so it can run at load and after any purchase
// with the same result. The effects belong to the unlock actions.
void UpgradesManager::UpdateBuildingAppearances() {
  const NewCityModel& city = ActiveCity();
  SetShown(NextStationBuyButton, city.Station.StationBuildingType < kStationBuildings);
  SetShown(GasTankBuyButton, !city.GasTank2.IsUnlocked);
  // The pad first, then the model: a building never stands on its own pad.
  SetShown(GasTank1Concrete, !city.GasTank1.IsUnlocked);
  SetShown(GasTank1Built, city.GasTank1.IsUnlocked);
  SetShown(GasTank2Concrete, !city.GasTank2.IsUnlocked);
  SetShown(GasTank2Built, city.GasTank2.IsUnlocked);
  SetShown(BankConcrete, !city.Bank.IsUnlocked);
  SetShown(BankBuilt, city.Bank.IsUnlocked);
  SetShown(FoodStall, city.FoodStall.IsUnlocked);
  SetShown(Billboard, city.Billboard.IsUnlocked);
  SetShown(Trees, city.Trees.IsUnlocked);
  SetShown(Decorations, city.Decorations.IsUnlocked);
  UpdateCosts();
}

void UpgradesManager::UpdateCosts() {
  const NewCityModel& city = ActiveCity();
  const NewStationModel& station = city.Station;
  const NewBusModel& bus = city.Bus;
  const NewPeopleModel& people = city.People;

  // A capped line is only ever hidden here: it stays hidden until the scene is loaded again.
  if (IsAtCap(UpgradeLine::StationCapacity, city)) Hide(StationCapacityBuyButton);
  if (IsAtCap(UpgradeLine::BusTicket, city)) Hide(BusTicketBuyButton);
  if (IsAtCap(UpgradeLine::BusSpeed, city)) Hide(BusSpeedBuyButton);
  if (IsAtCap(UpgradeLine::BusCapacity, city)) Hide(BusCapacityBuyButton);
  if (IsAtCap(UpgradeLine::PeopleDensity, city)) Hide(PeopleDensityBuyButton);
  if (IsAtCap(UpgradeLine::QueueCapacity, city)) Hide(QueueCapacityBuyButton);
  if (IsAtCap(UpgradeLine::PeopleSpeed, city)) Hide(PeopleSpeedBuyButton);

  // Unlike the capped lines above, these buttons follow the record both ways and come back if it
  // says the building is not there. The gas tank button stays until the second tank is unlocked.
  SetShown(NextStationBuyButton, station.StationBuildingType < kStationBuildings);
  SetShown(BankBuyButton, !city.Bank.IsUnlocked);
  SetShown(GasTankBuyButton, !city.GasTank2.IsUnlocked);
  SetShown(FoodStallBuyButton, !city.FoodStall.IsUnlocked);
  SetShown(BillboardBuyButton, !city.Billboard.IsUnlocked);
  SetShown(TreesBuyButton, !city.Trees.IsUnlocked);
  SetShown(DecorationsBuyButton, !city.Decorations.IsUnlocked);

  Write(StationCapacityValueText, std::to_string(station.StationCapacityCurrentVal()));
  Write(BusTicketValueText, MoneyFormat::Default(bus.TicketCurrentProfit()));
  Write(BusSpeedValueText,
        SpeedPercent(bus.SpeedCurrentVal(), bus.Parameters.SpeedBaseVal, bus.Parameters.SpeedValIncrease));
  Write(BusCapacityValueText, std::to_string(bus.CapacityCurrentVal()));
  Write(PeopleDensityValueText, PerMinute(people.DensityCurrentVal()));
  Write(QueueCapacityValueText, std::to_string(station.QueueCapacityCurrentVal()));
  Write(PeopleSpeedValueText,
        SpeedPercent(people.SpeedCurrentVal(), people.Parameters.SpeedBaseVal, people.Parameters.SpeedValIncrease));

  // At the top grade the next-station price is left as it was; its button is hidden anyway.
  const int grade = station.StationBuildingType;
  // The costs are indexed by the grade being left: grade 1 reads entry 0, the price of grade 2.
  // The bounds also keep a grade of 0 or less from indexing before the array.
  if (grade >= 1 && grade < kStationBuildings) {
    SetPrice(NextStationBuyButton, station.StationBuildingTypeCosts[static_cast<std::size_t>(grade - 1)]);
  }
  SetPrice(BankBuyButton, city.Bank.Cost);
  // Follows the order of UnlockGasTank: tank 1's cost until it is unlocked, then tank 2's.
  SetPrice(GasTankBuyButton, city.GasTank1.IsUnlocked ? city.GasTank2.Cost : city.GasTank1.Cost);
  SetPrice(FoodStallBuyButton, city.FoodStall.Cost);
  SetPrice(BillboardBuyButton, city.Billboard.Cost);
  SetPrice(TreesBuyButton, city.Trees.Cost);
  SetPrice(DecorationsBuyButton, city.Decorations.Cost);
  SetPrice(StationCapacityBuyButton, station.StationCapacityNextCost());
  SetPrice(BusTicketBuyButton, bus.TicketNextCost());
  SetPrice(BusSpeedBuyButton, bus.SpeedNextCost());
  SetPrice(BusCapacityBuyButton, bus.CapacityNextCost());
  SetPrice(PeopleDensityBuyButton, people.DensityNextCost());
  SetPrice(QueueCapacityBuyButton, station.QueueCapacityNextCost());
  SetPrice(PeopleSpeedBuyButton, people.SpeedNextCost());

  // ×10 and MAX show the total of the levels they would buy instead.
  if (BulkPurchase::selected == BulkPurchase::Amount::One) return;
  // Must come after the single-level prices, which it overwrites. During a purchase in steps
  // ShowPrice writes nothing, so the refresh after each level leaves the next-level price in
  // place, and the one after the last level puts the totals in.
  for (BuyButton* button : {StationCapacityBuyButton, BusTicketBuyButton, BusSpeedBuyButton, BusCapacityBuyButton,
                            PeopleDensityBuyButton, QueueCapacityBuyButton, PeopleSpeedBuyButton}) {
    if (button == nullptr) continue;
    if (BulkPurchase* bulk = button->gameObject().GetComponent<BulkPurchase>()) bulk->ShowPrice();
  }
}

std::array<GameObject*, UpgradesManager::kStationBuildings> UpgradesManager::StationBuildings() const {
  return {StationBuilding1, StationBuilding2, StationBuilding3, StationBuilding4, StationBuilding5, StationBuilding6};
}

// Leaves one station building active, the one for the current grade. At grade 3, buildings 1 and 2
// are hidden, 3 is shown, and 4 onwards are hidden.
void UpgradesManager::UpdateStationAppearance(bool withEffect) {
  const int grade = ActiveCity().Station.StationBuildingType;
  // A grade of 1 or less shows the first building and one past the top shows the last, so the
  // array index below stays in range whatever the record holds.
  const int target = grade <= 1 ? 1 : (grade >= kStationBuildings ? kStationBuildings : grade);
  const std::array<GameObject*, kStationBuildings> buildings = StationBuildings();
  // Those below first, those above last: the building shown hands its doors to the queue.
  for (int number = 1; number < target; ++number) SetShown(buildings[number - 1], false);
  // An already active building is left alone, so repeated refreshes do not replay the particle and
  // the sound.
  if (GameObject* shown = buildings[target - 1]; shown != nullptr && !shown->activeSelf()) {
    shown->SetActive(true);
    if (withEffect) {
      Play(StationUpgradeParticle);
      Play(ProgressionSound::Unlock);
    }
  }
  for (int number = target + 1; number <= kStationBuildings; ++number) SetShown(buildings[number - 1], false);
}

void UpgradesManager::UpdateAll() {
  UpdateBuildingAppearances();
  UpdateCosts();
  // No effect here: bringing up the saved building at load is not an upgrade.
  UpdateStationAppearance(false);
}

}  // namespace omnibus
