// The map panel and a move to another city played as a player plays them, by test scripts on
// `omnibus run --headless --autotest`: the rows a city shows of the others, the purchase, the
// trip through the loading screen and what the new city starts from.

#include "app/ToolRun.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace omnibus::testing {
namespace {

/// Game seconds until the loading screen has given way to the city (it holds for five).
constexpr const char* kCityReady = "wait 7\n";

struct Played {
  std::string out;
  std::string analytics;  ///< The lines of analytics.jsonl that name a move to another city.
};

/// Plays `script` on a new game in a data folder of its own, with `options` after `run` and
/// `game` before it; fails the test unless it ran through.
Played Play(const std::string& script, const std::vector<std::string>& options = {},
            const std::vector<std::string>& game = {}) {
  const test::TempFolder folder;
  const auto file = folder.Path() / "script.txt";
  const auto data = folder.Path() / "data";
  std::ofstream(file) << kCityReady << script;
  std::vector<std::string> args = {"--data-dir", data.string()};
  args.insert(args.end(), game.begin(), game.end());
  args.insert(args.end(), {"run", "--headless", "--autotest", file.string()});
  args.insert(args.end(), options.begin(), options.end());
  const ToolResult result = RunTool(args);
  EXPECT_EQ(result.status, 0) << result.err;
  Played played{result.out, {}};
  std::ifstream events(data / "analytics.jsonl");
  for (std::string line; std::getline(events, line);) {
    if (line.find("PlayerMovedToCity") == std::string::npos) continue;
    // The time of day differs from run to run; the service and the name do not.
    played.analytics += line.substr(0, line.find(",\"time\"")) + "}\n";
  }
  return played;
}

/// The lines a script prints for what each row shows.
std::string RowQueries(int rows) {
  std::string script;
  for (int id = 0; id < rows; ++id) {
    const std::string row = "LocationRow" + std::to_string(id) + "/";
    script += "shown " + row + "SoldBadge\nshown " + row + "BuyButton\nshown " + row + "HereMark\n";
  }
  return script;
}

std::string Rows(const std::vector<const char*>& states) {
  std::string out;
  for (std::size_t id = 0; id < states.size(); ++id) {
    const std::string row = "LocationRow" + std::to_string(id) + "/";
    const std::string state = states[id];
    out += row + "SoldBadge=" + (state == "sold" ? "true" : "false") + "\n";
    out += row + "BuyButton=" + (state == "sale" ? "true" : "false") + "\n";
    out += row + "HereMark=" + (state == "here" ? "true" : "false") + "\n";
  }
  return out;
}

TEST(CityScript, InTheThirdCityTheMapShowsTwoCitiesLeftThisOneAndSixForSale) {
  const std::string expected =
      Rows({"sold", "sold", "here", "sale", "sale", "sale", "sale", "sale", "sale"}) +
      "LocationRow0/EarningsText=\nLocationRow2/NameText=Paris\n"
      "LocationRow4/EarningsText=Earnings: <b><size=36><sprite=0> x81</b></size>\n"
      "LocationRow8/EarningsText=Earnings: <b><size=36><sprite=0> x6561</b></size>\n"
      "LocationRow3/Price=<sprite=0>75AA\nLocationRow8/Price=<sprite=0>216DD\n";
  const std::string queries = RowQueries(9) +
                              "text LocationRow0/EarningsText\ntext LocationRow2/NameText\n"
                              "text LocationRow4/EarningsText\ntext LocationRow8/EarningsText\n"
                              "text LocationRow3/Price\ntext LocationRow8/Price\n";
  // A saved game in the third city, and a run told to play it: both show the same map.
  EXPECT_EQ(Play("set ActiveCityIndex=2\nrestart\n" + std::string(kCityReady) + "click MapButton\nwait 0.1\n" + queries)
                .out,
            expected);
  EXPECT_EQ(Play("click MapButton\nwait 0.1\n" + queries, {"--city", "2"}).out, expected);
}

TEST(CityScript, TheChineseEditionNamesTheCitiesAndTheirEarningsInChinese) {
  EXPECT_EQ(Play("click MapButton\nwait 0.1\ntext LocationRow1/EarningsText\ntext LocationRow1/NameText\n", {},
                 {"--edition", "orvale"})
                .out,
            "LocationRow1/EarningsText=收益: <b><size=36><sprite=0> x3</b></size>\n"
            "LocationRow1/NameText=里约热内卢\n");
}

TEST(CityScript, BuyingTheFourthCityStartsItAfreshAndKeepsTheLevelTheGemsAndTheOtherCities) {
  const Played played = Play(
      "set CurrentBalance=1e17\nset CurrentGemBalance=42\nset Player.Level=7\nset Player.CurrentProgress=0.5\n"
      "set Cities[0].Bus.TicketLevel=9\npref ActiveQuest:int=5\n"
      "click MapButton\nwait 0.1\nclick LocationRow3/BuyButton\n"
      "scene\n" + std::string(kCityReady) + "scene\n"
      "state ActiveCityIndex\nstate CurrentBalance\nstate CurrentGemBalance\nstate Player.Level\n"
      "state Player.CurrentProgress\npref ActiveQuest\nstate Cities[0].Bus.TicketLevel\n"
      "shown WelcomeBackPanel\nshown MapNotification\nclick QuestsButton\nwait 0.1\ntext QuestHeaderText\n"
      // The new city is the one that opens from now on.
      "restart\nwait 7\nscene\n");
  EXPECT_EQ(played.out,
            "scene=0 Startup\nscene=4 City4\n"
            "ActiveCityIndex=3\nCurrentBalance=500\nCurrentGemBalance=42\nPlayer.Level=7\n"
            "Player.CurrentProgress=0\nActiveQuest=0\nCities[0].Bus.TicketLevel=9\n"
            "WelcomeBackPanel=false\nMapNotification=false\nQuestHeaderText=Something to start with\n"
            "scene=4 City4\n");
  EXPECT_EQ(played.analytics,
            "{\"service\":\"design\",\"name\":\"PlayerMovedToCity4\"}\n"
            "{\"service\":\"eventlog\",\"name\":\"PlayerMovedToCity4\"}\n");
}

TEST(CityScript, TheTimeOnTheLoadingScreenIsNotPaidAsOfflineEarnings) {
  // However long the new city takes to open, the player was playing, not away.
  EXPECT_EQ(Play("set CurrentBalance=3e12\nclick MapButton\nwait 0.1\nclick LocationRow1/BuyButton\nwait 1\n"
                 "clock +3600\nwait 6\nscene\nstate CurrentBalance\nshown WelcomeBackPanel\n")
                .out,
            "scene=2 City2\nCurrentBalance=500\nWelcomeBackPanel=false\n");
}

TEST(CityScript, ARunToldToPlayACityMovesOnFromItAndSkippedCitiesCountAsLeft) {
  const Played played = Play("set CurrentBalance=1e21\nclick MapButton\nwait 0.1\nclick LocationRow5/BuyButton\n" +
                                 std::string(kCityReady) + "scene\nstate ActiveCityIndex\nclick MapButton\nwait 0.1\n" +
                                 RowQueries(9),
                             {"--city", "2"});
  EXPECT_EQ(played.out, "scene=6 City6\nActiveCityIndex=5\n" +
                            Rows({"sold", "sold", "sold", "sold", "sold", "here", "sale", "sale", "sale"}));
  EXPECT_EQ(played.analytics,
            "{\"service\":\"design\",\"name\":\"PlayerMovedToCity6\"}\n"
            "{\"service\":\"eventlog\",\"name\":\"PlayerMovedToCity6\"}\n");
}

TEST(CityScript, TheMapBadgeShowsWhileTheNextCityIsAffordableAndNeverInTheLast) {
  EXPECT_EQ(Play("shown MapNotification\nset CurrentBalance=2e12\nwait 0.1\nshown MapNotification\n"
                 "set CurrentBalance=1.9e12\nwait 0.1\nshown MapNotification\n")
                .out,
            "MapNotification=false\nMapNotification=true\nMapNotification=false\n");
  EXPECT_EQ(Play("set CurrentBalance=1e300\nwait 0.1\nshown MapNotification\n", {"--city", "8"}).out,
            "MapNotification=false\n");
}

TEST(CityScript, ACityForSaleCostsItsPriceAndAShortBalanceBuysNothing) {
  EXPECT_EQ(Play("set CurrentBalance=1e12\nclick MapButton\nwait 0.1\ninteractable LocationRow1/BuyButton\n"
                 "set CurrentBalance=2e12\nwait 0.1\ninteractable LocationRow1/BuyButton\n")
                .out,
            "LocationRow1/BuyButton=false\nLocationRow1/BuyButton=true\n");
}

}  // namespace
}  // namespace omnibus::testing
