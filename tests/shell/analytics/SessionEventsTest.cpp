// Session lengths reported on each loss of focus: the bucket table, its tokens from the
// configuration, and one session reported again in a growing bucket.

#include "platform/analytics/AnalyticsLines.h"
#include "scenes/CityPlay.h"
#include "platform/config/GameConfig.h"
#include "platform/core/World.h"
#include "platform/time/Time.h"
#include "scenes/AnalyticsObjects.h"
#include "shell/analytics/SessionEvents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace omnibus {
namespace {

/// A city's SessionEvents as the scene builds it, on a sink of its own.
struct Session : test::AnalyticsLines {
  World world;
  SessionEvents& events = Build(world);

  static SessionEvents& Build(World& world) {
    BuildSessionEvents(world);
    return *world.Find("SessionEvents")->GetComponent<SessionEvents>();
  }
  void Seconds(double seconds) {
    for (long long frame = std::llround(seconds * 60); frame > 0; --frame) world.Frame(1.0 / 60);
  }
  /// The two lines a loss of focus in `bucket` sends.
  static std::vector<std::string> Reported(const std::string& bucket) {
    return {"attribution " + GameConfig::Current().analytics.sessionTokens.at(bucket), "eventlog " + bucket};
  }
};

TEST(SessionEvents, ALossOfFocusReportsTheBucketOfTheTimeSinceStart) {
  struct Case {
    float seconds;
    std::string bucket;
  };
  const std::vector<Case> cases = {
      {0, "sessionTime0_15"},
      {15, "sessionTime0_15"},
      {std::nextafter(15.0f, 16.0f), "sessionTime15_30"},
      {20, "sessionTime15_30"},
      {30, "sessionTime15_30"},
      {45, "sessionTime30_45"},
      {60, "sessionTime45_60"},
      {61, "sessionTime60_90"},
      {120, "sessionTime90_120"},
      {180, "sessionTime120_180"},
      {240, "sessionTime180_240"},
      {300, "sessionTime240_300"},
      {std::nextafter(300.0f, 301.0f), "sessionTime300Plus"},
      {400, "sessionTime300Plus"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    Session session;
    session.events.sessionTimer = c.seconds;
    session.world.ApplicationFocus(false);
    EXPECT_EQ(session.Events(), Session::Reported(c.bucket));
  }
}

TEST(SessionEvents, OneSessionIsReportedAgainInAGrowingBucketOnRealTime) {
  Session session;
  Time::SetTimeScale(2);  // a speed boost doubles the game, not the session
  session.Seconds(20);
  session.world.ApplicationFocus(false);
  session.world.ApplicationFocus(true);
  EXPECT_EQ(session.Events(), Session::Reported("sessionTime15_30"));
  session.Seconds(380);
  session.world.ApplicationFocus(false);
  std::vector<std::string> expected = Session::Reported("sessionTime15_30");
  for (const std::string& line : Session::Reported("sessionTime300Plus")) expected.push_back(line);
  EXPECT_EQ(session.Events(), expected);
  EXPECT_NEAR(session.events.sessionTimer, 400, 0.1);  // a float summing 24000 frames drifts a little
}

TEST(SessionEvents, ACitySceneReportsItsSessionsWithTheConfiguredTokens) {
  GameConfig changed;
  changed.analytics.sessionTokens["sessionTime0_15"] = "short1";
  GameConfig::Use(changed);
  test::AnalyticsLines sink;
  {
    CityRunSettings settings;
    settings.city = 8;
    testing::CityPlay play(settings);
    play.Seconds(1);
    World::current().ApplicationFocus(false);
  }
  GameConfig::Use({});
  const std::vector<std::string> events = sink.Events();
  EXPECT_EQ(std::count(events.begin(), events.end(), "attribution short1"), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "eventlog sessionTime0_15"), 1);
}

}  // namespace
}  // namespace omnibus
