// The upgrade sheet: a card over the lower half of the screen, the world lightly dimmed above it,
// so the balance and the station stay in sight while the player shops. Its title row holds the
// ×1 / ×10 / MAX selector and the ✕; below, a scrolling list of rows, first the upgrade lines
// (picture, name, value and price) and then the buildings (picture, name, what it does and
// price). A row whose button is gone for good says why instead: MAX, or built.

#include "platform/ui/Button.h"
#include "progression/purchase/BuyButton.h"
#include "progression/upgrades/BulkPurchase.h"
#include "scenes/MainScreen.h"
#include "scenes/MainScreenParts.h"
#include "shell/main/UpgradePanelHandler.h"
#include "shell/widgets/BackKeyClick.h"
#include "shell/widgets/BulkChoice.h"
#include "shell/widgets/StandIn.h"

#include <array>
#include <string>

namespace omnibus {
namespace screen {
namespace {

/// From the bottom of the screen: half the screen and a little more, so the station stays in
/// sight above it and the player sees each new building go up.
constexpr float kSheetHeight = 960;
constexpr float kHeaderHeight = 170;  ///< The title, the selector and the ✕ in one row.
constexpr float kRowWidth = 1000;
constexpr float kRowHeight = 184;
constexpr float kRowGap = 20;
constexpr float kSectionHeight = 100;  ///< A section's heading.
constexpr float kListPadding = 24;     ///< Above the first row and below the last.
constexpr float kBuyWidth = 300;
constexpr float kBuyHeight = 128;

constexpr Colour kSheet = palette::kCard;
constexpr Colour kWorldDim{0.05f, 0.05f, 0.12f, 0.3f};
constexpr Colour kRow{1, 1, 1, 1};
constexpr Colour kValue{0.18f, 0.5f, 0.8f, 1};
constexpr Colour kNote{0.45f, 0.43f, 0.52f, 1};
constexpr Colour kDone{0.2f, 0.6f, 0.3f, 1};  ///< MAX and Built: something achieved.
constexpr Colour kChoiceOn{1, 0.7f, 0.16f, 1};
constexpr Colour kChoiceOff{0.86f, 0.84f, 0.8f, 1};

struct Line {
  const char* name;  ///< "<name>Row", "<name>ValueText", "<name>BuyButton".
  UpgradeLine line;
  VectorSprite picture;
  const char* en;
  const char* zh;
  Text* UpgradeWidgets::*value;
  BuyButton* UpgradeWidgets::*buy;
};

constexpr std::array<Line, 7> kLines = {{
    {"StationCapacity", UpgradeLine::StationCapacity, VectorSprite::StationCapacity, "Station capacity", "车站容量",
     &UpgradeWidgets::StationCapacityValueText, &UpgradeWidgets::StationCapacityBuyButton},
    {"BusTicket", UpgradeLine::BusTicket, VectorSprite::Ticket, "Ticket price", "车票价格",
     &UpgradeWidgets::BusTicketValueText, &UpgradeWidgets::BusTicketBuyButton},
    {"BusSpeed", UpgradeLine::BusSpeed, VectorSprite::BusSpeed, "Bus speed", "巴士速度",
     &UpgradeWidgets::BusSpeedValueText, &UpgradeWidgets::BusSpeedBuyButton},
    {"BusCapacity", UpgradeLine::BusCapacity, VectorSprite::BusCapacity, "Bus capacity", "巴士容量",
     &UpgradeWidgets::BusCapacityValueText, &UpgradeWidgets::BusCapacityBuyButton},
    {"PeopleDensity", UpgradeLine::PeopleDensity, VectorSprite::Attraction, "Passenger attraction", "乘客吸引力",
     &UpgradeWidgets::PeopleDensityValueText, &UpgradeWidgets::PeopleDensityBuyButton},
    {"QueueCapacity", UpgradeLine::QueueCapacity, VectorSprite::QueueCapacity, "Waiting area", "候车区",
     &UpgradeWidgets::QueueCapacityValueText, &UpgradeWidgets::QueueCapacityBuyButton},
    {"PeopleSpeed", UpgradeLine::PeopleSpeed, VectorSprite::WalkingSpeed, "Walking speed", "步行速度",
     &UpgradeWidgets::PeopleSpeedValueText, &UpgradeWidgets::PeopleSpeedBuyButton},
}};

struct Building {
  const char* name;  ///< "<name>Row", "<name>BuyButton".
  VectorSprite picture;
  const char* en;
  const char* zh;
  const char* noteEn;  ///< What it does for the player.
  const char* noteZh;
  const char* doneEn;  ///< What the row says once there is nothing left to buy.
  const char* doneZh;
  BuyButton* UpgradeWidgets::*buy;
};

constexpr std::array<Building, 7> kBuildings = {{
    {"NextStation", VectorSprite::StationBuilding, "New station building", "新车站大楼", "More room in station and buses",
     "车站和巴士容量更大", "Top grade", "最高级", &UpgradeWidgets::NextStationBuyButton},
    {"GasTank", VectorSprite::GasTank, "Gas tank", "加油站", "Earns offline for longer", "离线收益时间更长",
     "Built", "已建成", &UpgradeWidgets::GasTankBuyButton},
    {"Bank", VectorSprite::Bank, "Bank", "银行", "Pays out coins now and then", "不时发放金币",
     "Built", "已建成", &UpgradeWidgets::BankBuyButton},
    {"FoodStall", VectorSprite::FoodStall, "Food stall", "小吃摊", "Snacks for the waiting crowd", "为候车乘客提供小吃",
     "Built", "已建成", &UpgradeWidgets::FoodStallBuyButton},
    {"Billboard", VectorSprite::Billboard, "Billboard", "广告牌", "+10% passengers", "乘客 +10%",
     "Built", "已建成", &UpgradeWidgets::BillboardBuyButton},
    {"Trees", VectorSprite::Trees, "Trees", "树木", "+10% ticket profit", "车票收益 +10%",
     "Built", "已建成", &UpgradeWidgets::TreesBuyButton},
    {"Decorations", VectorSprite::Decorations, "Decorations", "装饰", "+20% ticket profit", "车票收益 +20%",
     "Built", "已建成", &UpgradeWidgets::DecorationsBuyButton},
}};

struct Choice {
  const char* name;
  BulkPurchase::Amount amount;
  const char* label;
};

constexpr std::array<Choice, 3> kChoices = {{
    {"BulkX1", BulkPurchase::Amount::One, "×1"},
    {"BulkX10", BulkPurchase::Amount::Ten, "×10"},
    {"BulkMax", BulkPurchase::Amount::Max, "MAX"},
}};

/// A white row card at `top` canvas units below the list's top edge.
GameObject& Row(World& world, Transform& list, const std::string& name, float top) {
  GameObject& row =
      Widget(world, name + "Row", list, {0.5f, 1}, {kRowWidth, kRowHeight}, {0, -top - kRowHeight / 2});
  Image& card = Fill(row, kRow, 36);
  card.shadow = 5;
  card.raycastTarget = false;  // presses between the widgets go on to the scroll view
  return row;
}

/// The price button at the row's right end, with its price label, and what the row says in its
/// place once the button is gone for good.
BuyButton& BuyOn(World& world, GameObject& row, const std::string& name, const char* doneEn, const char* doneZh) {
  GameObject& done = Widget(world, name + "Done", row.transform(), {1, 0.5f}, {kBuyWidth, kBuyHeight},
                            {-kBuyWidth / 2 - 24, 0});
  StaticLabel(done, doneEn, doneZh, 48, kDone, true);

  BuyButton& button = PriceButton(world, name, row.transform(), {1, 0.5f}, {kBuyWidth, kBuyHeight},
                                  {-kBuyWidth / 2 - 24, 0});
  StandIn& swap = row.AddComponent<StandIn>();
  swap.original = &button.gameObject();
  swap.standIn = &done;
  done.SetActive(false);
  return button;
}

/// The picture and, on the row's upper half, the name.
void Heading(World& world, GameObject& row, const std::string& name, VectorSprite picture, const char* en,
             const char* zh) {
  Icon(world, name + "Picture", row.transform(), picture, {0, 0.5f}, 128, {96, 0});
  GameObject& label = Widget(world, name + "Name", row.transform(), {0, 0.5f}, {500, 64}, {180 + 250, 34});
  Text& text = StaticLabel(label, en, zh, 46, palette::kInk, true);
  text.align = TextAlign::Left;
}

/// The second line under a row's name: its value (written by the upgrades), or what a building
/// does in both languages.
Text& SecondLine(World& world, GameObject& row, const std::string& name, Colour colour, const char* en = nullptr,
                 const char* zh = nullptr) {
  GameObject& object = Widget(world, name, row.transform(), {0, 0.5f}, {500, 56}, {180 + 250, -36});
  Text& text = en != nullptr ? StaticLabel(object, en, zh, 40, colour, true) : Label(object, "", 40, colour, true);
  text.align = TextAlign::Left;
  return text;
}

float Section(World& world, Transform& list, const char* name, const char* en, const char* zh, float top) {
  GameObject& heading = Widget(world, name, list, {0.5f, 1}, {kRowWidth - 40, kSectionHeight},
                               {0, -top - kSectionHeight / 2});
  StaticLabel(heading, en, zh, 48, palette::kInk, true).align = TextAlign::Left;
  return top + kSectionHeight;
}

void BuildSelector(World& world, Transform& card) {
  GameObject& bar = Widget(world, "BulkSelector", card, {0, 1}, {480, 108}, {600, -90});
  Fill(bar, kChoiceOff, 56).raycastTarget = false;
  for (std::size_t i = 0; i < kChoices.size(); ++i) {
    const Choice& entry = kChoices[i];
    GameObject& choice = Widget(world, entry.name, bar.transform(), {0, 0.5f}, {156, 100},
                                {82 + 158 * static_cast<float>(i), 0});
    Image& back = Fill(choice, kChoiceOff, 50);
    PressButton(choice);
    Label(Stretched(world, std::string(entry.name) + "Label", choice.transform(), 8), entry.label, 48,
          palette::kInk, true);
    BulkChoice& bulk = choice.AddComponent<BulkChoice>();
    bulk.amount = entry.amount;
    bulk.image = &back;
    bulk.selectedColor = kChoiceOn;
    bulk.idleColor = kChoiceOff;
  }
}

/// The list's rows, top to bottom; returns the list's height.
float BuildRows(World& world, Transform& list, UpgradeWidgets& widgets) {
  float top = kListPadding;
  for (const Line& entry : kLines) {
    const std::string name = entry.name;
    GameObject& row = Row(world, list, name, top);
    Heading(world, row, name, entry.picture, entry.en, entry.zh);
    widgets.*entry.value = &SecondLine(world, row, name + "ValueText", kValue);
    BuyButton& buy = BuyOn(world, row, name, "MAX", "已满级");
    BulkPurchase& bulk = buy.gameObject().AddComponent<BulkPurchase>();
    bulk.line = entry.line;
    widgets.*entry.buy = &buy;
    top += kRowHeight + kRowGap;
  }
  top = Section(world, list, "BuildingsHeading", "Buildings", "建筑", top);
  for (const Building& entry : kBuildings) {
    const std::string name = entry.name;
    GameObject& row = Row(world, list, name, top);
    Heading(world, row, name, entry.picture, entry.en, entry.zh);
    SecondLine(world, row, name + "Note", kNote, entry.noteEn, entry.noteZh);
    widgets.*entry.buy = &BuyOn(world, row, name, entry.doneEn, entry.doneZh);
    top += kRowHeight + kRowGap;
  }
  return top - kRowGap + kListPadding;
}

}  // namespace

void BuildUpgradePanel(World& world, Transform& canvas, MainScreen& screen) {
  GameObject& panel = Stretched(world, "UpgradePanel", canvas);
  UpgradePanelHandler& handler = *screen.upgradePanel;
  handler.panel = &panel;

  GameObject& backdrop = Stretched(world, "UpgradePanelBackdrop", panel.transform());
  // Dimmed only lightly: the station above the sheet is part of what the player buys.
  Fill(backdrop, kWorldDim, 0);
  backdrop.AddComponent<Button>().onClick.AddListener([&handler] { handler.Close(); });

  // Anchored to the bottom edge and reaching a little below it, so only its top corners round.
  GameObject& card = world.CreateGameObject("UpgradePanelCard", &panel.transform());
  RectTransform& cardRect = card.AddComponent<RectTransform>();
  cardRect.anchorMin = {0, 0};
  cardRect.anchorMax = {1, 0};
  cardRect.pivot = {0.5f, 0};
  cardRect.sizeDelta = {0, kSheetHeight + 60};
  cardRect.SetAnchoredPosition({0, -60});
  Fill(card, kSheet, 60).shadow = 14;

  GameObject& title = Widget(world, "UpgradePanelTitle", card.transform(), {0, 1}, {310, 100}, {200, -90});
  StaticLabel(title, "Upgrades", "升级", 64, palette::kInk, true).align = TextAlign::Left;
  GameObject& close = Widget(world, "UpgradePanelClose", card.transform(), {1, 1}, {128, 128}, {-104, -90});
  Fill(close, palette::kWhite, 64, VectorSprite::Close).preserveAspect = true;
  PressButton(close).onClick.AddListener([&handler] { handler.Close(); });
  close.AddComponent<BackKeyClick>();
  BuildSelector(world, card.transform());

  // The list scrolls in the rest of the card.
  RectTransform& rows =
      ScrollingList(world, "UpgradeList", card.transform(), {0, -(kHeaderHeight + 60)}, {0, -kHeaderHeight / 2 + 30});
  rows.sizeDelta = {0, BuildRows(world, rows.transform(), screen.upgrades)};

  panel.SetActive(false);
}

}  // namespace screen
}  // namespace omnibus
