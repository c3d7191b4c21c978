#pragma once
// The game without a window: started as the window starts it (the data folder taken, the
// start-up scene, the city the save names), then frames of 1/60 s of real time, run back to back
// by whoever holds it, with the same scenes and widgets and nothing drawn. The screen the UI lays
// out on is the window's first size, 540 x 960. Test scripts and the balance lab play on it.

#include "app/GameSession.h"
#include "app/autotest/AutoTestHost.h"
#include "app/window/InputRouter.h"

#include <memory>
#include <optional>

namespace omnibus {

class World;

class HeadlessGame final : public AutoTestHost {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60;  ///< Real seconds per frame, as the window plays them.

  /// Takes the data folder (throws DataFolderBusy when another game plays on it) and starts the
  /// game; `city` >= 0 makes the loading screen open that city and make it the active one.
  explicit HeadlessGame(int city);
  ~HeadlessGame();
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  void Frame();
  /// Leaves the game as quitting does (it saves); nothing plays afterwards.
  void Leave();

  /// Game seconds of every game played so far, restarts included.
  double gameSeconds() const;

  World& world() override { return *world_; }
  InputRouter& router() override { return *router_; }
  float windowHeight() const override;
  void Key(ScriptKey key, bool pressed) override;
  void Resize(int width, int height) override;
  void Focus(bool hasFocus) override;
  /// A returning player opens the city the save names (the one asked for, once it was played).
  void Restart() override;
  bool TakesScreenshots() const override { return false; }

 private:
  void Start(int city);

  int cityToMake_;
  int width_;
  int height_;
  double gameSecondsBefore_ = 0;
  std::optional<GameSession> session_;
  std::unique_ptr<World> world_;
  std::unique_ptr<InputRouter> router_;
};

/// The wall clock stopped at the moment it is made, for as long as it lives, so that no time
/// away from the game passes but what a script's `clock` adds; running again afterwards.
class StoppedClock {
 public:
  StoppedClock();
  ~StoppedClock();
  StoppedClock(const StoppedClock&) = delete;
  StoppedClock& operator=(const StoppedClock&) = delete;
};

}  // namespace omnibus
