// The city's upgrades: the UpgradesManager with the main screen's lines and buttons, each
// button bound to its action, and the taps in the world that open the panels: the station opens
// the upgrade sheet, an empty pad its build panel.

#include "progression/purchase/BuyButton.h"
#include "progression/upgrades/UpgradesManager.h"
#include "scenes/CityBuilder.h"
#include "scenes/MainScreen.h"
#include "scenes/Look.h"
#include "shell/main/GameUI.h"
#include "shell/main/UpgradePanelHandler.h"
#include "simulation/LiveCity.h"
#include "simulation/input/WorldTaps.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace omnibus::city {
namespace {

void Bind(BuyButton* button, std::function<void()> action) { button->buyMethod.AddListener(std::move(action)); }

/// A pad panel's purchase builds and closes the panel, so the player sees the building go up.
void BindPad(BuyButton* button, std::function<void()> action, GameUI& ui) {
  Bind(button, std::move(action));
  Bind(button, [&ui] { ui.DialogClose(); });
}

/// The tap box of an object: what its look draws, at least a unit tall so a flat pad is easy
/// to hit.
WorldTaps::Target TapOn(GameObject& object, std::function<void()> onTap) {
  const Look& look = *object.GetComponent<Look>();
  const Vector3 size{look.size.x, std::max(look.size.y, 1.0f), look.size.z};
  return {&object, {look.offset.x, size.y / 2, look.offset.z}, size, std::move(onTap)};
}

}  // namespace

void BuildUpgrades(CityParts& parts, const MainScreen& screen) {
  UpgradesManager& upgrades = *parts.upgrades;
  const UpgradeWidgets& lines = screen.upgrades;
  upgrades.StationCapacityValueText = lines.StationCapacityValueText;
  upgrades.BusTicketValueText = lines.BusTicketValueText;
  upgrades.BusSpeedValueText = lines.BusSpeedValueText;
  upgrades.BusCapacityValueText = lines.BusCapacityValueText;
  upgrades.PeopleDensityValueText = lines.PeopleDensityValueText;
  upgrades.QueueCapacityValueText = lines.QueueCapacityValueText;
  upgrades.PeopleSpeedValueText = lines.PeopleSpeedValueText;
  upgrades.StationCapacityBuyButton = lines.StationCapacityBuyButton;
  upgrades.BusTicketBuyButton = lines.BusTicketBuyButton;
  upgrades.BusSpeedBuyButton = lines.BusSpeedBuyButton;
  upgrades.BusCapacityBuyButton = lines.BusCapacityBuyButton;
  upgrades.PeopleDensityBuyButton = lines.PeopleDensityBuyButton;
  upgrades.QueueCapacityBuyButton = lines.QueueCapacityBuyButton;
  upgrades.PeopleSpeedBuyButton = lines.PeopleSpeedBuyButton;
  upgrades.NextStationBuyButton = lines.NextStationBuyButton;
  upgrades.GasTankBuyButton = lines.GasTankBuyButton;
  upgrades.BankBuyButton = lines.BankBuyButton;
  upgrades.FoodStallBuyButton = lines.FoodStallBuyButton;
  upgrades.BillboardBuyButton = lines.BillboardBuyButton;
  upgrades.TreesBuyButton = lines.TreesBuyButton;
  upgrades.DecorationsBuyButton = lines.DecorationsBuyButton;

  UpgradesManager* m = &upgrades;
  Bind(lines.StationCapacityBuyButton, [m] { m->UpgradeStationCapacity(); });
  Bind(lines.QueueCapacityBuyButton, [m] { m->UpgradeQueueCapacity(); });
  Bind(lines.BusTicketBuyButton, [m] { m->UpgradeBusTicket(); });
  Bind(lines.BusSpeedBuyButton, [m] { m->UpgradeBusSpeed(); });
  Bind(lines.BusCapacityBuyButton, [m] { m->UpgradeBusCapacity(); });
  Bind(lines.PeopleDensityBuyButton, [m] { m->UpgradePeopleDensity(); });
  Bind(lines.PeopleSpeedBuyButton, [m] { m->UpgradePeopleSpeed(); });
  Bind(lines.NextStationBuyButton, [m] { m->BuyNextStationBuilding(); });
  Bind(lines.GasTankBuyButton, [m] { m->UnlockGasTank(); });
  Bind(lines.BankBuyButton, [m] { m->UnlockBank(); });
  Bind(lines.FoodStallBuyButton, [m] { m->UnlockFoodStall(); });
  Bind(lines.BillboardBuyButton, [m] { m->UnlockBillboard(); });
  Bind(lines.TreesBuyButton, [m] { m->UnlockTrees(); });
  Bind(lines.DecorationsBuyButton, [m] { m->UnlockDecorations(); });
  GameUI& ui = *screen.ui;
  BindPad(lines.BuildGasTank1BuyButton, [m] { m->UnlockGasTank(); }, ui);
  BindPad(lines.BuildGasTank2BuyButton, [m] { m->UnlockGasTank2(); }, ui);
  BindPad(lines.BuildBankBuyButton, [m] { m->UnlockBank(); }, ui);
}

void BuildWorldTaps(CityParts& parts, const MainScreen& screen) {
  WorldTaps& taps = parts.world.CreateGameObject("WorldTaps").AddComponent<WorldTaps>();
  taps.cam = parts.camera;
  const UpgradesManager& upgrades = *parts.upgrades;
  UpgradePanelHandler* sheet = screen.upgradePanel;
  for (GameObject* building : {upgrades.StationBuilding1, upgrades.StationBuilding2, upgrades.StationBuilding3,
                               upgrades.StationBuilding4, upgrades.StationBuilding5, upgrades.StationBuilding6}) {
    taps.targets.push_back(TapOn(*building, [sheet] { sheet->Open(); }));
  }
  // A pad is shown only while its building is not built, so a built one opens nothing.
  GameUI* ui = screen.ui;
  taps.targets.push_back(
      TapOn(*upgrades.GasTank1Concrete, [ui] { ui->OpenDialogPanel(GameUI::State::BuildGasTank1Panel); }));
  // The tanks go up in order, so the second pad offers the first tank until it stands.
  taps.targets.push_back(TapOn(*upgrades.GasTank2Concrete, [ui] {
    ui->OpenDialogPanel(LiveCity().GasTank1.IsUnlocked ? GameUI::State::BuildGasTank2Panel
                                                       : GameUI::State::BuildGasTank1Panel);
  }));
  taps.targets.push_back(TapOn(*upgrades.BankConcrete, [ui] { ui->OpenDialogPanel(GameUI::State::BuildBankPanel); }));
}

}  // namespace omnibus::city
