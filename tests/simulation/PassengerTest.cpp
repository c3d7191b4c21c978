/*
 * Drives SimpleNav agents through walking into the station, being called to the bus, boarding and
 * being spawned again. The tests call the trigger callbacks themselves and step frames one by one,
 * so each fixes the exact order in which triggers and Update act on an agent. Expected speeds and
 * payments are worked out from the live city record instead of being written as fixed numbers. The
 * second fixture adds a camera and ground, so that pointer presses fed before a frame can reach
 * the agent.
 */
#include "simulation/Station.h"
#include "state/money/MoneyFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

namespace omnibus {
namespace {

using testing::Station;

// The order of the members matters: counter comes after redraws, so the number its callback raises
// exists first and is destroyed last.
struct Passengers : ::testing::Test {
  Station station;
  int redraws = 0;
  Subscription counter{QueueManager::OnUpdateQueue, [this] { ++redraws; }};

  /// A passenger that has walked for a frame, so it knows the city's walking speed.
  SimpleNav& Walking() {
    SimpleNav& nav = station.Passenger();
    // Passenger() hands back an inactive object, so it has to be activated before the frame is
    // run.
    nav.gameObject().SetActive(true);
    station.Frames(1);
    return nav;
  }
  float walking() { return station.city().People.SpeedCurrentVal(); }
};

TEST_F(Passengers, WalkInWhileTheStationHasRoom) {
  SimpleNav& nav = Walking();
  // The frame run by Walking() can raise the queue event by itself, so the count restarts here and
  // holds only what the walk-in raises.
  redraws = 0;
  nav.OnTriggerStay(station.Tagged("StationEnter"));
  EXPECT_TRUE(nav.wasInStation);
  EXPECT_FALSE(nav.gameObject().activeSelf());
  // This has to be an ASSERT: front() on an empty list is undefined, so the test must stop first.
  ASSERT_EQ(station.queue->pedsInStationList.size(), 1u);
  EXPECT_EQ(station.queue->pedsInStationList.front(), &nav);
  EXPECT_EQ(station.city().Station.CurrentPeopleCountInStation, 1);
  EXPECT_EQ(redraws, 1);
}

TEST_F(Passengers, AFullStationSendsThemBackToWait) {
  const int capacity = station.city().Station.StationCapacityCurrentVal();
  // The room check goes by the length of pedsInStationList, which PassengerInStation() extends;
  // the head count in the city record stays at its old value.
  for (int i = 0; i < capacity; ++i) station.PassengerInStation();
  SimpleNav& nav = Walking();
  nav.OnTriggerStay(station.Tagged("StationEnter"));
  EXPECT_FALSE(nav.wasInStation);
  EXPECT_TRUE(nav.gameObject().activeSelf());
  EXPECT_EQ(station.queue->pedsInStationList.size(), static_cast<std::size_t>(capacity));
}

TEST_F(Passengers, WaitingSpotsLieInsideTheWaitingArea) {
  SimpleNav& nav = station.Passenger();
  for (int i = 0; i < 200; ++i) {
    const Vector3 spot = nav.RandomWaitingPosition();
    // The box is centred on (20, 0, 20) and measures 4 by 1 by 2, so x may be 20 ± 2 and z 20 ± 1.
    // The spots are random, hence the 200 draws.
    EXPECT_TRUE(spot.x >= 18 && spot.x <= 22 && spot.z >= 19 && spot.z <= 21) << spot.x << ", " << spot.z;
    EXPECT_EQ(spot.y, 0.5f);
  }
}

TEST_F(Passengers, CalledToTheBusTheyPayOneTicketAndLeaveTheCounterAsItWas) {
  SimpleNav& nav = Walking();
  nav.OnTriggerStay(station.Tagged("StationEnter"));
  // Starting from 100 instead of 0 shows that the ticket is added to the balance and does not
  // replace it.
  station.economy.SetBalance(100);
  redraws = 0;

  nav.SendThisToBus();
  EXPECT_DOUBLE_EQ(station.economy.CurrentBalance, 100 + station.city().Bus.TicketCurrentProfit());
  EXPECT_EQ(station.city().Station.CurrentPeopleCountInStation, 0);
  EXPECT_TRUE(station.queue->pedsInStationList.empty());
  EXPECT_TRUE(nav.gameObject().activeSelf());
  const Vector3 at = nav.transform().position();  // the agent stands on the ground there
  EXPECT_FLOAT_EQ(at.x, station.queue->StationExit->position().x);
  EXPECT_FLOAT_EQ(at.z, station.queue->StationExit->position().z);
  // No frame has run since the call, so the fade has not yet taken anything off the tenfold speed.
  EXPECT_FLOAT_EQ(nav.agent->speed, 10 * walking());
  EXPECT_EQ(redraws, 1);
}

TEST_F(Passengers, AHurryToTheBusFadesFromTenTimesToWalkingSpeedIn5point625Seconds) {
  SimpleNav& nav = Walking();
  nav.OnTriggerStay(station.Tagged("StationEnter"));
  nav.SendThisToBus();
  double elapsed = 0;
  // Falling from 10 to 1 times walking speed at 1.6 times per second takes 9 / 1.6 = 5.625
  // seconds, which is 180 frames of 1/32 second; the closing frame makes 181. The limit of 10
  // seconds ends the loop if the hurry does not.
  while (nav.isRunning && elapsed < 10) {
    station.Frames(1);
    elapsed += Station::kFrame;
  }
  // The speed falls by 1.6 × walking speed per second; the frame after it gets there ends the hurry.
  EXPECT_NEAR(elapsed, 5.625 + Station::kFrame, Station::kFrame * 1.01);
  EXPECT_FLOAT_EQ(nav.agent->speed, walking());
}

// The walking speed is worked out once for all walkers; each change of the level or its tuning
// must still reach them on the next frame.
TEST_F(Passengers, WalkersTakeUpEveryChangeOfTheWalkingSpeedOnTheNextFrame) {
  SimpleNav& nav = Walking();
  EXPECT_FLOAT_EQ(nav.agent->speed, walking());
  NewPeopleModel& people = station.city().People;
  // The changes pile up in this order: the level is raised first and lowered last, so both tuning
  // changes are made at the raised level.
  const std::function<void()> changes[] = {
      [&] { people.SpeedLevel += 3; },
      [&] { people.Parameters.SpeedBaseVal *= 0.5f; },
      [&] { people.Parameters.SpeedValIncrease *= 1.01; },
      [&] { people.SpeedLevel -= 3; },
  };
  for (const auto& change : changes) {
    const float before = walking();
    change();
    // Guards the check below: if the change left the speed as it was, an agent still using an old
    // value would pass unnoticed.
    ASSERT_NE(walking(), before);
    station.Frames(1);
    EXPECT_FLOAT_EQ(nav.agent->speed, walking());
  }
}

TEST_F(Passengers, BoardingFreesThePassengerAndFillsASeat) {
  SimpleNav& nav = Walking();
  nav.OnTriggerStay(station.Tagged("StationEnter"));
  nav.SendThisToBus();

  GameObject& busObject = station.world.CreateGameObject("Bus", nullptr, false);
  busObject.tag = "Bus";
  busObject.AddComponent<Animator>();
  BusMovement& bus = busObject.AddComponent<BusMovement>();
  // OnTriggerEnter is handed only this collider, so the tag and the BusMovement whose passenger
  // count must rise sit on the same object.
  Collider& door = busObject.AddComponent<BoxCollider>();
  busObject.SetActive(true);

  nav.OnTriggerEnter(door);
  EXPECT_FALSE(nav.wasInStation);
  EXPECT_FALSE(nav.waitingInArea);
  EXPECT_FALSE(nav.gameObject().activeSelf());
  EXPECT_EQ(bus.CurrentPassengerCount, 1);
  // No frame runs between boarding and this check, so the text must be refreshed within the
  // trigger call.
  EXPECT_EQ(bus.CurrentSeatingText, "1/" + std::to_string(station.city().Bus.CapacityCurrentVal()));
}

// A passenger kept waiting stands stopped; when a place frees up, the station trigger (a physics
// step) can take it in before its Update resumes it. It must still run to the bus, and walk from
// the pool when it is spawned again.
TEST_F(Passengers, OneStoppedInTheLineWalksAgainInEveryLaterLife) {
  const int capacity = station.city().Station.StationCapacityCurrentVal();
  for (int i = 0; i < capacity; ++i) station.PassengerInStation();
  SimpleNav& nav = Walking();
  // Set by hand in place of a walk to the waiting area; with the station full, the next frame then
  // stops the agent.
  nav.waitingInArea = true;
  station.Frames(1);
  ASSERT_TRUE(nav.agent->isStopped()) << "kept waiting by the full station";

  // Frees one place without running a frame, so the agent is still stopped when the trigger takes
  // it in.
  station.queue->pedsInStationList.erase(station.queue->pedsInStationList.begin());
  nav.OnTriggerStay(station.Tagged("StationEnter"));
  ASSERT_TRUE(nav.wasInStation);

  nav.SendThisToBus();
  EXPECT_FALSE(nav.agent->isStopped()) << "runs to the bus";
  GameObject& busObject = station.world.CreateGameObject("Bus");
  busObject.tag = "Bus";
  // This bus has a tag and a collider but no BusMovement, so the passenger must be put away even
  // with no seat count to raise.
  nav.OnTriggerEnter(busObject.AddComponent<BoxCollider>());
  ASSERT_FALSE(nav.gameObject().activeSelf());

  const Vector3 spawnedAt = nav.transform().position();
  nav.gameObject().SetActive(true);
  EXPECT_FALSE(nav.agent->isStopped()) << "spawned from the pool";
  station.Frames(32);
  EXPECT_GT(Vector3::Distance(nav.transform().position(), spawnedAt), 1) << "walks to the waiting area";
}

// A legacy save can bring any head count into the station; stepping it stays within the int range.
TEST_F(Passengers, TheStationHeadCountStopsAtTheEndsOfTheIntRange) {
  int& count = station.city().Station.CurrentPeopleCountInStation;
  SimpleNav& nav = Walking();
  // One more than this would overflow a signed int, which is undefined. The passenger is still let
  // in, because room is judged by the list and not by this count.
  count = std::numeric_limits<int>::max();
  nav.OnTriggerStay(station.Tagged("StationEnter"));
  EXPECT_EQ(count, std::numeric_limits<int>::max());
  count = std::numeric_limits<int>::min();
  nav.SendThisToBus();
  EXPECT_EQ(count, std::numeric_limits<int>::min());
}

// The base part with its Station is complete before this constructor's body runs, so the camera
// and the ground can be made there.
struct TappedPassengers : Passengers {
  Camera* camera = nullptr;
  TappedPassengers() {
    camera = &station.TopCamera();
    station.Ground();
  }
};

TEST_F(TappedPassengers, AHeldTapKeepsAWalkerAtFullHurryAndPulsesEveryFrame) {
  SimpleNav& nav = Walking();
  station.HoldPointerOver(*camera, nav.transform().position());
  // The fade takes 4 × walking speed over 2.5 seconds, or 0.05 × in one frame of 1/32 second. As
  // each tap first restores 5 ×, the speed after three frames is 4.95 × walking speed, not 4.85 ×.
  station.Frames(3);
  EXPECT_TRUE(nav.isRunning);
  // Each frame's tap sets full speed and that frame's fade takes one step off it.
  EXPECT_NEAR(nav.agent->speed, 5 * walking() - Station::kFrame * 4 * walking() / 2.5, 1e-4);
  EXPECT_EQ(station.hooks.lightPulses, 3);
}

TEST_F(TappedPassengers, EveryClickCountsOnceAFrameItIsDownEvenWhenReleasedBeforeTheFrame) {
  // In the first case the button is down for frames 1 to 3 and the release arrives before frame 4,
  // giving 3 pulses. In the second, press and release both arrive before frame 1, so the button is
  // already up when that frame runs, yet the click must count once.
  const struct {
    const char* name;
    std::vector<std::vector<bool>> feeds;  ///< Per frame, the presses fed before it.
    int pulses;
  } cases[] = {
      {"held for three frames", {{true}, {}, {}, {false}, {}}, 3},
      {"a quick click", {{true, false}, {}, {}}, 1},
      {"two quick clicks in two frames", {{true, false}, {true, false}, {}}, 2},
  };
  SimpleNav& nav = Walking();
  for (const auto& c : cases) {
    station.hooks.lightPulses = 0;
    // The same walker serves all the cases and moves on between them, so the pointer is aimed
    // again for each.
    station.input().SetMousePosition(camera->WorldToScreenPoint(nav.transform().position()));
    for (const auto& presses : c.feeds) {
      for (bool pressed : presses) station.input().SetMouseButton(0, pressed);
      station.Frames(1);
    }
    EXPECT_EQ(station.hooks.lightPulses, c.pulses) << c.name;
  }
}

TEST_F(TappedPassengers, AWaitingPassengerOnlyLosesItsTutorialMarker) {
  SimpleNav& nav = Walking();
  nav.waitingInArea = true;
  nav.isTutorialPassenger = true;
  GameObject& marker = station.world.CreateGameObject("Hand", &nav.transform());
  nav._tutHand = &marker;
  station.HoldPointerOver(*camera, nav.transform().position());
  station.Frames(2);
  EXPECT_FALSE(nav.isRunning);
  EXPECT_FLOAT_EQ(nav.agent->speed, walking());
  EXPECT_EQ(station.hooks.lightPulses, 0);
  EXPECT_FALSE(marker.activeSelf());
}

TEST_F(TappedPassengers, TheDangerZoneBonusNeedsAGasTankAndIsPaidOnce) {
  SimpleNav& nav = Walking();
  nav.isInDangerZone = true;
  station.HoldPointerOver(*camera, nav.transform().position());
  station.Frames(1);
  // The flag must outlast a tap made without a tank, or the bonus could not be paid later.
  EXPECT_TRUE(nav.isInDangerZone);
  EXPECT_TRUE(station.hooks.popUps.empty());

  station.city().GasTank2.IsUnlocked = true;
  station.economy.SetBalance(0);
  // The pointer has not been released, so both frames count as taps: the first pays and clears the
  // flag, and the second must add nothing.
  station.Frames(2);
  const NewCityModel& city = station.city();
  // With a ticket of 2, density 30, capacities 4 and 6 and speed 50, this gives 2 × 0.5 × 4 / 2 =
  // 4. The two quotients are taken before widening to double; EXPECT_DOUBLE_EQ allows only a few
  // units in the last place, so rounding at another step could fail it.
  const double bonus = city.Bus.TicketCurrentProfit() * static_cast<double>(city.People.DensityCurrentVal() / 60.0f) *
                       std::min(city.Station.StationCapacityCurrentVal(), city.Bus.CapacityCurrentVal()) /
                       static_cast<double>(100.0f / city.Bus.SpeedCurrentVal());
  EXPECT_DOUBLE_EQ(station.economy.CurrentBalance, bonus);
  EXPECT_FALSE(nav.isInDangerZone);
  ASSERT_EQ(station.hooks.popUps.size(), 1u);
  EXPECT_EQ(station.hooks.popUps[0], "Safety first!\n" + MoneyFormat::Default(bonus));
}

TEST_F(TappedPassengers, ATapFarFromThePassengerDoesNothing) {
  SimpleNav& nav = Walking();
  // The ray still lands on the ground here, 4.5 units to the side, so it is the distance that must
  // rule the tap out.
  station.HoldPointerOver(*camera, nav.transform().position() + Vector3{4.5f, 0, 0});
  station.Frames(1);
  EXPECT_FALSE(nav.isRunning);
}

}  // namespace
}  // namespace omnibus
