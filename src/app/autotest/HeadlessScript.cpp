#include "app/autotest/HeadlessScript.h"

#include "app/GameSession.h"
#include "app/GameStart.h"
#include "app/autotest/AutoTestRunner.h"
#include "app/window/InputRouter.h"
#include "platform/camera/Screen.h"
#include "platform/clock/LocalClock.h"
#include "platform/core/World.h"
#include "platform/input/InputFeed.h"
#include "platform/random/Random.h"
#include "platform/scene/SceneManager.h"
#include "state/persistence/PersistData.h"
#include "state/savefile/Utf8.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <ostream>

namespace omnibus {
namespace {

constexpr double kFrameSeconds = 1.0 / 60;  ///< Real seconds per frame, as the window plays them.
constexpr int kScreenWidth = 540;           ///< The window's first size, in window pixels.
constexpr int kScreenHeight = 960;

class HeadlessGame final : public AutoTestHost {
 public:
  explicit HeadlessGame(int city) : cityToMake_(city) {
    Screen::SetSize(width_, height_);
    Start(city);
  }
  ~HeadlessGame() { Leave(); }
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  void Frame() {
    world_->Frame(kFrameSeconds);
    // The city the run asked for is made the active one once its scene is built, before any of
    // its behaviours starts (the save loaded with it named its own).
    if (cityToMake_ >= 0 && SceneManager::GetActiveScene().buildIndex == cityToMake_ + 1 &&
        PersistData::instance != nullptr) {
      PersistData::LiveGameData().ActiveCityIndex = cityToMake_;
      cityToMake_ = -1;
    }
  }

  void Leave() {
    if (!world_) return;
    gameSecondsBefore_ += world_->clock().time();
    router_.reset();
    LeaveGame(world_);
    session_.reset();
  }

  /// Game seconds of every game played so far, restarts included.
  double gameSeconds() const { return gameSecondsBefore_ + (world_ ? world_->clock().time() : 0); }

  World& world() override { return *world_; }
  InputRouter& router() override { return *router_; }
  float windowHeight() const override { return static_cast<float>(height_); }

  void Key(ScriptKey key, bool pressed) override {
    auto& feed = world_->system<InputFeed>();
    switch (key) {
      case ScriptKey::Escape:
      case ScriptKey::Back:
        feed.SetKey(KeyCode::Escape, pressed);
        break;
      case ScriptKey::U:
        feed.SetKey(KeyCode::U, pressed);
        break;
      case ScriptKey::F11:  // the window's full-screen key; there is no window
        break;
    }
  }

  void Resize(int width, int height) override {
    width_ = width;
    height_ = height;
    Screen::SetSize(width, height);
  }

  void Focus(bool hasFocus) override {
    if (!hasFocus) {
      // As the window does: presses held at that moment end without a click.
      router_->ReleaseAll();
      world_->system<InputFeed>().SetKey(KeyCode::Escape, false);
      world_->system<InputFeed>().SetKey(KeyCode::U, false);
    }
    world_->ApplicationFocus(hasFocus);
  }

  /// A returning player opens the city the save names (the one asked for, once it was played).
  void Restart() override {
    Leave();
    cityToMake_ = -1;
    Start(-1);
  }

  bool TakesScreenshots() const override { return false; }

 private:
  void Start(int city) {
    session_.emplace();
    world_ = StartGame(city);
    router_ = std::make_unique<InputRouter>(*world_);
  }

  int cityToMake_;
  int width_ = kScreenWidth;
  int height_ = kScreenHeight;
  double gameSecondsBefore_ = 0;
  std::optional<GameSession> session_;
  std::unique_ptr<World> world_;
  std::unique_ptr<InputRouter> router_;
};

/// The wall clock stopped at the run's start for the run's length, then running again.
class StoppedClock {
 public:
  StoppedClock() { LocalClock::SetFixed(LocalClock::Now()); }
  ~StoppedClock() {
    LocalClock::SetFixed(std::nullopt);
    LocalClock::SetOffsetTicks(0);
  }
  StoppedClock(const StoppedClock&) = delete;
  StoppedClock& operator=(const StoppedClock&) = delete;
};

}  // namespace

int RunHeadlessScript(std::vector<AutoTestCommand> script, const HeadlessScriptOptions& options, std::ostream& out,
                      std::ostream& err) {
  const auto began = std::chrono::steady_clock::now();
  StoppedClock clock;
  Random::InitState(options.seed);
  HeadlessGame game(options.city);
  AutoTestRunner runner(std::move(script), game, out);
  for (runner.Step(); !runner.finished(); runner.Step()) game.Frame();
  game.Leave();

  if (runner.exitStatus() != 0) err << "omnibus: " << SafeForTerminal(runner.failure()) << '\n';
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  char figure[128];
  std::snprintf(figure, sizeof figure, "omnibus: played %.1f game seconds in %.2f s (%.0fx)", game.gameSeconds(), wall,
                wall > 0 ? game.gameSeconds() / wall : 0.0);
  err << figure << '\n' << std::flush;
  return runner.exitStatus();
}

}  // namespace omnibus
