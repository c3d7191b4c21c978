#pragma once

namespace omnibus {

/// The player's switches on the settings panel.
struct GameSettingModel {
  bool Music = false;
  bool SoundFx = false;
  bool Notifications = false;
  bool HapticFeedBack = false;
};

}  // namespace omnibus
