#include "app/autotest/HeadlessGame.h"

#include "app/GameStart.h"
#include "platform/camera/Screen.h"
#include "platform/clock/LocalClock.h"
#include "platform/core/World.h"
#include "platform/input/InputFeed.h"
#include "platform/scene/SceneManager.h"
#include "state/persistence/PersistData.h"

namespace omnibus {
namespace {

constexpr int kScreenWidth = 540;  ///< The window's first size, in window pixels.
constexpr int kScreenHeight = 960;

}  // namespace

HeadlessGame::HeadlessGame(int city) : cityToMake_(city), width_(kScreenWidth), height_(kScreenHeight) {
  Screen::SetSize(width_, height_);
  Start(city);
}

HeadlessGame::~HeadlessGame() { Leave(); }

void HeadlessGame::Frame() {
  world_->Frame(kFrameSeconds);
  // The city the run asked for is made the active one once its scene is built, before any of
  // its behaviours starts (the save loaded with it named its own).
  if (cityToMake_ >= 0 && SceneManager::GetActiveScene().buildIndex == cityToMake_ + 1 &&
      PersistData::instance != nullptr) {
    PersistData::LiveGameData().ActiveCityIndex = cityToMake_;
    cityToMake_ = -1;
  }
}

void HeadlessGame::Leave() {
  if (!world_) return;
  gameSecondsBefore_ += world_->clock().time();
  router_.reset();
  LeaveGame(world_);
  session_.reset();
}

double HeadlessGame::gameSeconds() const { return gameSecondsBefore_ + (world_ ? world_->clock().time() : 0); }

float HeadlessGame::windowHeight() const { return static_cast<float>(height_); }

void HeadlessGame::Key(ScriptKey key, bool pressed) {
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

void HeadlessGame::Resize(int width, int height) {
  width_ = width;
  height_ = height;
  Screen::SetSize(width, height);
}

void HeadlessGame::Focus(bool hasFocus) {
  if (!hasFocus) {
    // As the window does: presses held at that moment end without a click.
    router_->ReleaseAll();
    world_->system<InputFeed>().SetKey(KeyCode::Escape, false);
    world_->system<InputFeed>().SetKey(KeyCode::U, false);
  }
  world_->ApplicationFocus(hasFocus);
}

void HeadlessGame::Restart() {
  Leave();
  cityToMake_ = -1;
  Start(-1);
}

void HeadlessGame::Start(int city) {
  session_.emplace();
  world_ = StartGame(city);
  router_ = std::make_unique<InputRouter>(*world_);
}

StoppedClock::StoppedClock() { LocalClock::SetFixed(LocalClock::Now()); }

StoppedClock::~StoppedClock() {
  LocalClock::SetFixed(std::nullopt);
  LocalClock::SetOffsetTicks(0);
}

}  // namespace omnibus
