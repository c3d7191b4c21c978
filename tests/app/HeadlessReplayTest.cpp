// A seeded headless game at the top of every line, played by a script, must come out the same to
// the last digit: the engine's frame loop, delayed calls, physics and navigation may be made
// cheaper, but never so that a passenger walks, boards or pays differently.
//
// The figures were read from a run of the game before those loops were reworked. A change that
// is meant to alter play (tuning, a new rule) changes them too: play the script and take the new
// figures, saying why in the commit.

#include "app/ToolRun.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace omnibus::testing {
namespace {

TEST(HeadlessReplay, ABusyStationAtTheCapsPlaysTheSameEveryTime) {
  // Station and bus capacity 500, passengers as fast as they come, the fastest walkers and buses
  // and a dear ticket; the city starts again from those levels, so its passenger pools grow with
  // them. Then 90 s of play: the station fills, buses carry passengers off.
  const test::TempFolder folder;
  const auto script = folder.Path() / "script.txt";
  std::ofstream(script) << "wait 7\n"
                           "set Cities[0].Station.StationCapacityLevel=1000\n"
                           "set Cities[0].Bus.CapacityLevel=1000\n"
                           "set Cities[0].People.DensityLevel=100000\n"
                           "set Cities[0].People.SpeedLevel=1000\n"
                           "set Cities[0].Bus.SpeedLevel=1000\n"
                           "set Cities[0].Bus.TicketLevel=60\n"
                           "restart\n"
                           "wait 37\n"
                           "state CurrentBalance\n"
                           "state Cities[0].Station.CurrentPeopleCountInStation\n"
                           "wait 60\n"
                           "state CurrentBalance\n"
                           "state Cities[0].Station.CurrentPeopleCountInStation\n"
                           "state Cities[0].Station.CurrentPeopleWaitingInLine\n"
                           "state Player.CurrentProgress\n";
  const ToolResult result = RunTool({"--data-dir", (folder.Path() / "data").string(), "run", "--headless",
                                     "--autotest", script.string(), "--seed", "4"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out,
            "CurrentBalance=1306740.5038199385\n"
            "Cities[0].Station.CurrentPeopleCountInStation=199\n"
            "CurrentBalance=6948417.281054363\n"
            "Cities[0].Station.CurrentPeopleCountInStation=454\n"
            "Cities[0].Station.CurrentPeopleWaitingInLine=0\n"
            "Player.CurrentProgress=0.29166672\n");
}

}  // namespace
}  // namespace omnibus::testing
