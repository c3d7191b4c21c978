// The settings' statistics panel.

#include "scenes/MainScreenParts.h"

namespace omnibus {
namespace screen {

GameObject& BuildStatisticsPanel(World& world, Transform& panels, GameUI& ui) {
  return SubPanel(world, panels, "StatisticsPanel", "Statistics", "统计", {900, 1200}, ui);
}

}  // namespace screen
}  // namespace omnibus
