// The quest chain played as a player plays it, by test scripts on `omnibus run --headless
// --autotest` in a new game of the first city: the panel, the claim, the badge on the quest
// button, the served quests and the end of the chain.

#include "app/ToolRun.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace omnibus::testing {
namespace {

/// Game seconds until the loading screen has given way to the city (it holds for five).
constexpr const char* kCityReady = "wait 7\n";

/// Plays `script` on a new game in a data folder of its own (in `edition`), its save first
/// changed by `saveSettings` when there are any; fails the test unless it ran through.
ToolResult PlayIn(const std::string& script, const std::string& edition = "global",
                  const std::vector<std::string>& saveSettings = {}) {
  const test::TempFolder folder;
  const auto file = folder.Path() / "script.txt";
  std::ofstream(file) << kCityReady << script;
  if (!saveSettings.empty()) {
    std::filesystem::create_directories(folder.Path() / "data" / "userData");
    const std::string save = (folder.Path() / "data" / "userData" / "default_1.5.dat").string();
    EXPECT_EQ(RunTool({"save", "new", save}).status, 0);
    std::vector<std::string> set{"save", "set", save};
    set.insert(set.end(), saveSettings.begin(), saveSettings.end());
    EXPECT_EQ(RunTool(set).status, 0);
  }
  ToolResult result = RunTool({"--data-dir", (folder.Path() / "data").string(), "--edition", edition, "run",
                               "--headless", "--autotest", file.string()});
  EXPECT_EQ(result.status, 0) << result.err;
  return result;
}

std::string Play(const std::string& script) { return PlayIn(script).out; }

TEST(QuestScript, TheFirstQuestIsClaimedForTenGemsOnceTheStationHoldsTen) {
  // Level 5 holds 9; the purchase of level 6 makes 10.
  EXPECT_EQ(Play("set Cities[0].Station.StationCapacityLevel=5\nset CurrentBalance=1000\n"
                 "click QuestsButton\nwait 0.1\ntext QuestHeaderText\ntext QuestDescriptionText\n"
                 "text QuestProgressText\ntext QuestRewardText\nshown QuestsPanel/ClaimButton\n"
                 "click QuestsPanelClose\nwait 0.1\nshown QuestsButton/NotificationBadge\n"
                 "click UpgradeButton\nwait 0.1\nclick StationCapacityBuyButton\nwait 0.1\n"
                 "click UpgradePanelClose\nwait 0.1\nshown QuestsButton/NotificationBadge\n"
                 "click QuestsButton\nwait 0.1\ntext QuestProgressText\nclick QuestsPanel/ClaimButton\nwait 0.1\n"
                 "state CurrentGemBalance\npref ActiveQuest\ntext QuestHeaderText\ntext QuestProgressText\n"
                 "shown QuestsPanel/ClaimButton\nshown QuestsButton/NotificationBadge\n"),
            "QuestHeaderText=Something to start with\nQuestDescriptionText=-Upgrade station capacity to 10\n"
            "QuestProgressText=9/10\nQuestRewardText=<sprite=1>10\nQuestsPanel/ClaimButton=false\n"
            "QuestsButton/NotificationBadge=false\nQuestsButton/NotificationBadge=true\n"
            "QuestProgressText=10/10\nCurrentGemBalance=10\nActiveQuest=1\nQuestHeaderText=Make it equal\n"
            "QuestProgressText=5/10\nQuestsPanel/ClaimButton=false\nQuestsButton/NotificationBadge=false\n");
}

TEST(QuestScript, ClaimingTheTicketQuestStartsAServedQuestFromTheCapacitiesAndAnEmptyCount) {
  // Station capacity 16 and bus capacity 12 make the goal 160. Buses have called passengers out
  // before the claim; the count starts again at the claim and grows with every passenger called
  // out. After a restart the goal follows the capacities of that moment and the count restarts.
  const std::string out = Play(
      "set Cities[0].Station.StationCapacityLevel=12\nset Cities[0].Bus.CapacityLevel=8\n"
      "set Cities[0].Bus.TicketLevel=50\npref ActiveQuest:int=4\nwait 40\n"
      "click QuestsButton\nwait 0.1\ntext QuestHeaderText\nclick QuestsPanel/ClaimButton\n"
      "pref ActiveQuest\ntext QuestHeaderText\ntext QuestDescriptionText\ntext QuestProgressText\n"
      "wait 40\ntext QuestProgressText\n"
      "set Cities[0].Station.StationCapacityLevel=20\nrestart\nwait 7\n"
      "click QuestsButton\nwait 0.1\ntext QuestDescriptionText\ntext QuestProgressText\n");
  const std::string claimed =
      "QuestHeaderText=Money talks\nActiveQuest=5\nQuestHeaderText=Keep your eyes open\n"
      "QuestDescriptionText=-Serve 160 passengers before you leave\nQuestProgressText=0/160\n";
  ASSERT_EQ(out.substr(0, claimed.size()), claimed) << out;
  const std::string later = out.substr(claimed.size());
  EXPECT_NE(later.find("QuestProgressText="), std::string::npos);
  EXPECT_EQ(later.find("QuestProgressText=0/160\n"), std::string::npos) << "passengers served count: " << later;
  const std::string restarted =
      "QuestDescriptionText=-Serve 240 passengers before you leave\nQuestProgressText=0/240\n";
  EXPECT_EQ(later.substr(later.size() - restarted.size()), restarted) << later;
}

TEST(QuestScript, TheLastQuestSaysDoneAndOffersNoClaim) {
  EXPECT_EQ(Play("pref ActiveQuest:int=30\nclick QuestsButton\nwait 0.1\n"
                 "text QuestHeaderText\ntext QuestDescriptionText\ntext QuestRewardText\n"
                 "shown QuestsPanel/Progress\nshown QuestsPanel/ClaimButton\nshown QuestsButton/NotificationBadge\n"),
            "QuestHeaderText=Congratulations!\nQuestDescriptionText=-Move to the next city!\nQuestRewardText=DONE\n"
            "QuestsPanel/Progress=false\nQuestsPanel/ClaimButton=false\nQuestsButton/NotificationBadge=false\n");
}

TEST(QuestScript, AnActiveQuestOutsideTheChainIsClampedIntoItWithOneWarning) {
  const struct {
    const char* stored;
    bool inSave;  ///< Restored from the save's "ActiveQuestIndex", else the preference hand-edited.
    const char* expected;
  } cases[] = {
      {"99", false, "ActiveQuest=30\nQuestHeaderText=Congratulations!\nActiveQuest=30\n"},
      {"-5", false, "ActiveQuest=0\nQuestHeaderText=Something to start with\nActiveQuest=0\n"},
      {"45", true, "ActiveQuest=30\nQuestHeaderText=Congratulations!\nActiveQuest=30\n"},
  };
  for (const auto& c : cases) {
    // Changed while the game was closed: the quests start on it.
    const std::string edit = c.inSave ? "" : std::string("pref ActiveQuest:int=") + c.stored + "\nrestart\nwait 7\n";
    std::vector<std::string> save;
    if (c.inSave) save.push_back(std::string("ActiveQuestIndex=") + c.stored);
    const ToolResult result = PlayIn(edit +
                                         "pref ActiveQuest\nclick QuestsButton\nwait 0.1\n"
                                         "text QuestHeaderText\nrestart\nwait 7\npref ActiveQuest\n",
                                     "global", save);
    EXPECT_EQ(result.out, c.expected) << c.stored;
    const std::string warning = std::string("the active quest ") + c.stored + " is not in the chain";
    const std::size_t first = result.err.find(warning);
    EXPECT_NE(first, std::string::npos) << result.err;
    EXPECT_EQ(result.err.find(warning, first + 1), std::string::npos) << "one warning: " << result.err;
  }
}

TEST(QuestScript, TheChineseEditionShowsTheQuestsInChinese) {
  EXPECT_EQ(PlayIn("pref Language\nclick QuestsButton\nwait 0.1\ntext QuestHeaderText\ntext QuestDescriptionText\n"
                   "pref ActiveQuest:int=5\nclick QuestsPanelClose\nwait 0.1\nrestart\nwait 7\n"
                   "click QuestsButton\nwait 0.1\ntext QuestHeaderText\ntext QuestDescriptionText\n",
                   "orvale")
                .out,
            "Language=zh\nQuestHeaderText=开始建造\nQuestDescriptionText=升级车站容量至10人\n"
            "QuestHeaderText=接送客人\nQuestDescriptionText=接送50名客人\n");
}

}  // namespace
}  // namespace omnibus::testing
