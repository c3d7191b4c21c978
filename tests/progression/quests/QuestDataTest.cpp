// The quest chain as QuestData builds it: goals fixed at build time from the city of that moment,
// progress read live, the texts the game has always shown.

#include "progression/ProgressionGame.h"

#include "progression/quests/QuestData.h"
#include "simulation/bus/BusManager.h"
#include "state/money/MoneyFormat.h"

#include <gtest/gtest.h>

#include <vector>

namespace omnibus::testing {
namespace {

// Creates the quest source and the bus manager in the game's world; the bus manager holds the
// count of served passengers that some quests read. Tests change the city or the boosts through
// the base, then build a list.
struct QuestGame : ProgressionGame {
  QuestData& questData = world.CreateGameObject("QuestManager").AddComponent<QuestData>();
  BusManager& buses = world.CreateGameObject("BusManager").AddComponent<BusManager>();

  // Each call builds a new list and leaves the language preference set, so a later direct
  // GetQuests call uses it too. Lists returned earlier keep their texts and goals.
  std::vector<Quest> Quests(const char* language = "en") {
    PlayerPrefs::SetString("Language", language);
    return questData.GetQuests();
  }
};

// Positions in the list, which are also the quests' Ids; the first test checks that the two agree.
constexpr int kAttraction2 = 2, kSpeed = 3, kTicket50 = 4, kServed = 5, kAttraction10 = 10, kFancy = 29, kLast = 30;

TEST(QuestData, TheChainKeepsTheGamesOwnWordingAndPaysTenGemsUpToTheLastQuest) {
  QuestGame game;
  const std::vector<Quest> quests = game.Quests();
  ASSERT_EQ(quests.size(), 31u);
  for (const Quest& quest : quests) {
    // The distance from the start of the vector is the position, so a quest inserted without
    // renumbering fails here.
    EXPECT_EQ(quest.Id, &quest - quests.data());
    EXPECT_FALSE(quest.IsActive);
    EXPECT_EQ(quest.RewardType, CoinType::Gem);
    EXPECT_EQ(quest.RewardAmount, quest.Id == kLast ? 0 : 10) << quest.Id;
  }
  EXPECT_EQ(quests[kAttraction2].Header, "More passengers");
  EXPECT_EQ(quests[kAttraction10].Header, "More passsengers");
  // Texts are compared character by character, including the space at the end of this one.
  EXPECT_EQ(game.Quests("zh")[kFancy].Header, "打造精美奢华的车站 ");
  PlayerPrefs::DeleteKey("Language");
  EXPECT_EQ(game.questData.GetQuests()[0].Header, "Something to start with") << "no language chosen";
}

TEST(QuestData, TheSpeedQuestNeedsTheFloatRatioOf112Percent) {
  const struct {
    float ratio;
    bool completed;
  } cases[] = {{1.119f, false}, {1.12f, true}, {1.2f, true}};
  for (const auto& c : cases) {
    QuestGame game;
    NewBusModel& bus = game.city().Bus;
    bus.Parameters.SpeedBaseVal = 1;
    // With a base of 1 at level 1 this increase is itself the ratio the quest reads. The goal is
    // 1.12f widened to double, slightly above 1.12, so a double 1.12 would fall short where the
    // widened float just reaches it.
    bus.Parameters.SpeedValIncrease = double(c.ratio);
    bus.SpeedLevel = 1;
    const Quest quest = game.Quests()[kSpeed];
    EXPECT_EQ(quest.GoalNumber, 1.1200000047683716);
    EXPECT_EQ(quest.IsCompleted(), c.completed) << c.ratio;
  }
}

TEST(QuestData, AServedGoalIsTenTimesTheLargerCapacityWhenBuiltAndItsStartResetsTheCount) {
  QuestGame game;
  game.city().Station.StationCapacityLevel = 12;
  game.city().Bus.CapacityLevel = 8;
  // These hold the numbers the goal rests on: the larger of 16 and 12, times ten, is 160.
  ASSERT_EQ(game.city().Station.StationCapacityCurrentVal(), 16);
  ASSERT_EQ(game.city().Bus.CapacityCurrentVal(), 12);
  std::vector<Quest> quests = game.Quests();
  EXPECT_EQ(quests[kServed].GoalNumber, 160);
  EXPECT_EQ(quests[kServed].Description, "-Serve 160 passengers before you leave");
  EXPECT_EQ(game.Quests("zh")[kServed].Description, "接送160名客人");

  game.city().Bus.CapacityLevel = 40;
  EXPECT_EQ(quests[kServed].GoalNumber, 160) << "the goal stays as it was built";

  game.buses.PassengerServedThisSession = 37;
  EXPECT_EQ(quests[kServed].relatedVal(), 37);
  quests[kTicket50].InitialFunc();
  EXPECT_EQ(game.buses.PassengerServedThisSession, 37) << "only the served quests reset the count";
  // Starting a served quest sets the shared session count back to 0, so passengers carried before
  // it do not count towards it.
  quests[kServed].InitialFunc();
  EXPECT_EQ(game.buses.PassengerServedThisSession, 0);
}

TEST(QuestData, TheTicketGoalTakesTheProfitBoostOfTheMomentTheListIsBuilt) {
  QuestGame game;
  const std::vector<Quest> before = game.Quests();
  // Both figures are read before the boost starts, as the unboosted values to compare with.
  const double plain = game.city().Bus.TicketProfitOnLevel(50);
  const double ticket = before[kTicket50].relatedVal();
  EXPECT_EQ(before[kTicket50].GoalNumber, plain);

  // Remaining time above 0 is what makes the boost active. No frame runs in this test, so it does
  // not run down.
  game.data.Boosts.ProfitBoostDuration = 60;
  const Quest boosted = game.Quests()[kTicket50];
  EXPECT_EQ(boosted.GoalNumber, 2 * plain);
  EXPECT_EQ(boosted.Description, "-Upgrade ticket price to " + MoneyFormat::Default(2 * plain));
  EXPECT_EQ(game.Quests("zh")[kTicket50].Description, "车票价格提高" + MoneyFormat::Default(2 * plain));
  // The list built before the boost keeps its goal, while its progress reads the boosted ticket.
  EXPECT_EQ(before[kTicket50].GoalNumber, plain);
  EXPECT_EQ(before[kTicket50].relatedVal(), 2 * ticket);
}

// Cities count from 0, so 7 still has one after it and 8 is the last.
TEST(QuestData, TheLastQuestPointsToTheNextCityOrSaysMoreAreComing) {
  const struct {
    int city;
    const char* en;
    const char* zh;
  } cases[] = {{0, "-Move to the next city!", "解锁下一目的地"},
               {7, "-Move to the next city!", "解锁下一目的地"},
               {8, "-New cities will come soon, wait for it!", "即将推出新目的地，尽请期待！"}};
  for (const auto& c : cases) {
    QuestGame game;
    game.data.ActiveCityIndex = c.city;
    const Quest last = game.Quests()[kLast];
    EXPECT_EQ(last.Description, c.en) << c.city;
    EXPECT_EQ(game.Quests("zh")[kLast].Description, c.zh) << c.city;
    EXPECT_EQ(last.relatedVal(), Quest::kFinished);
    // The finished mark is a progress value of its own and does not count as completion, so this
    // quest does not become claimable.
    EXPECT_FALSE(last.IsCompleted());
  }
}

}  // namespace
}  // namespace omnibus::testing
