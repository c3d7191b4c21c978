/*
 * Turns the running game into one LabCity entry per city visited. A loaded scene only raises a
 * flag; Step acts on it between frames, closing the old city and opening the new one, and in
 * between looks at level and quests about once a game second and samples about once a minute.
 * Balance events add to earned_ as they happen, and Sample turns that sum into a rate and resets
 * it. While playing_ is true, the last entry of record_.cities is the open one.
 */
#include "app/lab/LabRecorder.h"

#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/SceneManager.h"
#include "state/economy/GameHandler.h"
#include "state/persistence/PersistData.h"

namespace omnibus {
namespace {

/// The economy core and the game-state tree of a city scene, or nullptr while they are not both
/// live (a loading screen).
GameHandler* LiveCityEconomy() {
  GameHandler* economy = GameHandler::instance;
  PersistData* game = PersistData::instance;
  if (economy == nullptr || economy->IsDestroyed() || game == nullptr || game->IsDestroyed()) return nullptr;
  return game->GameData.Cities.empty() ? nullptr : economy;
}

int ActiveQuest() { return PlayerPrefs::GetInt("ActiveQuest", 0); }

}  // namespace

LabRecorder::LabRecorder(LabRecord& record)
    : record_(record),
      sceneLoaded_(SceneManager::sceneLoaded, [this] { sceneChanged_ = true; }),
      balanceChanged_(GameHandler::OnUpdateBalance, [this] { BalanceChanged(); }) {}

// Falls are not subtracted, so purchases leave the earnings alone: a balance going 100, 150, 30,
// 40 earns 50 + 10. lastBalance_ moves on even during an own click, or that reward would count
// with the next rise.
void LabRecorder::BalanceChanged() {
  if (!playing_) return;
  const GameHandler* economy = LiveCityEconomy();
  if (economy == nullptr) return;
  const double balance = economy->CurrentBalance;
  if (balance > lastBalance_ && !ownClick_) earned_ += balance - lastBalance_;
  lastBalance_ = balance;
}

void LabRecorder::Step(double now) {
  if (sceneChanged_) {
    sceneChanged_ = false;
    if (playing_) Close(now);
    // The economy test here is what lets Arrive use LiveCityEconomy() unchecked.
    if (SceneManager::GetActiveScene().buildIndex >= 1 && LiveCityEconomy() != nullptr) Arrive(now);
  }
  if (!playing_) return;
  if (now >= nextCheck_ || checkSoon_) Check(now);
  if (now >= nextSample_) Sample(now);
}

void LabRecorder::Arrive(double now) {
  const NewGameDataModel& data = PersistData::instance->GameData;
  const GameHandler& economy = *LiveCityEconomy();
  LabCity city;
  city.number = data.ActiveCityIndex + 1;
  city.name = data.ActiveCity().Name;
  city.arrivalSeconds = now;
  city.arrivalBalance = economy.CurrentBalance;
  city.arrivalLevel = data.Player.Level;
  city.arrivalGems = economy.CurrentGemBalance;
  record_.cities.push_back(std::move(city));
  arrivedAt_ = std::chrono::steady_clock::now();
  playing_ = true;
  lastBalance_ = economy.CurrentBalance;
  lastLevel_ = data.Player.Level;
  lastQuest_ = ActiveQuest();
  earned_ = 0;
  lastSampleAt_ = now;
  // Comes after lastSampleAt_ is set to now: zero minutes have passed, so the first sample reports
  // earnings of 0.
  Sample(now);
  nextCheck_ = now + kCheckSeconds;
}

void LabRecorder::Check(double now) {
  nextCheck_ = now + kCheckSeconds;
  checkSoon_ = false;
  const GameHandler* economy = LiveCityEconomy();
  if (economy == nullptr) return;
  LabCity& city = record_.cities.back();
  const int level = PersistData::instance->GameData.Player.Level;
  // Two levels gained between looks make one entry, with the higher level.
  if (level > lastLevel_) city.levelUps.push_back({now, level});
  lastLevel_ = level;
  const int quest = ActiveQuest();
  // Claims are inferred from the quest number: 3 to 5 counts as two, and a fall only moves the
  // base.
  if (quest > lastQuest_) city.questsClaimed += quest - lastQuest_;
  lastQuest_ = quest;
  city.endSeconds = now;
  city.endLevel = level;
  city.endGems = economy->CurrentGemBalance;
}

void LabRecorder::Sample(double now) {
  nextSample_ = now + kSampleSeconds;
  const GameHandler* economy = LiveCityEconomy();
  if (economy == nullptr) return;
  const double minutes = (now - lastSampleAt_) / 60;
  record_.cities.back().samples.push_back({now, economy->CurrentBalance, economy->ProfitPerSecond() * 60,
                                           minutes > 0 ? earned_ / minutes : 0.0,
                                           PersistData::instance->GameData.Player.Level});
  earned_ = 0;
  lastSampleAt_ = now;
}

void LabRecorder::Close(double now) {
  // What the city's last second showed: the scene that replaced it no longer has it.
  LabCity& city = record_.cities.back();
  city.endSeconds = now;
  city.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - arrivedAt_).count();
  playing_ = false;
}

void LabRecorder::Finish(double now) {
  if (!playing_) return;
  // Fills the end level and gems from the live game, which Close does not read.
  Check(now);
  // Skipped when a sample was already taken at this moment, as on the frame of an arrival.
  if (now > lastSampleAt_) Sample(now);
  Close(now);
}

void LabRecorder::Purchased(LabItem item) {
  if (!playing_) return;
  LabCity& city = record_.cities.back();
  ++city.purchases;
  ++city.bought[static_cast<std::size_t>(item)];
}

}  // namespace omnibus
