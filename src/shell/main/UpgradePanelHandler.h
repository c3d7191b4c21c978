#pragma once
// Opens and closes the upgrade panel. The panel is a sheet of its own beside the dialog panels,
// outside GameUI's one-panel state machine, so that the balance stays in sight while the player
// shops; whenever a dialog panel opens (a level-up, the welcome-back panel, a pad's build
// panel), the sheet gives way to it.

#include "platform/core/Behaviour.h"
#include "platform/events/Subscription.h"

namespace omnibus {

class GameObject;

/// Sits on an object that stays active (the main screen's root), so the U key reaches it while
/// the sheet is closed.
class UpgradePanelHandler : public Behaviour {
 public:
  /// The sheet, hidden while closed. [Limit: set before the object is first active]
  GameObject* panel = nullptr;

  bool IsOpen() const;
  /// Shows the sheet with the dialog sound and pulse; does nothing while a dialog panel is open
  /// (that one is answered first) or the sheet is already shown.
  void Open();
  /// Hides the sheet with the closing sound; does nothing when it is closed.
  void Close();

  void OnEnable() override;
  void OnDisable() override;
  /// The U key opens the sheet.
  void Update() override;

 private:
  Subscription dialogShown_;
};

}  // namespace omnibus
