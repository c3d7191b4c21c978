// Counted clicks: the main screen's buttons with their configured tokens and names, and the
// Chinese edition or a game without the advert flow, which count no clicks while they still
// report sessions.

#include "platform/analytics/AnalyticsLines.h"
#include "platform/config/GameConfig.h"
#include "platform/ui/Button.h"
#include "rewards/ads/AdHandler.h"
#include "scenes/AnalyticsObjects.h"
#include "scenes/GameScenes.h"
#include "shell/analytics/TrackEventOnClick.h"
#include "shell/main/MainScreenFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace omnibus {
namespace {

// Checks which button clicks reach the analytics sink and which reports go out regardless. One
// test clicks four buttons of the main screen and builds its expected lines from the configuration
// table, while the other builds a one-button world for each case and compares the full event list.
// Both compare whole ordered lists, so an extra line fails as well as a missing one. The edition
// is state shared by the process, so this guard sets it for one scope and puts Global back at the
// end.
struct EditionFor {
  explicit EditionFor(AdHandler::PublishVersion version) { AdHandler::SetCurrentVersion(version); }
  ~EditionFor() { AdHandler::SetCurrentVersion(AdHandler::PublishVersion::Global); }
};

TEST(TrackEventOnClick, TheMainScreenCountsTheButtonsTheConfigurationNames) {
  test::AnalyticsLines sink;
  testing::MainScreenGame game;
  // Clicks count only while the advert flow runs, so the handler has to be in the world before the
  // first click.
  BuildAdHandler(game.world);
  game.Seconds(0.1);
  std::vector<std::string> expected;
  for (const char* name : {"SettingsButton", "MapButton", "QuestsButton", "ProfitBoostButton"}) {
    ASSERT_TRUE(game.Named(name).GetComponent<Button>()->Click()) << name;
    const auto counted = GameConfig::Current().analytics.buttons.find(name);
    // A button absent from the table is still clicked but adds no expected line, so anything
    // reported for it would fail the comparison.
    if (counted == GameConfig::Current().analytics.buttons.end()) continue;
    expected.push_back("attribution " + counted->second.eventToken);
    expected.push_back("eventlog " + counted->second.logEventName);
  }
  // Two lines a button make three configured buttons out of four. Without this count an empty
  // table would give an empty list and the comparison could pass on nothing.
  EXPECT_EQ(expected.size(), 6u);
  EXPECT_EQ(sink.Events(), expected);
}

TEST(TrackEventOnClick, OnlyTheGlobalEditionWithTheAdvertFlowCountsClicksWhileSessionsAreReportedAlways) {
  struct Case {
    AdHandler::PublishVersion edition;
    bool sendLogEvent;
    std::vector<std::string> events;
    bool advertFlow = true;  ///< The game's AdHandler runs.
  };
  const std::string session = GameConfig::Current().analytics.sessionTokens.at("sessionTime0_15");
  // Switching the log event off drops only the "eventlog Tapped" line; the session's own eventlog
  // line stays.
  const std::vector<Case> cases = {
      {AdHandler::PublishVersion::Global, true,
       {"attribution tap001", "eventlog Tapped", "attribution " + session, "eventlog sessionTime0_15"}},
      {AdHandler::PublishVersion::Global, false, {"attribution tap001", "attribution " + session, "eventlog sessionTime0_15"}},
      {AdHandler::PublishVersion::Orvale, true, {"attribution " + session, "eventlog sessionTime0_15"}},
      {AdHandler::PublishVersion::Global, true, {"attribution " + session, "eventlog sessionTime0_15"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.edition == AdHandler::PublishVersion::Global ? "Global" : "Orvale") +
                 (c.advertFlow ? "" : " without the advert flow"));
    // Declared before the sink and the world, so it is destroyed after them and the edition does
    // not change while they live.
    EditionFor edition(c.edition);
    test::AnalyticsLines sink;
    World world;
    if (c.advertFlow) BuildAdHandler(world);
    BuildSessionEvents(world);
    GameObject& object = world.CreateGameObject("Tap");
    Button& button = object.AddComponent<Button>();
    TrackEventOnClick& track = object.AddComponent<TrackEventOnClick>();
    track.eventToken = "tap001";
    track.sendLogEvent = c.sendLogEvent;
    track.logEventName = "Tapped";
    world.Frame(1.0 / 60);
    button.Click();
    world.ApplicationFocus(false);
    EXPECT_EQ(sink.Events(), c.events);
  }
}

}  // namespace
}  // namespace omnibus
