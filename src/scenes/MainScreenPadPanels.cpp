// The panels of the three concrete pads in the world: tapping an empty pad opens its panel,
// which shows the building, says what it does and sells it at the building's cost in the city
// being played; the city scene binds the buy buttons to the builds.

#include "scenes/MainScreen.h"
#include "scenes/MainScreenParts.h"
#include "shell/widgets/PriceOnOpen.h"
#include "simulation/LiveCity.h"

#include <array>

namespace omnibus {
namespace screen {
namespace {

struct PadPanel {
  const char* name;  ///< "<name>BuyButton".
  GameUI::State state;
  VectorSprite picture;
  const char* titleEn;
  const char* titleZh;
  const char* en;  ///< What the building does for the player.
  const char* zh;
  BuildingModel NewCityModel::*building;
  BuyButton* UpgradeWidgets::*buy;
};

constexpr std::array<PadPanel, 3> kPadPanels = {{
    {"BuildGasTank1", GameUI::State::BuildGasTank1Panel, VectorSprite::GasTank, "Gas Tank", "加油站",
     "Offline earnings keep coming for 8 hours instead of 4.",
     "离线收益从4小时延长到8小时。", &NewCityModel::GasTank1, &UpgradeWidgets::BuildGasTank1BuyButton},
    {"BuildGasTank2", GameUI::State::BuildGasTank2Panel, VectorSprite::GasTank, "Second Gas Tank", "第二加油站",
     "A second tank: offline earnings keep coming for 12 hours.", "第二个加油站：离线收益延长到12小时。",
     &NewCityModel::GasTank2, &UpgradeWidgets::BuildGasTank2BuyButton},
    {"BuildBank", GameUI::State::BuildBankPanel, VectorSprite::Bank, "Bank", "银行",
     "Every now and then the bank has coins for you: tap them to collect extra income.",
     "银行不时为你准备金币：点击领取额外收入。", &NewCityModel::Bank, &UpgradeWidgets::BuildBankBuyButton},
}};

}  // namespace

void BuildPadPanels(World& world, Transform& panels, MainScreen& screen) {
  for (const PadPanel& entry : kPadPanels) {
    GameObject& panel = Panel(world, panels, entry.state, entry.titleEn, entry.titleZh, {900, 900});
    CloseButton(world, panel, *screen.ui);
    Transform& card = CardOf(panel);
    Icon(world, panel.name + "Picture", card, entry.picture, {0.5f, 1}, 240, {0, -290});
    GameObject& info = Widget(world, panel.name + "Text", card, {0.5f, 1}, {780, 200}, {0, -530});
    StaticLabel(info, entry.en, entry.zh, 46, palette::kInk, true).wordWrap = true;
    BuyButton& buy = PriceButton(world, entry.name, card, {0.5f, 0}, {480, 140}, {0, 130});
    PriceOnOpen& price = panel.AddComponent<PriceOnOpen>();
    price.button = &buy;
    price.price = [building = entry.building] { return (LiveCity().*building).Cost; };
    screen.upgrades.*entry.buy = &buy;
  }
}

}  // namespace screen
}  // namespace omnibus
