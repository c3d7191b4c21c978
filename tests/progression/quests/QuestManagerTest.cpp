// The quest tracker on the main screen: what a claim pays and flies, the pulse, the move to the
// next quest, and its place as the simulation's quest listener.

#include "shell/main/MainScreenFixture.h"

#include "progression/hooks/ProgressionHooks.h"
#include "progression/levels/PlayerLevelHandler.h"
#include "progression/quests/QuestManager.h"
#include "platform/ui/Slider.h"
#include "simulation/hooks/SimulationHooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace omnibus::testing {
namespace {

// Stands in for the coin burst and the pulses and writes both into one list, so a claim's steps
// can be compared in order. The hooks hold this object's address, which is why it cannot be copied
// and why its destructor clears them. It is created after the game, so its registration is the
// later one.
struct ClaimLog final : CoinBurst, PurchasePulses {
  std::vector<std::string> events;
  ClaimLog() {
    ProgressionHooks::coinSpawner = this;
    ProgressionHooks::haptics = this;
  }
  ~ClaimLog() {
    ProgressionHooks::coinSpawner = nullptr;
    ProgressionHooks::haptics = nullptr;
  }
  ClaimLog(const ClaimLog&) = delete;
  ClaimLog& operator=(const ClaimLog&) = delete;

  void SpawnCoins(CoinType type, int count) override {
    events.push_back((type == CoinType::Gem ? "gems " : "coins ") + std::to_string(count));
  }
  void Selection() override { events.push_back("pulse selection"); }
  void Success() override { events.push_back("pulse success"); }
};

TEST(QuestManager, AClaimPaysFliesPulsesAndActivatesTheNextQuest) {
  MainScreenGame game;
  ClaimLog log;
  game.Seconds(0.1);
  QuestManager& quests = *game.screen.quests;
  ASSERT_EQ(QuestManager::instance, &quests);
  EXPECT_EQ(SimulationHooks::quests, &quests);

  game.city().Station.StationCapacityLevel = 6;
  // Changing the station level alone does not refresh the tracker. This call makes it compare
  // progress with the goal and show the claim button and the badge.
  quests.OnQuestRelatedEvent();
  EXPECT_TRUE(quests.ClaimButton->activeSelf());
  EXPECT_TRUE(quests.NotificationBadge->activeSelf());
  const int gems = game.economy.CurrentGemBalance;
  quests.ClaimReward();
  EXPECT_EQ(log.events, (std::vector<std::string>{"gems 10", "pulse success"}));
  EXPECT_EQ(game.economy.CurrentGemBalance, gems + 10);
  EXPECT_EQ(PlayerPrefs::GetInt("ActiveQuest"), 1);
  EXPECT_FALSE(quests.quests[0].IsActive);
  EXPECT_TRUE(quests.quests[1].IsActive);
  EXPECT_EQ(quests.QuestHeaderText->text, "Make it equal");
  EXPECT_FALSE(quests.ClaimButton->activeSelf());
  EXPECT_FALSE(quests.NotificationBadge->activeSelf());

  // A money reward fills the level bar as earnings do, and flies 25 coins.
  log.events.clear();
  // The second quest is rewritten in place to pay money, since the chain itself pays in gems.
  quests.quests[1].RewardType = CoinType::Coin;
  quests.quests[1].RewardAmount = 1000;
  const double balance = game.economy.CurrentBalance;
  const double earned = game.screen.levels->amountEarned;
  // The claim button is hidden at this point, yet the claim pays: ClaimReward does not check
  // completion itself, so callers must offer it when the quest is complete.
  quests.ClaimReward();
  EXPECT_EQ(log.events, (std::vector<std::string>{"coins 25", "pulse success"}));
  EXPECT_EQ(game.economy.CurrentBalance, balance + 1000);
  EXPECT_EQ(game.screen.levels->amountEarned, earned + 1000);
  EXPECT_EQ(PlayerPrefs::GetInt("ActiveQuest"), 2);

  Destroy(quests.gameObject());
  // After this frame both static pointers must be null, or later quest events would reach a
  // destroyed object.
  game.Seconds(1.0 / 60);
  EXPECT_EQ(QuestManager::instance, nullptr);
  EXPECT_EQ(SimulationHooks::quests, nullptr);
}

TEST(QuestManager, AtTheEndOfTheChainAClaimStaysOnTheLastQuest) {
  MainScreenGame game;
  game.Seconds(0.1);
  QuestManager& quests = *game.screen.quests;
  // The chain has 31 quests, so 30 is the last position, and a step to 31 would point past the end
  // of the list.
  PlayerPrefs::SetInt("ActiveQuest", 30);
  quests.NextQuest();
  EXPECT_EQ(PlayerPrefs::GetInt("ActiveQuest"), 30);
  // The last quest has no goal to measure, so the tracker shows DONE and hides both the progress
  // bar and the claim button.
  quests.UpdateUI();
  EXPECT_EQ(quests.QuestRewardText->text, "DONE");
  EXPECT_FALSE(quests.Progress->gameObject().activeSelf());
  EXPECT_FALSE(quests.ClaimButton->activeSelf());
}

}  // namespace
}  // namespace omnibus::testing
