// The settings' statistics panel: the player's figures in three groups (this city, all cities,
// the player), a row each with its name and its value, kept up to date while the panel is open.

#include "progression/statistics/StatisticsBoard.h"
#include "scenes/MainScreenParts.h"

#include <array>
#include <string>

namespace omnibus {
namespace screen {

namespace {

using Figure = StatisticsBoard::Figure;

struct FigureRow {
  const char* name;  ///< "Stat<name>Row", with "Stat<name>Label" and the value "Stat<name>Value".
  const char* en;
  const char* zh;
  Figure figure;
};

struct FigureGroup {
  const char* name;  ///< The heading "Stat<name>Heading".
  const char* en;
  const char* zh;
  std::size_t first;  ///< Index of its first row in kRows.
};

constexpr std::array<FigureRow, StatisticsBoard::kFigureCount> kRows = {{
    {"PassengersCity", "Passengers served", "服务乘客", Figure::PassengersCity},
    {"TicketsCity", "Tickets earned", "车票收入", Figure::TicketsCity},
    {"PassengersAll", "Passengers served", "服务乘客", Figure::PassengersAll},
    {"TicketsAll", "Tickets earned", "车票收入", Figure::TicketsAll},
    {"BestIncome", "Best income per minute", "最高每分钟收入", Figure::BestIncomePerMinute},
    {"CitiesReached", "Cities reached", "到达城市", Figure::CitiesReached},
    {"TimePlayed", "Time played", "游戏时长", Figure::TimePlayed},
    {"Level", "Level", "等级", Figure::Level},
    {"BestLevel", "Best level", "最高等级", Figure::BestLevel},
    {"AdvertsWatched", "Videos watched", "看完的视频", Figure::AdvertsWatched},
    {"OfflineEarnings", "Offline earnings collected", "已领离线收益", Figure::OfflineCollected},
}};

constexpr std::array<FigureGroup, 3> kGroups = {{
    {"ThisCity", "This city", "本城市", 0},
    {"AllCities", "All cities", "所有城市", 2},
    {"Player", "You", "玩家", 6},
}};

constexpr float kRowWidth = 780;
constexpr float kRowHeight = 78;
constexpr float kRowGap = 8;
constexpr float kHeadingHeight = 70;
constexpr float kGroupGap = 18;
constexpr float kTop = 180;     ///< From the card's top to the first heading, below the title.
constexpr float kBottom = 60;   ///< Below the last row.

}  // namespace

GameObject& BuildStatisticsPanel(World& world, Transform& panels, GameUI& ui) {
  constexpr float kHeight = kTop + kGroups.size() * kHeadingHeight + (kGroups.size() - 1) * kGroupGap +
                            kRows.size() * (kRowHeight + kRowGap) + kBottom;
  GameObject& panel = SubPanel(world, panels, "StatisticsPanel", "Statistics", "统计", {900, kHeight}, ui);
  Transform& card = CardOf(panel);
  StatisticsBoard& board = panel.AddComponent<StatisticsBoard>();

  float y = -kTop;  // the top of the next element, from the card's top
  std::size_t group = 0;
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    if (group < kGroups.size() && kGroups[group].first == i) {
      const FigureGroup& heading = kGroups[group];
      if (group > 0) y -= kGroupGap;
      GameObject& text = Widget(world, std::string("Stat") + heading.name + "Heading", card, {0.5f, 1},
                                {kRowWidth, kHeadingHeight}, {0, y - kHeadingHeight / 2});
      StaticLabel(text, heading.en, heading.zh, 44, palette::kLevel, true).align = TextAlign::Left;
      y -= kHeadingHeight;
      ++group;
    }
    const FigureRow& entry = kRows[i];
    const std::string name = std::string("Stat") + entry.name;
    GameObject& row = Widget(world, name + "Row", card, {0.5f, 1}, {kRowWidth, kRowHeight}, {0, y - kRowHeight / 2});
    Fill(row, palette::kWhite, kRowHeight / 2);
    GameObject& label = Widget(world, name + "Label", row.transform(), {0, 0.5f}, {450, 64}, {255, 0});
    StaticLabel(label, entry.en, entry.zh, 38, palette::kInk).align = TextAlign::Left;
    GameObject& value = Widget(world, name + "Value", row.transform(), {1, 0.5f}, {290, 64}, {-175, 0});
    Text& shown = Label(value, "", 40, palette::kInk, true);
    shown.align = TextAlign::Right;
    board.values[static_cast<std::size_t>(entry.figure)] = &shown;
    y -= kRowHeight + kRowGap;
  }
  return panel;
}

}  // namespace screen
}  // namespace omnibus
