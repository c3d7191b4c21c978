// The advert tiles along the main screen's edges, laid out in a city played headless.

#include "CityPlay.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "shell/main/GameUI.h"

#include <gtest/gtest.h>

namespace omnibus::testing {
namespace {

UiRect RectOf(GameObject& object) { return object.GetComponent<RectTransform>()->canvasRect(); }

TEST(BoostTiles, TheSpeedBoostCountdownKeepsToTheTilesColumnInsideTheScreen) {
  // Past the introduction, which keeps the tiles away until the first bus is tapped.
  CityRunSettings settings = Seeded(1);
  settings.adjust = [](NewGameDataModel& data) { data.Player.IsTutorialCompleted = true; };
  CityPlay city(settings);
  city.Seconds(0.5);
  ASSERT_NE(GameUI::instance, nullptr);
  GameUI& ui = *GameUI::instance;
  ui.isSpeedBoostActive = true;
  city.Seconds(0.1);
  ASSERT_TRUE(ui.SpeedBoostInfo->activeInHierarchy());

  // The countdown takes the tile's place while the boost runs: it may reach further into the
  // town than the tile, but not nearer the screen's edge, which would cut its rounded end off.
  const UiRect tile = RectOf(*ui.SpeedBoostButton);
  const UiRect info = RectOf(*ui.SpeedBoostInfo);
  const UiRect screen = CanvasOf(*ui.SpeedBoostInfo)->rootRect();
  EXPECT_LE(info.x + info.width, tile.x + tile.width);
  EXPECT_LT(tile.x + tile.width, screen.x + screen.width);
  EXPECT_GE(info.y, tile.y);
  EXPECT_LE(info.y + info.height, tile.y + tile.height);
}

}  // namespace
}  // namespace omnibus::testing
