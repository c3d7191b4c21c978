// The settings' save panel.

#include "scenes/MainScreenParts.h"

namespace omnibus {
namespace screen {

GameObject& BuildSaveTransferPanel(World& world, Transform& panels, GameUI& ui) {
  return SubPanel(world, panels, "SaveTransferPanel", "Save", "存档", {900, 1200}, ui);
}

}  // namespace screen
}  // namespace omnibus
