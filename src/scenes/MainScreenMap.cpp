// The map panel: a tall card over the dimmed world with the nine cities in a scrolling list,
// in the order the player travels them. Each row shows the city's landmark, its name and how
// much more its tickets earn; a city already left carries a "Visited" badge, the city being
// played says so, and every later city has its price button (its picture greyed until then).

#include "progression/cities/LocationRowHandler.h"
#include "progression/purchase/BuyButton.h"
#include "scenes/CityLooks.h"
#include "scenes/MainScreenParts.h"
#include "shell/widgets/StandIn.h"

#include <string>

namespace omnibus {
namespace screen {
namespace {

// Nearly the whole screen, so that all nine cities are in view at once on a phone's screen; the
// list scrolls where the screen is shorter.
constexpr Vector2 kCardSize{1000, 1840};
constexpr float kHeaderHeight = 180;  ///< The title and the ✕ above the list.
constexpr float kRowWidth = 940;
constexpr float kRowHeight = 162;
constexpr float kRowGap = 12;
constexpr float kListPadding = 20;  ///< Above the first row and below the last.
constexpr float kPicture = 132;
constexpr float kSlotWidth = 270;  ///< The right end of a row: price, "Visited" or "You are here".
constexpr float kSlotHeight = 104;

constexpr Colour kRow{1, 1, 1, 1};
constexpr Colour kEarnings{0.2f, 0.55f, 0.3f, 1};
constexpr Colour kVisited{0.55f, 0.53f, 0.6f, 1};
constexpr Colour kHere{0.33f, 0.62f, 0.95f, 1};

/// The right-hand slot's pill, "Visited" or "You are here", with its label.
GameObject& SlotPill(World& world, const std::string& name, Transform& row, Colour colour, VectorSprite mark,
                     const char* en, const char* zh) {
  GameObject& pill = Widget(world, name, row, {1, 0.5f}, {kSlotWidth, kSlotHeight}, {-kSlotWidth / 2 - 20, 0});
  Fill(pill, colour, kSlotHeight / 2).raycastTarget = false;
  Icon(world, name + "Mark", pill.transform(), mark, {0, 0.5f}, 56, {46, 0});
  GameObject& label = Widget(world, name + "Label", pill.transform(), {0, 0.5f}, {190, 72}, {172, 0});
  Text& text = StaticLabel(label, en, zh, 36, palette::kWhite, true);
  text.outlineWidth = 2;
  text.outlineColor = {colour.r * 0.6f, colour.g * 0.6f, colour.b * 0.6f, 1};
  return pill;
}

/// Row `id`, `top` canvas units below the list's top edge.
void BuildRow(World& world, Transform& list, int id, float top) {
  const std::string name = "LocationRow" + std::to_string(id);
  GameObject& row = Widget(world, name, list, {0.5f, 1}, {kRowWidth, kRowHeight}, {0, -top - kRowHeight / 2});
  Image& card = Fill(row, kRow, 40);
  card.shadow = 6;
  card.raycastTarget = false;  // presses between the widgets go on to the scroll view
  Transform& parts = row.transform();
  LocationRowHandler& handler = row.AddComponent<LocationRowHandler>();
  handler.Id = id;

  // The landmark on a soft disc.
  GameObject& disc = Widget(world, name + "Disc", parts, {0, 0.5f}, {kPicture + 14, kPicture + 14}, {92, 0});
  Fill(disc, palette::kTrack, (kPicture + 14) / 2).raycastTarget = false;
  handler.icon = &Icon(world, "icon", parts, static_cast<VectorSprite>(static_cast<int>(VectorSprite::Pisa) + id),
                       {0, 0.5f}, kPicture, {92, 0});

  constexpr float kTextLeft = 184;
  constexpr float kTextWidth = kRowWidth - kTextLeft - kSlotWidth - 40;
  constexpr float kTextX = kTextLeft + kTextWidth / 2;
  GameObject& cityName = Widget(world, "NameText", parts, {0, 0.5f}, {kTextWidth, 64}, {kTextX, 30});
  handler.NameText = &Label(cityName, "", 52, palette::kInk, true);
  handler.NameText->align = TextAlign::Left;
  GameObject& earnings = Widget(world, "EarningsText", parts, {0, 0.5f}, {kTextWidth, 52}, {kTextX, -34});
  handler.EarningsText = &Label(earnings, "", 36, kEarnings, true);
  handler.EarningsText->align = TextAlign::Left;
  if (id == 0) {
    // The first city earns no more than itself; a line of its own keeps its row from looking bare.
    GameObject& caption = Widget(world, "FirstCityCaption", parts, {0, 0.5f}, {kTextWidth, 52}, {kTextX, -34});
    StaticLabel(caption, "Where it all began", "梦开始的地方", 36, kVisited, true).align = TextAlign::Left;
  }

  handler.SoldBadge = &SlotPill(world, "SoldBadge", parts, kVisited, VectorSprite::Check, "Visited", "已到访");
  BuyButton& buy = PriceButton(world, "", parts, {1, 0.5f}, {kSlotWidth, kSlotHeight}, {-kSlotWidth / 2 - 20, 0});
  buy.buyMethod.AddListener([&handler] { handler.BuyLocation(); });
  handler._buyButton = &buy;

  // The city being played says so: where there is neither a price nor the badge of a city left.
  GameObject& notForSale = Stretched(world, "NotForSale", parts);
  GameObject& here = SlotPill(world, "HereMark", notForSale.transform(), kHere, VectorSprite::Bus, "You are here",
                              "当前城市");
  StandIn& noPrice = row.AddComponent<StandIn>();
  noPrice.original = &buy.gameObject();
  noPrice.standIn = &notForSale;
  StandIn& notLeft = notForSale.AddComponent<StandIn>();
  notLeft.original = handler.SoldBadge;
  notLeft.standIn = &here;
}

}  // namespace

void BuildMapPanel(World& world, Transform& panels, GameUI& ui) {
  GameObject& panel = Panel(world, panels, GameUI::State::MapPanel, "Map", "地图", kCardSize);
  CloseButton(world, panel, ui);
  Transform& card = CardOf(panel);

  // The list scrolls in the card below the title.
  RectTransform& rows =
      ScrollingList(world, "LocationList", card, {-40, -(kHeaderHeight + 30)}, {0, -kHeaderHeight / 2 + 15});
  float top = kListPadding;
  for (int id = 0; id < static_cast<int>(kCityCount); ++id) {
    BuildRow(world, rows.transform(), id, top);
    top += kRowHeight + kRowGap;
  }
  rows.sizeDelta = {0, top - kRowGap + kListPadding};
}

}  // namespace screen
}  // namespace omnibus
