/*
 * Chooses the claim button each time the panel is enabled; a missing preference reads as 0, so a
 * new player gets the free one.
 */
#include "rewards/airdrop/AirdropPanel.h"

#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "rewards/airdrop/PlaneManager.h"

namespace omnibus {

void AirdropPanel::OnEnable() {
  const bool claimedFreeDrop = PlayerPrefs::GetInt(PlaneManager::kTutorialKey, 0) == 1;
  if (FreeButton != nullptr) FreeButton->SetActive(!claimedFreeDrop);
  if (AdButton != nullptr) AdButton->SetActive(claimedFreeDrop);
}

}  // namespace omnibus
