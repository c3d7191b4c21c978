/*
 * Runs the quest panel as a loop of build, draw, claim and advance. Start builds the list and
 * draws it; quest events only redraw; ClaimReward pays, lets NextQuest rebuild the list and
 * advance, and draws again. The stored index, read through ActiveQuestId, is the lasting record of
 * where the player is, and the list is rebuilt around it. Awake has to run before Start, which
 * does nothing on an object that is not the instance.
 */
#include "progression/quests/QuestManager.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/hooks/ProgressionHooks.h"
#include "progression/quests/QuestData.h"
#include "simulation/LiveCity.h"
#include "state/model/Rounding.h"
#include "state/money/MoneyFormat.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace omnibus {
namespace {

/// Coins flown for a money reward.
constexpr int kRewardCoins = 25;

}  // namespace

void QuestManager::Awake() {
  // A pointer left to a destroyed instance counts as free, so a new manager can take over.
  if (instance != nullptr && !instance->IsDestroyed()) return;
  instance = this;
  SimulationHooks::quests = this;
}

void QuestManager::OnDestroy() {
  // A manager that never became the instance must not clear the registration of the one that did.
  if (instance != this) return;
  instance = nullptr;
  if (SimulationHooks::quests == this) SimulationHooks::quests = nullptr;
}

void QuestManager::Start() {
  if (instance != this) return;
  quests = Data().GetQuests();
  UpdateUI();
}

int QuestManager::ActiveQuestId() {
  const int stored = PlayerPrefs::GetInt(kActiveQuestKey, 0);
  constexpr int kLast = QuestData::kQuestCount - 1;
  if (stored >= 0 && stored <= kLast) return stored;
  // Only a damaged or hand-edited value gets here; writing the clamped one back keeps the
  // warning to one line.
  const int clamped = std::clamp(stored, 0, kLast);
  Log::Warning("the active quest " + std::to_string(stored) + " is not in the chain (0 to " + std::to_string(kLast) +
               "); it is now " + std::to_string(clamped));
  PlayerPrefs::SetInt(kActiveQuestKey, clamped);
  return clamped;
}

Quest* QuestManager::CurrentQuest() {
  if (quests.empty()) return nullptr;
  const auto index = static_cast<std::size_t>(ActiveQuestId());
  return index < quests.size() ? &quests[index] : nullptr;
}

void QuestManager::OnQuestRelatedEvent() { UpdateUI(); }

void QuestManager::UpdateUI() {
  const Quest* quest = CurrentQuest();
  if (quest == nullptr) return;
  QuestHeaderText->text = quest->Header;
  QuestDescriptionText->text = quest->Description;
  QuestProgressText->text = quest->Progress();
  if (quest->RewardType == CoinType::Gem) {
    QuestRewardText->text = "<sprite=1>" + std::to_string(ClampToInt(quest->RewardAmount));
  } else {
    QuestRewardText->text = MoneyFormat::Default(quest->RewardAmount);
  }
  Progress->SetValue(quest->f_Progress());
  const bool finished = quest->relatedVal() == Quest::kFinished;
  const bool claimable = quest->IsCompleted() && !finished;
  ClaimButton->SetActive(claimable);
  // Overwrites the zero reward written above, so it has to come after the reward branch.
  if (finished) QuestRewardText->text = "DONE";
  Progress->gameObject().SetActive(!finished);
  NotificationBadge->SetActive(claimable);
}

void QuestManager::RebuildTexts() {
  quests = Data().GetQuests();
  UpdateUI();
}

void QuestManager::ClaimReward() {
  const Quest* quest = CurrentQuest();
  if (quest == nullptr) return;
  GameHandler& economy = LiveEconomy();
  if (quest->RewardType == CoinType::Gem) {
    const int gems = ClampToInt(quest->RewardAmount);
    economy.AddGemToBalance(gems);
    if (ProgressionHooks::coinSpawner != nullptr) ProgressionHooks::coinSpawner->SpawnCoins(CoinType::Gem, gems);
  } else {
    economy.AddToBalance(quest->RewardAmount, true);
    if (ProgressionHooks::coinSpawner != nullptr)
      ProgressionHooks::coinSpawner->SpawnCoins(CoinType::Coin, kRewardCoins);
  }
  if (ProgressionHooks::haptics != nullptr) ProgressionHooks::haptics->Success();
  // NextQuest replaces the contents of quests, so the quest pointer is invalid from here on and
  // must not be read again.
  NextQuest();
  UpdateUI();
}

void QuestManager::NextQuest() {
  // Rebuilt first, so that a served or ticket goal of the next quest uses the capacities and
  // prices of now.
  quests = Data().GetQuests();
  const int active = ActiveQuestId();
  // Index 29 gives 30, which is below 31, and moves on to 30; index 30 gives 31 and stays.
  if (static_cast<std::size_t>(active) + 1 < quests.size()) {
    quests[static_cast<std::size_t>(active)].IsActive = false;
    PlayerPrefs::SetInt(kActiveQuestKey, active + 1);
    quests[static_cast<std::size_t>(ActiveQuestId())].IsActive = true;
  }
  // Runs after the move, so it is the new quest's action; a served quest zeroes its count here.
  quests[static_cast<std::size_t>(ActiveQuestId())].InitialFunc();
}

const QuestData& QuestManager::Data() {
  const QuestData* data = gameObject().GetComponent<QuestData>();
  if (data == nullptr) throw std::logic_error("the QuestManager's object has no QuestData; add one beside it");
  return *data;
}

}  // namespace omnibus
