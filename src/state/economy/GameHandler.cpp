/*
 * Holds the money and gem balances; each operation stores an amount clamped at zero before it
 * raises its notification, so listeners read the new value. Income is computed on demand from a
 * city record, and the profit multiplier lives in the saved player record.
 */
#include "state/economy/GameHandler.h"

#include "platform/time/Time.h"
#include "state/model/Rounding.h"
#include "state/persistence/PersistData.h"

#include <algorithm>

namespace omnibus {

void GameHandler::AddToBalance(double amount, bool effectLevelProgress) {
  if (amount > 0 && effectLevelProgress && levelProgress != nullptr) {
    levelProgress->BalanceChangedPositively(amount);
  }
  // A withdrawal beyond the balance is not refused: 50 with -80 becomes 0, so affordability has to
  // be tested beforehand with CanBuy.
  CurrentBalance = std::max(CurrentBalance + amount, 0.0);
  OnUpdateBalance.Raise();
}

void GameHandler::AddGemToBalance(int amount) {
  CurrentGemBalance = ClampToInt(std::max(double(CurrentGemBalance) + double(amount), 0.0));
  OnUpdateBalance.Raise();
}

void GameHandler::SetBalance(double amount) {
  CurrentBalance = std::max(amount, 0.0);
  OnUpdateBalance.Raise();
}

void GameHandler::SetGemBalance(int amount) {
  CurrentGemBalance = std::max(amount, 0);
  OnUpdateBalance.Raise();
}

double GameHandler::ProfitPerSecond() const { return ProfitPerSecondOf(PersistData::LiveGameData().ActiveCity()); }

double GameHandler::ProfitPerSecondOf(const NewCityModel& city) {
  const float speed = city.Bus.SpeedCurrentVal();
  const float cycle = 75.0f / speed;
  const int arriving = CeilToInt(cycle * (city.People.DensityCurrentVal() / 60.0f));
  // Speed 2.5 gives a 30 s cycle; 15 people per minute make 7.5, rounded up to 8 arriving. With 6
  // seats and a ticket profit of 4, that is 4 * 6 / 30 = 0.8 per second.
  const int carried = std::min({city.Station.StationCapacityCurrentVal(), city.Bus.CapacityCurrentValAt(city.Station), arriving});
  return city.Bus.TicketCurrentProfit() * double(carried) / double(cycle);
}

void GameHandler::AddGlobalProfitMultiplier(float multiplier) {
  PersistData::LiveGameData().Player.GlobalProfitMultiplier += multiplier;
  OnUpdateGlobalProfitMultiplier.Raise();
}

void GameHandler::MultiplyGlobalProfitMultiplier(float multiplier) {
  PersistData::LiveGameData().Player.GlobalProfitMultiplier *= multiplier;
  OnUpdateGlobalProfitMultiplier.Raise();
}

void GameHandler::Awake() {
  if (instance == nullptr || instance->IsDestroyed()) instance = this;
}

void GameHandler::Start() { OnUpdateBalance.Raise(); }

void GameHandler::Update() {
  if (instance != this) return;
  // A ring of the last frames, summed oldest first.
  fpsValues[(fpsOldest + fpsCount) % kFpsWindow] = Time::unscaledDeltaTime();
  // Once the ring is full, the slot just written, (oldest + 10) % 10, was the oldest entry, so the
  // oldest index moves on.
  if (fpsCount < kFpsWindow) ++fpsCount;
  else fpsOldest = (fpsOldest + 1) % kFpsWindow;
  float sum = 0;
  for (std::size_t i = 0; i < fpsCount; ++i) sum += fpsValues[(fpsOldest + i) % kFpsWindow];
  AvgFPS = 1.0f / (sum / float(fpsCount));
}

void GameHandler::OnDestroy() {
  if (instance == this) instance = nullptr;
}

}  // namespace omnibus
