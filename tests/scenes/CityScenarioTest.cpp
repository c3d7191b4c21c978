// Whole cities played headless with fixed seeds: the money loop, the station's capacity, the bus
// cycle, the golden bus, rush hour, the frame-rate guard, taps through the camera and the speed
// boost.

#include "CityPlay.h"

#include "platform/animation/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/input/InputFeed.h"
#include "platform/navigation/NavAgent.h"
#include "platform/time/Time.h"
#include "simulation/queue/QueueManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <numeric>

namespace omnibus::testing {
namespace {

TEST(CityScenario, EveryServedPassengerPaysOneTicketOfTheCurrentPrice) {
  CityRunSettings settings = Seeded(11);
  settings.city = 2;
  CityPlay play(settings);
  play.Seconds(90);
  const StationTally& tally = play.tally();
  // Without a fair number of passengers the equalities below could hold trivially, for example
  // with zero served and zero paid.
  ASSERT_GT(tally.PassengersServed, 10);
  EXPECT_EQ(tally.TicketsPaid, tally.PassengersServed);
  EXPECT_EQ(tally.TicketsOffPrice, 0);
  const double price = LiveCity().Bus.TicketCurrentProfit();
  // The tolerance is relative to the sum, since adding many ticket prices one by one in floating
  // point need not give exactly price times count.
  EXPECT_NEAR(tally.TicketsSum, price * tally.TicketsPaid, 1e-9 * tally.TicketsSum);
  EXPECT_NEAR(LiveEconomy().CurrentBalance, play.run->startBalance() + tally.TicketsSum, 1e-9 * tally.TicketsSum);
  // Those who ran to the bus got on it; the last ones may still be running.
  EXPECT_GE(tally.PassengersBoarded, tally.PassengersServed - LiveCity().Bus.CapacityCurrentVal());
}

TEST(CityScenario, TheStationNeverHoldsMoreThanItsCapacity) {
  CityRunSettings settings = Seeded(3);
  settings.adjust = [](NewGameDataModel& data) { data.ActiveCity().People.DensityLevel = 80; };
  CityPlay play(settings);
  const int capacity = LiveCity().Station.StationCapacityCurrentVal();
  std::size_t most = 0;
  // One minute at 60 frames a second, stepped frame by frame so that a brief peak is not missed.
  for (int frame = 0; frame < 60 * 60; ++frame) {
    play.run->Frame();
    most = std::max(most, QueueManager::instance->pedsInStationList.size());
  }
  // Equality, not just an upper bound: the station has to fill up in this run, or the limit would
  // never have been tested. That is why the density is raised above.
  EXPECT_EQ(most, static_cast<std::size_t>(capacity));
  EXPECT_EQ(play.tally().StationOverfills, 0);
}

// Follows every pool bus: each stop lasts n x 0.073 + 1 s for the n passengers it called out, and
// the next bus is sent 25 / B^1.15 s after each departure.
TEST(CityScenario, StopsLastTheirTimeAndEachDepartureSendsTheNextBus) {
  CityPlay play(Seeded(5));
  const std::vector<BusMovement*> buses = CityPlay::Buses();
  const float speed = LiveCity().Bus.SpeedCurrentVal();
  const double frame = CityRun::kFrame;
  // The state of each bus one frame ago, by its index in buses. Comparing it with the current
  // state finds the frame in which a bus appears, stops or leaves.
  std::vector<bool> stopped(buses.size(), false), active(buses.size(), false);
  std::vector<double> stoppedAt(buses.size(), 0);
  std::vector<int> servedAtStop(buses.size(), 0);
  std::vector<double> stopStarts;
  // Negative until a first bus has left, so buses sent out before any departure are not measured
  // against one.
  double lastDeparture = -1;
  int stops = 0, dispatchesChecked = 0;
  for (int f = 0; f < 60 * 120; ++f) {
    // The first passenger is called out in the very frame the bus stops.
    const int servedBefore = play.tally().PassengersServed;
    play.run->Frame();
    const double now = play.run->world().clock().time();
    for (std::size_t i = 0; i < buses.size(); ++i) {
      BusMovement& bus = *buses[i];
      const bool isActive = bus.gameObject().activeInHierarchy();
      if (isActive && !active[i] && lastDeparture >= 0) {
        EXPECT_NEAR(now - lastDeparture, BusMovement::NextBusDelay(speed), 1.5 * frame);
        ++dispatchesChecked;
      }
      active[i] = isActive;
      if (bus.isStopped && !stopped[i]) {
        stoppedAt[i] = now;
        // Taken from before the frame, so the passenger called out in the stopping frame is
        // counted. With five served, the expected stop is 5 x 0.073 + 1 = 1.365 s.
        servedAtStop[i] = servedBefore;
        stopStarts.push_back(now);
      } else if (!bus.isStopped && stopped[i]) {
        const int n = play.tally().PassengersServed - servedAtStop[i];
        EXPECT_FLOAT_EQ(bus.stopTime, static_cast<float>(n) * 0.073f + 1);
        // The timer counts from the frame after the stop and the bus leaves on the frame after it ran out.
        EXPECT_NEAR(now - stoppedAt[i], bus.stopTime, 2.5 * frame);
        lastDeparture = now;
        ++stops;
      }
      stopped[i] = bus.isStopped;
    }
  }
  // Lower bounds on the events seen, as the checks inside the loop would pass unnoticed if no bus
  // ever stopped.
  EXPECT_GE(stops, 6);
  EXPECT_GE(dispatchesChecked, 5);
  // The income rate assumes one bus every 75 / B s.
  std::vector<double> gaps;
  // stopStarts holds the stops of all buses together in order of time, so each gap is between
  // consecutive buses at the station, not between two visits of the same bus.
  for (std::size_t i = 1; i < stopStarts.size(); ++i) gaps.push_back(stopStarts[i] - stopStarts[i - 1]);
  const double cycle = std::accumulate(gaps.begin(), gaps.end(), 0.0) / static_cast<double>(gaps.size());
  std::cout << "bus cycle " << cycle << " s against 75 / B = " << 75.0 / speed << " s\n";
  EXPECT_NEAR(cycle, 75.0 / speed, 0.05 * 75.0 / speed);
}

TEST(CityScenario, TheGoldenBusTakesEveryoneInTheStationUpTo200) {
  CityRunSettings settings = Seeded(8);
  settings.goldenBus = true;
  settings.adjust = [](NewGameDataModel& data) {
    NewCityModel& city = data.ActiveCity();
    // The station must hold far more than an ordinary busload, or the golden bus could not be told
    // from a normal one.
    city.Station.StationCapacityLevel = 80;
    city.People.DensityLevel = 120;
    city.People.SpeedLevel = 60;
  };
  CityPlay play(settings);
  // Buses() puts the golden bus after the pool buses, so it is the last entry.
  BusMovement& golden = *CityPlay::Buses().back();
  ASSERT_TRUE(golden.isGoldenBus);
  while (!golden.isStopped && play.run->world().clock().time() < 40) play.run->Frame();
  ASSERT_TRUE(golden.isStopped);
  // The people waiting and the served count are both read after the frame in which the bus
  // stopped, so they share one starting point. With 150 waiting all 150 should go; with 260, only
  // 200.
  const int waiting = static_cast<int>(QueueManager::instance->pedsInStationList.size());
  const int seats = LiveCity().Bus.CapacityCurrentVal();
  const int before = play.tally().PassengersServed;
  play.Seconds(golden.stopTime + 0.1);
  const int taken = play.tally().PassengersServed - before;
  EXPECT_GT(taken, 3 * seats);
  EXPECT_EQ(taken, std::min(waiting, 200));
  EXPECT_EQ(play.tally().GoldenBuses, 1);
}

TEST(CityScenario, RushHourSpawnsWhatThePoolsAllow) {
  CityRunSettings settings = Seeded(9);
  settings.rushHour = true;
  CityPlay play(settings);
  play.run->Frame();  // the first rush hour starts here, once the frame rate is known
  // A second rush hour on top of the first asks for more people, yet the total spawned must come
  // out at exactly the number of pooled passengers.
  CrowdManager::instance->StartRushHour();
  play.Seconds(6);
  const int pooled = static_cast<int>(CityPlay::Passengers().size());
  EXPECT_EQ(play.tally().PassengersSpawned, pooled);
}

TEST(CityScenario, NoPassengerAppearsWhileTheGameRunsBelowTwentyFramesASecond) {
  CityPlay play(Seeded(2));
  // Steps the world directly with 0.1 s frames, ten a second, for six game seconds. The normal 60
  // a second that follow must let spawning resume.
  for (int i = 0; i < 60; ++i) play.run->world().Frame(0.1);
  EXPECT_EQ(play.tally().PassengersSpawned, 0);
  play.Seconds(4);
  EXPECT_GT(play.tally().PassengersSpawned, 0);
}

void HoldPointerOver(World& world, Vector3 point) {
  InputFeed& input = world.system<InputFeed>();
  // The world point goes through the main camera, so the tap has to find its target from the
  // screen position as a real one would. The game sees it on the next frame, which the caller must
  // run.
  input.SetMousePosition(Camera::main()->WorldToScreenPoint(point));
  input.SetMouseButton(0, true);
}

TEST(CityScenario, AWalkingPassengerTappedOnScreenHurries) {
  CityPlay play(Seeded(4));
  play.Seconds(6);
  const std::vector<SimpleNav*> passengers = CityPlay::Passengers();
  // Needs someone visible and still on the way: a passenger who is already waiting or running
  // could not show the change.
  const auto walking = std::find_if(passengers.begin(), passengers.end(), [](SimpleNav* p) {
    return p->gameObject().activeInHierarchy() && !p->waitingInArea && !p->isRunning;
  });
  ASSERT_NE(walking, passengers.end());
  SimpleNav& passenger = **walking;
  HoldPointerOver(play.run->world(), passenger.transform().position());
  play.run->Frame();
  EXPECT_TRUE(passenger.isRunning);
  EXPECT_GT(passenger.agent->speed, 4 * passenger.initialSpeed);
}

TEST(CityScenario, ADrivingBusTappedOnScreenSpeedsUp) {
  CityPlay play(Seeded(4));
  BusMovement& bus = *CityPlay::Buses().front();
  // Waits until the bus has driven past x = -8; the 30 s limit ends the loop if none gets there.
  while (!(bus.gameObject().activeInHierarchy() && bus.transform().position().x > -8) &&
         play.run->world().clock().time() < 30) {
    play.run->Frame();
  }
  ASSERT_FALSE(bus.isStopped);
  const float speed = LiveCity().Bus.SpeedCurrentVal();
  // Pins the speed before the tap, so the later check proves a real change: with a bus speed of 10
  // the animation runs at 2 and must exceed 4 afterwards.
  ASSERT_FLOAT_EQ(bus.anim->speed, speed / 5);
  HoldPointerOver(play.run->world(), bus.transform().position());
  play.run->Frame();
  EXPECT_GT(bus.anim->speed, 2 * speed / 5);
}

TEST(CityScenario, TheSpeedBoostDoublesTheFlowFor60RealSeconds) {
  StationTally boosted, plain;
  double boostedGameSeconds = 0;
  {
    CityRunSettings settings = Seeded(6);
    settings.speedBoost = true;
    CityPlay play(settings);
    play.Seconds(60);
    // Copied, because the tally belongs to the run, which ends with this block. The block also
    // closes the first city before the second one opens.
    boosted = play.tally();
    boostedGameSeconds = play.run->world().clock().time();
    // The boost has used up its 60 real seconds; one more frame lets the time scale return to 1.
    play.run->Frame();
    EXPECT_EQ(Time::timeScale(), 1);
  }
  {
    CityPlay play(Seeded(6));
    // Twice the real time without the boost covers the same 120 game seconds, so the two tallies
    // should nearly agree.
    play.Seconds(120);
    plain = play.tally();
  }
  EXPECT_NEAR(boostedGameSeconds, 120, 1e-6);
  EXPECT_NEAR(boosted.PassengersServed, plain.PassengersServed, 3);
  EXPECT_NEAR(boosted.BusesDispatched, plain.BusesDispatched, 1);
}

// Where every passenger stands after a while: random spots of the waiting area, so it depends on
// the seed.
std::vector<float> Places(std::uint32_t seed) {
  CityPlay play(Seeded(seed));
  play.Seconds(20);
  std::vector<float> places;
  // Goes through the pools in a fixed order, idle passengers included, so two runs can be compared
  // position by position.
  for (SimpleNav* passenger : CityPlay::Passengers()) {
    places.push_back(passenger->transform().position().x);
    places.push_back(passenger->transform().position().z);
  }
  places.push_back(static_cast<float>(play.tally().TicketsSum));
  return places;
}

TEST(CityScenario, TheSameSeedGivesTheSameRun) {
  const std::vector<float> first = Places(12);
  // Exact equality of every float: the slightest drift between two runs of one seed fails. The
  // other seed then shows that the seed really has an effect.
  EXPECT_EQ(first, Places(12));
  EXPECT_NE(first, Places(13));
}

}  // namespace
}  // namespace omnibus::testing
