/*
 * Locks the plane's button for a stretch of game time after a claim and keeps the new player's
 * arrow hidden once the stored flag is 1. Either widget may be left out of the scene, as both are
 * checked before use.
 */
#include "rewards/airdrop/PlaneManager.h"

#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"

namespace omnibus {

void PlaneManager::Awake() {
  if (instance == nullptr || instance->IsDestroyed()) instance = this;
}

void PlaneManager::Start() {
  if (PlayerPrefs::GetInt(kTutorialKey, 0) == 1 && TutorialArrow != nullptr) TutorialArrow->SetActive(false);
}

void PlaneManager::OnDestroy() {
  // A later duplicate going away must not clear the live one's registration.
  if (instance == this) instance = nullptr;
}

void PlaneManager::startClickCooldown() {
  if (PlaneButton != nullptr) PlaneButton->interactable = false;
  Invoke("EnableButton", [this] { EnableButton(); }, kClickCooldownSeconds);
}

void PlaneManager::EnableButton() {
  if (PlaneButton != nullptr) PlaneButton->interactable = true;
}

void PlaneManager::TutorialCompleted() {
  PlayerPrefs::SetInt(kTutorialKey, 1);
  if (TutorialArrow != nullptr) TutorialArrow->SetActive(false);
}

}  // namespace omnibus
