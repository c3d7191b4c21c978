/*
 * Ties Claim to the click of the Button on the same object, and does nothing by itself if there is
 * none.
 */
#include "rewards/airdrop/ClaimAirdropReward.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "rewards/airdrop/PlaneManager.h"
#include "rewards/coins/CoinSpawner.h"

namespace omnibus {

void ClaimAirdropReward::Start() {
  _button = gameObject().GetComponent<Button>();
  if (_button != nullptr) _button->onClick.AddListener([this] { Claim(); });
}

void ClaimAirdropReward::Claim() {
  if (PlaneManager::instance != nullptr) PlaneManager::instance->startClickCooldown();
  // An advert claim ends here with just the cooldown; coins and tutorial completion belong to the
  // free button.
  if (!isTutorialRewardButton) return;
  if (CoinSpawner::instance != nullptr) CoinSpawner::instance->SpawnCoins(CoinType::Coin, kTutorialCoins);
  if (PlaneManager::instance != nullptr) PlaneManager::instance->TutorialCompleted();
}

}  // namespace omnibus
