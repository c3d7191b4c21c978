// Counted clicks: the main screen's buttons with their configured tokens and names, and the
// Chinese edition, which counts no clicks while it still reports sessions.

#include "platform/analytics/AnalyticsLines.h"
#include "platform/config/GameConfig.h"
#include "platform/ui/Button.h"
#include "scenes/AnalyticsObjects.h"
#include "shell/analytics/TrackEventOnClick.h"
#include "shell/main/MainScreenFixture.h"
#include "simulation/decor/Edition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace omnibus {
namespace {

struct EditionFor {
  explicit EditionFor(PublishVersion version) { Edition::CurrentVersion = version; }
  ~EditionFor() { Edition::CurrentVersion = PublishVersion::Global; }
};

TEST(TrackEventOnClick, TheMainScreenCountsTheButtonsTheConfigurationNames) {
  test::AnalyticsLines sink;
  testing::MainScreenGame game;
  game.Seconds(0.1);
  std::vector<std::string> expected;
  for (const char* name : {"SettingsButton", "MapButton", "QuestsButton", "ProfitBoostButton"}) {
    ASSERT_TRUE(game.Named(name).GetComponent<Button>()->Click()) << name;
    const auto counted = GameConfig::Current().analytics.buttons.find(name);
    if (counted == GameConfig::Current().analytics.buttons.end()) continue;
    expected.push_back("attribution " + counted->second.eventToken);
    expected.push_back("eventlog " + counted->second.logEventName);
  }
  EXPECT_EQ(expected.size(), 6u);
  EXPECT_EQ(sink.Events(), expected);
}

TEST(TrackEventOnClick, OnlyTheGlobalEditionCountsClicksWhileSessionsAreReportedInBoth) {
  struct Case {
    PublishVersion edition;
    bool sendLogEvent;
    std::vector<std::string> events;
  };
  const std::string session = GameConfig::Current().analytics.sessionTokens.at("sessionTime0_15");
  const std::vector<Case> cases = {
      {PublishVersion::Global, true,
       {"attribution tap001", "eventlog Tapped", "attribution " + session, "eventlog sessionTime0_15"}},
      {PublishVersion::Global, false, {"attribution tap001", "attribution " + session, "eventlog sessionTime0_15"}},
      {PublishVersion::Orvale, true, {"attribution " + session, "eventlog sessionTime0_15"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edition == PublishVersion::Global ? "Global" : "Orvale");
    EditionFor edition(c.edition);
    test::AnalyticsLines sink;
    World world;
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
