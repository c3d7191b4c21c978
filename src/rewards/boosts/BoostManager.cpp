#include "rewards/boosts/BoostManager.h"

#include "rewards/ads/AdHandler.h"

#include <algorithm>

namespace omnibus {

void BoostManager::Awake() {
  if (instance == nullptr || instance->IsDestroyed()) instance = this;
}

void BoostManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void BoostManager::AddProfitBoost(float seconds) {
  float& left = PersistData::LiveGameData().Boosts.ProfitBoostDuration;
  left = std::min(left + seconds, kProfitBoostCap);
}

void BoostManager::WatchAdFor3HrsBoost() {
  if (AdHandler::instance != nullptr) AdHandler::instance->ShowRewardedAdForProfitBoost();
}

}  // namespace omnibus
