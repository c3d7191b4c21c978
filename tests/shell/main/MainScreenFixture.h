/*
 * Gives the screen tests a whole game in one object, with helpers to run time forward and to find
 * objects and labels by name.
 */
#pragma once
// A new game with the main screen built over it, played at 60 frames a second.

#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "scenes/MainScreen.h"
#include "shell/main/GameUI.h"
#include "state/LiveGame.h"

#include <cmath>
#include <string>

namespace omnibus::testing {

struct FreshPrefs {
  FreshPrefs() { PlayerPrefs::UseDefault(); }
  ~FreshPrefs() { PlayerPrefs::UseDefault(); }
};

// FreshPrefs is the first base, so preferences are reset before the game is built and again after
// it is gone.
struct MainScreenGame : FreshPrefs, LiveGame {
  MainScreen screen = BuildMainScreen(world);
  GameUI& ui = *screen.ui;

  void Seconds(double seconds) {
    // Rounds to whole frames: 0.2 s runs 12.
    for (long long frame = std::llround(seconds * 60); frame > 0; --frame) world.Frame(1.0 / 60);
  }
  GameObject& Named(const std::string& name) {
    GameObject* object = world.Find(name);
    if (object == nullptr) throw std::logic_error("no active object named " + name);
    return *object;
  }
  const std::string& TextOf(const std::string& name) { return Named(name).GetComponent<Text>()->text; }
};

}  // namespace omnibus::testing
