// The settings' credits panel: the game's name and version, then the free libraries and fonts
// the game is built on, a row each: its name, its licence as a link to the licence's text, and a
// button to the project's own site.

#include "scenes/MainScreenParts.h"
#include "shell/widgets/GoToLinkOnClick.h"
#include "shell/widgets/HyperLinkText.h"

#include <array>
#include <string>

namespace omnibus {
namespace screen {
namespace {

constexpr Vector2 kCardSize{1000, 1820};
constexpr float kListTop = 400;      ///< The list's top edge below the card's.
constexpr float kListBottom = 24;    ///< Between the list and the card's foot.
constexpr float kRowWidth = 940;
constexpr float kRowHeight = 104;
constexpr float kRowGap = 8;
constexpr float kHeadingHeight = 64;
constexpr float kListPadding = 8;  ///< Above the first heading and below the last row.
constexpr Vector2 kWebsiteSize{200, 96};

constexpr Colour kSoft{0.45f, 0.43f, 0.52f, 1};  ///< Text that stands back: the version, "Licence:".
constexpr Colour kRow{1, 1, 1, 1};
/// The colour of a link in a label, so it reads as one.
constexpr const char* kLinkColour = "#2F6FD0";

struct Credit {
  const char* id;          ///< Object names: "<id>Credit", "<id>Name", "<id>Licence", "<id>Website".
  const char* name;        ///< As the project writes it; the same in both languages.
  const char* site;        ///< The project's own site.
  const char* licence;     ///< The licence the game uses it under.
  const char* licenceUrl;  ///< The licence's own text.
};

constexpr const char* kZlib = "https://www.zlib.net/zlib_license.html";
constexpr const char* kMit = "https://opensource.org/license/mit";

constexpr std::array<Credit, 9> kLibraries = {{
    {"SDL", "SDL2", "https://www.libsdl.org/", "zlib License", kZlib},
    {"SDLMixer", "SDL2_mixer", "https://github.com/libsdl-org/SDL_mixer", "zlib License", kZlib},
    {"DearImGui", "Dear ImGui", "https://github.com/ocornut/imgui", "MIT License", kMit},
    {"RecastDetour", "Recast & Detour", "https://github.com/recastnavigation/recastnavigation", "zlib License",
     kZlib},
    {"FreeType", "FreeType", "https://freetype.org/", "FreeType License", "https://freetype.org/license.html"},
    {"Json", "JSON for Modern C++", "https://github.com/nlohmann/json", "MIT License", kMit},
    {"CLI11", "CLI11", "https://github.com/CLIUtils/CLI11", "BSD 3-Clause License",
     "https://opensource.org/license/bsd-3-clause"},
    {"Stb", "stb", "https://github.com/nothings/stb", "MIT License", kMit},
    {"AlsaLib", "ALSA library", "https://www.alsa-project.org/", "GNU LGPL 2.1",
     "https://www.gnu.org/licenses/old-licenses/lgpl-2.1.html"},
}};

constexpr std::array<Credit, 2> kFonts = {{
    {"Quicksand", "Quicksand", "https://fonts.google.com/specimen/Quicksand", "SIL Open Font License 1.1",
     "https://openfontlicense.org/"},
    {"WenQuanYi", "WenQuanYi Micro Hei", "https://sourceforge.net/projects/wqy/", "Apache License 2.0",
     "https://www.apache.org/licenses/LICENSE-2.0"},
}};

/// "Licence: " and the licence's name as a link to its text.
std::string LicenceMarkup(const char* prefix, const Credit& credit) {
  return std::string(prefix) + "<link=\"" + credit.licenceUrl + "\"><color=" + kLinkColour + ">" + credit.licence +
         "</color></link>";
}

/// A section's heading, `top` canvas units below the list's top edge; returns its height.
float Heading(World& world, Transform& list, const std::string& name, const char* en, const char* zh, float top) {
  GameObject& heading = Widget(world, name, list, {0.5f, 1}, {kRowWidth - 40, kHeadingHeight},
                               {0, -top - kHeadingHeight / 2});
  StaticLabel(heading, en, zh, 40, palette::kInk, true).align = TextAlign::Left;
  return kHeadingHeight;
}

/// The row of `credit`, `top` canvas units below the list's top edge; returns its height.
float Row(World& world, Transform& list, const Credit& credit, float top) {
  const std::string id = credit.id;
  GameObject& row =
      Widget(world, id + "Credit", list, {0.5f, 1}, {kRowWidth, kRowHeight}, {0, -top - kRowHeight / 2});
  Image& card = Fill(row, kRow, 32);
  card.shadow = 4;
  card.raycastTarget = false;  // presses between the widgets go on to the scroll view
  Transform& parts = row.transform();

  constexpr float kTextLeft = 32;
  constexpr float kTextWidth = kRowWidth - kTextLeft - kWebsiteSize.x - 48;
  constexpr float kTextX = kTextLeft + kTextWidth / 2;
  GameObject& name = Widget(world, id + "Name", parts, {0, 0.5f}, {kTextWidth, 52}, {kTextX, 23});
  Label(name, credit.name, 42, palette::kInk, true).align = TextAlign::Left;

  // The licence's line at the foot of a label as tall as a finger, which takes the taps around it.
  GameObject& licence = Widget(world, id + "Licence", parts, {0, 0.5f}, {kTextWidth, 96}, {kTextX, 0});
  Text& licenceText =
      StaticLabel(licence, LicenceMarkup("Licence: ", credit), LicenceMarkup("许可证：", credit), 36, kSoft, true);
  licenceText.align = TextAlign::Left;
  licenceText.verticalAlign = TextVerticalAlign::Bottom;
  licence.AddComponent<Button>();
  licence.AddComponent<HyperLinkText>();

  GameObject& website =
      Widget(world, id + "Website", parts, {1, 0.5f}, kWebsiteSize, {-kWebsiteSize.x / 2 - 16, 0});
  Fill(website, palette::kLevel, kWebsiteSize.y / 2).shadow = 4;
  StaticLabel(Stretched(world, id + "WebsiteLabel", website.transform(), 10), "Website", "官网", 38,
              palette::kWhite, true);
  PressButton(website);
  website.AddComponent<GoToLinkOnClick>().URL = credit.site;
  return kRowHeight;
}

}  // namespace

GameObject& BuildCreditsPanel(World& world, Transform& panels, GameUI& ui) {
  GameObject& panel = SubPanel(world, panels, "CreditsPanel", "Credits", "鸣谢", kCardSize, ui);
  Transform& card = CardOf(panel);

  GameObject& game = Widget(world, "CreditsGameName", card, {0.5f, 1}, {800, 100}, {0, -220});
  Text& title = StaticLabel(game, "Omnibus", "巴士大亨", 84, palette::kInk, true);
  title.shadow = 4;
  GameObject& version = Widget(world, "CreditsVersion", card, {0.5f, 1}, {800, 56}, {0, -296});
  StaticLabel(version, std::string("Version ") + OMNIBUS_VERSION, std::string("版本 ") + OMNIBUS_VERSION, 40, kSoft,
              true);
  GameObject& thanks = Widget(world, "CreditsThanks", card, {0.5f, 1}, {880, 56}, {0, -358});
  StaticLabel(thanks, "Built with these free projects. Thank you!", "本游戏使用了以下免费开源项目，谢谢！", 38,
              palette::kInk);

  RectTransform& rows = ScrollingList(world, "CreditsList", card, {-40, -(kListTop + kListBottom)},
                                      {0, -(kListTop - kListBottom) / 2});
  float top = kListPadding;
  top += Heading(world, rows.transform(), "CreditsLibraries", "Libraries", "程序库", top) + kRowGap;
  for (const Credit& credit : kLibraries) top += Row(world, rows.transform(), credit, top) + kRowGap;
  top += Heading(world, rows.transform(), "CreditsFonts", "Fonts", "字体", top) + kRowGap;
  for (const Credit& credit : kFonts) top += Row(world, rows.transform(), credit, top) + kRowGap;
  rows.sizeDelta = {0, top - kRowGap + kListPadding};
  return panel;
}

}  // namespace screen
}  // namespace omnibus
