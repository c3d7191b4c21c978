/*
 * Shows bursts of pooled icons: both SpawnCoins overloads lead to StartBurst, which finds the
 * type's pool and starts a Burst routine on it. Bursts share the pool, and an active icon counts
 * as busy until it is switched off.
 */
#include "rewards/coins/CoinSpawner.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "rewards/coins/CoinToMeter.h"
#include "shell/sound/UI_SoundManager.h"

#include <algorithm>

namespace omnibus {

void CoinSpawner::Awake() {
  if (instance != nullptr && !instance->IsDestroyed()) return;
  instance = this;
  ProgressionHooks::coinSpawner = this;
}

void CoinSpawner::OnDestroy() {
  if (instance != this) return;
  instance = nullptr;
  if (ProgressionHooks::coinSpawner == this) ProgressionHooks::coinSpawner = nullptr;
}

void CoinSpawner::SpawnCoins(CoinType type, int amount) { StartBurst(type, amount, false, {}); }

void CoinSpawner::SpawnCoins(CoinType type, int amount, Vector3 SpawnSourcePos) {
  StartBurst(type, amount, true, SpawnSourcePos);
}

Vector3 CoinSpawner::SpawnPointOf(const RectTransform& widget) const {
  const Vector2 centre = widget.canvasRect().Center();
  const Vector2 origin = overlay != nullptr ? overlay->canvasRect().Center() : Vector2{};
  // A widget centred at (700, 1200) under an overlay centred at (540, 960) gives (160, 240).
  return {centre.x - origin.x, centre.y - origin.y, 0};
}

void CoinSpawner::StartBurst(CoinType type, int amount, bool positioned, Vector3 at) {
  const auto pool = std::find_if(coinTypes.begin(), coinTypes.end(), [type](const Coin& c) { return c.type == type; });
  if (pool != coinTypes.end()) {
    // The routine gets an index, which stays usable across its waits even if the vector
    // reallocates.
    StartCoroutine(Burst(static_cast<std::size_t>(pool - coinTypes.begin()), amount, positioned, at));
  }
  if (UI_SoundManager::instance != nullptr) UI_SoundManager::instance->PlaySound(UISound::Unlock);
}

Routine CoinSpawner::Burst(std::size_t pool, int amount, bool positioned, Vector3 at) {
  // Asking for 20 from a pool of 12 makes 12 steps; zero or less makes none.
  amount = std::min(amount, static_cast<int>(coinTypes[pool].coins.size()));
  for (int i = 0; i < amount; ++i) {
    for (CoinToMeter* icon : coinTypes[pool].coins) {
      if (icon->gameObject().activeSelf()) continue;
      if (positioned) {
        icon->SetSpawnPoint(at);
      } else {
        icon->randomSpawnPos = true;
      }
      icon->gameObject().SetActive(true);
      break;
    }
    // Waits even when no idle icon was found, so that step passes without showing one.
    co_await WaitForSeconds{timeBetweenSpawns};
  }
}

}  // namespace omnibus
