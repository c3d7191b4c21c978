#pragma once
// The level handler with the widgets of the top bar's level display, started in `world`.

#include "platform/core/World.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/levels/PlayerLevelHandler.h"

namespace omnibus::testing {

/// Built and enabled; it starts with the next frame.
inline PlayerLevelHandler& BuildLevelBar(World& world) {
  GameObject& object = world.CreateGameObject("PlayerLevelHandler", nullptr, false);
  PlayerLevelHandler& handler = object.AddComponent<PlayerLevelHandler>();
  handler.PlayerLevelText = &world.CreateGameObject("PlayerLevelText").AddComponent<Text>();
  handler.RankText = &world.CreateGameObject("RankText").AddComponent<Text>();
  handler.playerProgressBar = &world.CreateGameObject("playerProgressBar").AddComponent<Slider>();
  handler.LevelUpButton = &world.CreateGameObject("LevelUpButton", nullptr, false);
  handler.level2Token = "lvl2aa";
  handler.level3Token = "lvl3bb";
  handler.level4Token = "lvl4cc";
  handler.level5Token = "lvl5dd";
  handler.level10Token = "lvl10e";
  object.SetActive(true);
  return handler;
}

}  // namespace omnibus::testing
