// The settings' credits panel.

#include "scenes/MainScreenParts.h"

namespace omnibus {
namespace screen {

GameObject& BuildCreditsPanel(World& world, Transform& panels, GameUI& ui) {
  return SubPanel(world, panels, "CreditsPanel", "Credits", "鸣谢", {900, 1200}, ui);
}

}  // namespace screen
}  // namespace omnibus
