/*
 * Shows and hides one panel object, whose own active flag is the only record here of whether it is
 * open. The U key polled in Update goes through Open, which refuses while a dialog is up. Between
 * OnEnable and OnDisable a subscription to GameUI::OnShowDialog also drops the sheet when a dialog
 * appears.
 */
#include "shell/main/UpgradePanelHandler.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "shell/main/GameUI.h"
#include "shell/sound/UI_SoundManager.h"
#include "shell/sound/VibrationManager.h"

namespace omnibus {

namespace {

// Without a GameUI no dialog counts as open, so the sheet can still be shown.
bool DialogOpen() { return GameUI::instance != nullptr && GameUI::instance->CurrentState != GameUI::State::Main; }

}  // namespace

bool UpgradePanelHandler::IsOpen() const { return panel->activeSelf(); }

void UpgradePanelHandler::Open() {
  if (IsOpen() || DialogOpen()) return;
  if (VibrationManager::instance != nullptr) VibrationManager::instance->TriggerSelection();
  if (UI_SoundManager::instance != nullptr) UI_SoundManager::instance->PlaySound(UISound::DialogPopUp);
  panel->SetActive(true);
}

void UpgradePanelHandler::Close() {
  if (!IsOpen()) return;
  if (UI_SoundManager::instance != nullptr) UI_SoundManager::instance->PlaySound(UISound::DialogClose);
  panel->SetActive(false);
}

void UpgradePanelHandler::OnEnable() {
  // The dialog that opens plays its own sound, so the sheet leaves quietly.
  dialogShown_ = Subscription(GameUI::OnShowDialog, [this] {
    if (DialogOpen()) panel->SetActive(false);
  });
}

void UpgradePanelHandler::OnDisable() { dialogShown_.Reset(); }

void UpgradePanelHandler::Update() {
  if (Input::GetKeyDown(KeyCode::U)) Open();
}

}  // namespace omnibus
