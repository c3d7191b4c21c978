#include "progression/statistics/PlayStatistics.h"

#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "state/economy/GameHandler.h"
#include "state/persistence/PersistData.h"

#include <utility>

namespace omnibus {

void PlayStatistics::Awake() {
  if (Live() != nullptr && instance != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
  // A scene may be loaded while the game is away; the news of it came before this object.
  const World& world = gameObject().world();
  focused_ = world.applicationFocused();
  paused_ = world.applicationPaused();
  stored_ = PlayerPrefs::GetString(kPrefKey);
  figures = ReadStoredFigures(stored_);
}

void PlayStatistics::Start() {
  if (instance == this) Sample();
}

void PlayStatistics::Update() {
  if (instance != this) return;
  if (focused_ && !paused_) figures.timePlayed += std::min(Time::unscaledDeltaTime(), kLongestFrame);
  Sample();
}

void PlayStatistics::Sample() {
  const PersistData* persist = PersistData::instance;
  if (persist == nullptr || persist->IsDestroyed()) return;
  const NewGameDataModel& data = persist->GameData;
  // Before the load has put a game in place there is no city to read.
  if (data.ActiveCityIndex < 0 || static_cast<std::size_t>(data.ActiveCityIndex) >= data.Cities.size()) return;
  ReachCity(data.ActiveCityIndex);
  figures.level = data.Player.Level;
  figures.bestLevel = std::max(figures.bestLevel, figures.level);
  figures.citiesReached = std::max(figures.citiesReached, data.ActiveCityIndex + 1);
  const GameHandler* economy = GameHandler::instance;
  if (economy == nullptr || economy->IsDestroyed()) return;
  const double perMinute = economy->ProfitPerSecond() * 60;
  if (std::isfinite(perMinute) && perMinute > figures.bestIncomePerMinute) figures.bestIncomePerMinute = perMinute;
}

void PlayStatistics::Store() {
  std::string line = StoredFigures(figures);
  if (line == stored_) return;
  PlayerPrefs::SetString(kPrefKey, line);
  stored_ = std::move(line);
}

void PlayStatistics::OnDisable() {
  // The scene is left or the game ends: the next scene's statistics read what this one counted.
  if (instance == this) Store();
}

void PlayStatistics::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void PlayStatistics::OnApplicationFocus(bool hasFocus) {
  if (instance != this) return;
  focused_ = hasFocus;
  if (!hasFocus) Store();
}

void PlayStatistics::OnApplicationPause(bool pauseStatus) {
  if (instance != this) return;
  paused_ = pauseStatus;
  if (pauseStatus) Store();
}

void PlayStatistics::OnApplicationQuit() {
  if (instance == this) Store();
}

}  // namespace omnibus
