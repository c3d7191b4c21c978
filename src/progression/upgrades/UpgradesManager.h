#pragma once
// The upgrade panel's singleton: every upgrade and building of the city being played. Each
// action changes the active city's record and then refreshes the prices and values of the panel,
// the buildings shown in the scene, the station queue, the bus bodies and the quests. The actions
// never look at the balance or the caps: the purchase button bound to each takes its price first,
// and a line at its cap has its button hidden.

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/events/Notification.h"
#include "simulation/bus/BusAppearance.h"
#include "simulation/hooks/SimulationHooks.h"

#include <array>

namespace omnibus {

class BuyButton;
class Text;
struct NewCityModel;

/// The first live object registers itself as `instance`; a later one is left in place but
/// ignored. Needs the persistence singleton. Every scene reference may be left empty: that part
/// of the panel or the scene is then skipped (a scene without the panel still shows its
/// buildings as the record has them).
class UpgradesManager : public Behaviour {
 public:
  static constexpr int kStationBuildings = 6;

  /// Raised after a bus-capacity upgrade; the bus bodies listen.
  static constexpr Notification& OnUpdateBusCapacity = BusCapacityNotice::OnUpdateBusCapacity;
  static inline UpgradesManager* instance = nullptr;

  /// Current value of each upgrade line.
  Text* StationCapacityValueText = nullptr;
  Text* BusTicketValueText = nullptr;
  Text* BusSpeedValueText = nullptr;
  Text* BusCapacityValueText = nullptr;
  Text* PeopleDensityValueText = nullptr;
  /// The two lines the panel offers beyond the five: the places in line and the walking speed.
  Text* QueueCapacityValueText = nullptr;
  Text* PeopleSpeedValueText = nullptr;

  /// Purchase button of each upgrade line.
  BuyButton* StationCapacityBuyButton = nullptr;
  BuyButton* BusTicketBuyButton = nullptr;
  BuyButton* BusSpeedBuyButton = nullptr;
  BuyButton* BusCapacityBuyButton = nullptr;
  BuyButton* PeopleDensityBuyButton = nullptr;
  BuyButton* QueueCapacityBuyButton = nullptr;
  BuyButton* PeopleSpeedBuyButton = nullptr;

  /// The building line; one button serves both gas tanks.
  BuyButton* NextStationBuyButton = nullptr;
  BuyButton* BankBuyButton = nullptr;
  BuyButton* GasTankBuyButton = nullptr;
  BuyButton* FoodStallBuyButton = nullptr;
  BuyButton* BillboardBuyButton = nullptr;
  BuyButton* TreesBuyButton = nullptr;
  BuyButton* DecorationsBuyButton = nullptr;

  /// The station building of each grade 1 to 6; each carries a Building_Station that hands its
  /// doors to the queue when it is shown.
  GameObject* StationBuilding1 = nullptr;
  GameObject* StationBuilding2 = nullptr;
  GameObject* StationBuilding3 = nullptr;
  GameObject* StationBuilding4 = nullptr;
  GameObject* StationBuilding5 = nullptr;
  GameObject* StationBuilding6 = nullptr;
  /// Played when a station building is shown with effect.
  PlayableEffect* StationUpgradeParticle = nullptr;

  /// Each of these three stands on a concrete pad until it is built.
  GameObject* GasTank1Concrete = nullptr;
  GameObject* GasTank1Built = nullptr;
  PlayableEffect* GasTank1Effect = nullptr;
  GameObject* GasTank2Concrete = nullptr;
  GameObject* GasTank2Built = nullptr;
  PlayableEffect* GasTank2Effect = nullptr;
  GameObject* BankConcrete = nullptr;
  GameObject* BankBuilt = nullptr;
  PlayableEffect* BankEffect = nullptr;
  /// Shown only when built.
  GameObject* FoodStall = nullptr;
  PlayableEffect* FoodStallEffect = nullptr;
  GameObject* Billboard = nullptr;
  PlayableEffect* BillboardEffect = nullptr;
  GameObject* Trees = nullptr;
  PlayableEffect* TreesEffect = nullptr;
  GameObject* Decorations = nullptr;
  PlayableEffect* DecorationsEffect = nullptr;

  /// The city being played, looked up afresh. Throws std::logic_error without the persistence
  /// singleton or with an active city index outside the list.
  static NewCityModel& ActiveCity();

  // The actions, bound to the purchase buttons by the scene. Each raises one level or builds
  // one building, without charge, then refreshes.
  void UpgradeStationCapacity();
  void UpgradeQueueCapacity();
  void UpgradeBusTicket();
  void UpgradeBusSpeed();
  void UpgradeBusCapacity();
  void UpgradePeopleDensity();
  void UpgradePeopleSpeed();
  void BuyNextStationBuilding();
  /// Builds gas tank 1, or gas tank 2 once the first stands.
  void UnlockGasTank();
  void UnlockGasTank2();
  void UnlockBank();
  void UnlockFoodStall();
  /// Also raises the passenger rate by 10 %.
  void UnlockBillboard();
  /// Also raises the ticket profit by 10 %.
  void UnlockTrees();
  /// Also raises the ticket profit by 20 %.
  void UnlockDecorations();

  /// The building line's buttons, the pads and models of the built buildings, then UpdateCosts.
  void UpdateBuildingAppearances();
  /// Hides the buttons of capped lines (never shows them again), shows the building line's
  /// buttons, writes the value texts and the prices.
  void UpdateCosts();
  /// Shows the station building of the record's grade and hides the others; a building newly
  /// shown with `withEffect` plays StationUpgradeParticle and the Unlock sound.
  void UpdateStationAppearance(bool withEffect);
  /// UpdateBuildingAppearances, UpdateCosts, UpdateStationAppearance(false).
  void UpdateAll();

  void Awake() override;
  /// UpdateAll now and once more a second of game time later.
  void Start() override;
  void OnDestroy() override;

 private:
  std::array<GameObject*, kStationBuildings> StationBuildings() const;
  void QuestRefresh();
};

}  // namespace omnibus
