// The built bank's offers: the first 15 to 30 s after it starts, then every drawn interval, and
// the payout of a slice of income with its pop-up, burst, pulse and sound.

#include "platform/audio/AudioSource.h"
#include "platform/random/Random.h"
#include "platform/ui/Text.h"
#include "rewards/bank/BankCollect.h"
#include "scenes/CitySound.h"
#include "shell/sound/UI_SoundManager.h"
#include "shell/sound/VibrationManager.h"
#include "simulation/hooks/SimulationHooks.h"
#include "state/LiveGame.h"
#include "state/money/MoneyFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace omnibus::testing {
namespace {

// One list shared by the burst and the vibration, so a test can check their order as well as their
// number.
struct Log {
  std::vector<std::string> events;
};

struct LoggedBurst final : PlayableEffect {
  Log* log = nullptr;
  void Play() override { log->events.push_back("burst"); }
};

// Adds up every amount reported as level progress; a sum of 0 means that a payment bypassed the
// level bar.
struct LevelBarSpy final : LevelProgressListener {
  double fed = 0;
  void BalanceChangedPositively(double amount) override { fed += amount; }
};

class LoggedVibration : public VibrationManager {
 public:
  Log* log = nullptr;
  void TriggerSuccess() override { log->events.push_back("success pulse"); }
};

/// A new game whose income is exactly 5 a second (a 75-second bus cycle carrying the 5 seats of
/// a new station at 75 a ticket), and a built bank with its button and pop-up.
struct BankStage : LiveGame {
  Log log;
  LoggedBurst burst;
  LevelBarSpy levelBar;
  GameObject& button = world.CreateGameObject("CollectButton", nullptr, false);
  GameObject& popUp = world.CreateGameObject("PopUp", nullptr, false);
  Text& popUpText = world.CreateGameObject("PopUpText", &popUp.transform()).AddComponent<Text>();
  GameObject& built = world.CreateGameObject("BankBuilt", nullptr, false);
  BankCollect& bank = built.AddComponent<BankCollect>();

  // Only wires things up. The bank stays inactive, so a test can still change its fields before
  // the bank wakes.
  BankStage() {
    NewBusModel& bus = city().Bus;
    bus.Parameters.SpeedBaseVal = 1;
    bus.Parameters.SpeedValIncrease = 1;
    bus.Parameters.TicketBaseProfit = 75;
    bus.Parameters.TicketProfitIncrease = 1;
    burst.log = &log;
    bank.CollectButton = &button;
    bank.PopUp = &popUp;
    bank.PopUpText = &popUpText;
    bank.MoneyParticle = &burst;
    GameHandler::levelProgress = &levelBar;
  }
  // The static hook points at a member of this stage and would dangle once the stage is gone.
  ~BankStage() { GameHandler::levelProgress = nullptr; }
  void Seconds(double seconds) {
    for (long frames = std::lround(seconds * 60); frames > 0; --frames) world.Frame(1.0 / 60);
  }
};

TEST(BankCollect, TheFirstOfferComesFifteenToThirtySecondsAfterTheBankStarts) {
  for (const std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    // Seeded before the stage is built, so that every draw made during its setup repeats from run
    // to run.
    Random::InitState(seed);
    BankStage stage;
    stage.built.SetActive(true);
    stage.Seconds(1.0 / 60);
    const float drawn = stage.bank.Interval;
    EXPECT_TRUE(drawn >= 35 && drawn <= 50) << drawn;
    double shownAt = 0;
    // The limit of 60 s ends the loop if the button never shows; the comparison below then fails
    // instead of the test hanging.
    while (!stage.button.activeSelf() && shownAt < 60) {
      stage.Seconds(1.0 / 60);
      shownAt += 1.0 / 60;
    }
    // The first offer comes 20 s earlier than the drawn interval, which turns the range of 35 to
    // 50 s into 15 to 30 s.
    EXPECT_NEAR(shownAt, drawn - 20, 0.05) << seed;
    // The timer keeps counting while the button waits, towards the interval drawn as it showed.
    const float next = stage.bank.Interval;
    EXPECT_TRUE(next >= 35 && next <= 50) << next;
    // The timer starts again from zero when the button shows, so after this wait it reads the time
    // waited and stays just short of the next offer.
    stage.Seconds(next - 0.5);
    EXPECT_NEAR(stage.bank.timer, next - 0.5, 0.05);
    EXPECT_TRUE(stage.button.activeSelf());
  }
}

TEST(BankCollect, ACollectionPaysATenthOfTheIntervalsIncomeWithPopUpBurstPulseAndSound) {
  BankStage stage;
  GameObject& haptics = stage.world.CreateGameObject("VibrationManager", nullptr, false);
  haptics.AddComponent<LoggedVibration>().log = &stage.log;
  // Activated only after its log is set, so the component never runs without one.
  haptics.SetActive(true);
  BuildSoundObjects(stage.world);
  ASSERT_EQ(stage.economy.ProfitPerSecond(), 5);
  stage.built.SetActive(true);
  stage.Seconds(1);
  stage.economy.SetBalance(100);
  // Fixed by hand to make the sum plain: 5 a second for 40 s is 200, and a tenth of that is 20,
  // which takes the balance from 100 to 120.
  stage.bank.Interval = 40;
  stage.button.SetActive(true);
  // The sound must be silent beforehand, or finding it playing afterwards would prove nothing.
  ASSERT_FALSE(UI_SoundManager::instance->Unlock->isPlaying());

  stage.bank.CollectReward();
  EXPECT_EQ(stage.economy.CurrentBalance, 120);
  EXPECT_EQ(stage.levelBar.fed, 0);  // no level progress
  EXPECT_FALSE(stage.button.activeSelf());
  EXPECT_EQ(stage.bank.timer, 0);
  EXPECT_TRUE(stage.popUp.activeSelf());
  EXPECT_EQ(stage.popUpText.text, MoneyFormat::Default(20));
  EXPECT_EQ(stage.log.events, (std::vector<std::string>{"burst", "success pulse"}));
  EXPECT_TRUE(UI_SoundManager::instance->Unlock->isPlaying());

  stage.bank.rewardMultiplier = 2.5f;
  stage.bank.Interval = 37.5f;
  // Collected again straight away, with the button hidden and the timer at 0: the payout uses the
  // interval and the multiplier, not the time really waited. It adds 46.875, which a double holds
  // exactly, so the equality is sound.
  stage.bank.CollectReward();
  EXPECT_EQ(stage.economy.CurrentBalance, 120 + 5 * 37.5 / 10 * 2.5);
}

TEST(BankCollect, ABankOutOfSightTakesItsOfferWithIt) {
  BankStage stage;
  stage.built.SetActive(true);
  // One second past the latest possible first offer at 30 s, so no seed is needed.
  stage.Seconds(31);
  ASSERT_TRUE(stage.button.activeSelf());
  // The button is not a child of the bank's object, so hiding the bank does not switch it off by
  // itself; the bank has to do that as it is disabled.
  stage.built.SetActive(false);
  EXPECT_FALSE(stage.button.activeSelf());
}

}  // namespace
}  // namespace omnibus::testing
