/*
 * Fills and redraws one cell of the calendar. Initialize stores the day and reward and sets the
 * label, font, picture and amount; Refresh draws whatever `state` holds, so `state` must be set
 * before it is called. The language is read in Initialize alone, so a change of language shows
 * only after the next Initialize.
 */
#include "shell/dailyrewards/DailyRewardUI.h"

#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/money/NumberText.h"

#include <array>

namespace omnibus {

std::string DailyRewardUI::DayText(std::int32_t day, bool chinese) {
  const std::string number = std::to_string(day);
  return chinese ? "第" + number + "天" : "DAY " + number;
}

std::string DailyRewardUI::RewardText(const DailyRewards::Reward& reward) {
  // Also the way a NaN amount reads: it is no amount at all.
  if (!(reward.reward > 0)) return reward.unit == CoinType::Gem ? "Gem" : "Coin";
  std::array<char, kGeneralTextCapacity> digits{};
  char* end = WriteGeneralText(RoundToDigits15(reward.reward), digits.data());
  // The text's length comes from the returned end pointer, so the buffer needs no terminating
  // zero.
  return "x" + std::string(digits.data(), static_cast<std::size_t>(end - digits.data()));
}

void DailyRewardUI::Initialize(std::int32_t dayNumber, const DailyRewards::Reward& dayReward) {
  day = dayNumber;
  reward = dayReward;
  const bool chinese = PlayerPrefs::GetString("Language") == "zh";
  textDay->text = DayText(day, chinese);
  textDay->font = chinese ? FontFace::Chinese : FontFace::Latin;
  textReward->text = RewardText(reward);
  imageReward->sprite = reward.sprite;
}

void DailyRewardUI::Refresh() {
  // Written again so that a `reward` changed since Initialize shows its new amount; the picture
  // stays as Initialize set it.
  textReward->text = RewardText(reward);
  switch (state) {
    case DailyRewardState::UNCLAIMED_AVAILABLE: imageRewardBackground->color = spriteReady; break;
    case DailyRewardState::UNCLAIMED_UNAVAILABLE: imageRewardBackground->color = spriteUnavailable; break;
    case DailyRewardState::CLAIMED: imageRewardBackground->color = spriteClaimed; break;
  }
  // Set for each state, so a cell that goes from claimed back to unclaimed loses its tick.
  DoneMark->SetActive(state == DailyRewardState::CLAIMED);
}

}  // namespace omnibus
