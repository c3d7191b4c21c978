/*
 * Drives buses through a test station frame by frame and checks their stops, boarding, departures,
 * taps and body size. A bus is stopped first and then told it is ready: the stop fixes its length
 * from the passengers waiting, and readiness starts calling them out one at a time. When the stop
 * is over the bus drives on and the manager sends the next one from its pool after a delay that
 * depends on speed. Most tests call these steps directly, while the whole-trip test lets animation
 * events trigger them. Station frames last 1/32 s unless a test passes its own step, so the frame
 * counts below are multiples of 32 per second.
 */
#include "simulation/Station.h"
#include "platform/animation/AnimationClip.h"
#include "simulation/bus/BusAppearance.h"
#include "simulation/decor/DecorBehaviours.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace omnibus {
namespace {

using testing::Station;

struct Buses : ::testing::Test {
  Station station;
  BusManager* manager = nullptr;

  Buses() {
    GameObject& object = station.world.CreateGameObject("BusManager");
    manager = &object.AddComponent<BusManager>();
  }

  // The object is created inactive, so the components and the golden flag are in place before the
  // bus first wakes. Tests that need more set up, such as the tutorial bus, use this and activate
  // the bus themselves.
  BusMovement& Bus(bool golden = false) {
    GameObject& object = station.world.CreateGameObject(golden ? "Golden bus" : "Bus", nullptr, false);
    object.tag = "Bus";
    object.AddComponent<Animator>();
    object.AddComponent<BoxCollider>().isTrigger = true;
    BusMovement& bus = object.AddComponent<BusMovement>();
    bus.isGoldenBus = golden;
    return bus;
  }
  // The single frame after activation lets the bus start up and take its cruising speed before a
  // test stops or taps it.
  BusMovement& OnTheRoad(bool golden = false) {
    BusMovement& bus = Bus(golden);
    bus.gameObject().SetActive(true);
    station.Frames(1);
    return bus;
  }
  std::vector<SimpleNav*> Waiting(int count) {
    std::vector<SimpleNav*> waiting;
    for (int i = 0; i < count; ++i) waiting.push_back(&station.PassengerInStation());
    return waiting;
  }
  /// Seats of the line: four from the tuning plus the level.
  void Seats(int seats) { station.city().Bus.CapacityLevel = seats - station.city().Bus.Parameters.CapacityBaseVal; }
  float busSpeed() { return station.city().Bus.SpeedCurrentVal(); }
  std::size_t inStation() { return station.queue->pedsInStationList.size(); }
};

// The stop lasts 1 s plus 0.073 s for each passenger who will leave: 25 waiting with 10 seats
// gives 1 + 10 * 0.073 = 1.73, and 3 waiting gives 1.219. The golden bus ignores the 10 seats and
// takes up to 200, hence 15.6.
TEST_F(Buses, TheStopLastsLongerForEveryPassengerCalledOut) {
  const struct {
    int waiting, seats;
    bool golden;
    float stopTime;
    int leaving;
  } cases[] = {{25, 10, false, 1.73f, 10}, {0, 10, false, 1.0f, 0}, {3, 10, false, 1.219f, 3},
               {250, 10, true, 15.6f, 200}};
  for (const auto& c : cases) {
    const std::vector<SimpleNav*> called = Waiting(c.waiting);
    Seats(c.seats);
    BusMovement& bus = OnTheRoad(c.golden);
    bus.StopTheBus();
    EXPECT_NEAR(bus.stopTime, c.stopTime, 1e-4) << c.waiting << " waiting";
    EXPECT_TRUE(bus.isStopped);
    EXPECT_EQ(bus.anim->speed, 0);
    bus.ReadyForPassengers();
    station.Frames(16 * 32);  // a wait resumes once per frame at most: 200 calls take 12.5 s here
    EXPECT_EQ(inStation(), static_cast<std::size_t>(c.waiting - c.leaving)) << c.waiting << " waiting";
    // The cases share one station, so the bus, the passengers and the list are cleared away;
    // leftovers would be counted as waiting in the next case.
    bus.gameObject().SetActive(false);
    for (SimpleNav* passenger : called) passenger->gameObject().SetActive(false);
    station.queue->pedsInStationList.clear();
  }
}

TEST_F(Buses, PassengersAreCalledOutOneEvery40Milliseconds) {
  Waiting(25);
  Seats(10);
  BusMovement& bus = OnTheRoad();
  bus.StopTheBus();
  bus.ReadyForPassengers();
  EXPECT_EQ(inStation(), 24u) << "the first leaves at once";
  // A step of about 7.8 ms is needed to see the 40 ms rhythm, because at the usual 31 ms frame
  // each wait would stretch to two frames. A gap may be off by one fine step either way.
  constexpr double kFine = 1.0 / 128;
  // Starts with the passenger who left during ReadyForPassengers, before any frame was counted.
  std::vector<double> departures{0};
  double now = 0;
  for (int i = 0; i < 128; ++i) {
    const std::size_t before = inStation();
    station.Frames(1, kFine);
    now += kFine;
    if (inStation() != before) departures.push_back(now);
  }
  ASSERT_EQ(departures.size(), 10u);
  EXPECT_EQ(inStation(), 15u);
  for (std::size_t i = 1; i < departures.size(); ++i) {
    const double gap = departures[i] - departures[i - 1];
    EXPECT_TRUE(gap >= 0.04 - kFine && gap <= 0.04 + kFine) << "gap " << i << ": " << gap;
  }
  EXPECT_EQ(manager->PassengerServedThisSession, 10);
  EXPECT_EQ(station.hooks.questEvents, 10);
  // The coins sound once for the whole boarding, while the quest event and the served count go up
  // once per passenger.
  EXPECT_EQ(station.hooks.sounds, (std::vector<StationSound>{StationSound::Coins}));
}

// A capacity level from a damaged save can take the seat count to the bottom of the int range;
// the boarding still lets out only the first passenger, as it does with no seats.
TEST_F(Buses, NoSeatsOrFarBelowNoneLetOutOnlyTheFirstPassenger) {
  // Seats are the base value plus the level, so the first level gives exactly 0 and the second a
  // hugely negative count. In both cases one of the three passengers leaves and two remain.
  for (const int level : {-station.city().Bus.Parameters.CapacityBaseVal, std::numeric_limits<int>::min()}) {
    const std::vector<SimpleNav*> called = Waiting(3);
    station.city().Bus.CapacityLevel = level;
    BusMovement& bus = OnTheRoad();
    bus.StopTheBus();
    bus.ReadyForPassengers();
    station.Frames(32);
    EXPECT_EQ(inStation(), 2u) << "capacity level " << level;
    bus.gameObject().SetActive(false);
    for (SimpleNav* passenger : called) passenger->gameObject().SetActive(false);
    station.queue->pedsInStationList.clear();
  }
}

// With nobody to call out, only the fixed second of the stop remains, and neither the coins nor
// the served count may react.
TEST_F(Buses, AnEmptyStationGivesAQuietOneSecondStop) {
  BusMovement& bus = OnTheRoad();
  bus.StopTheBus();
  bus.ReadyForPassengers();
  EXPECT_FLOAT_EQ(bus.stopTime, 1);
  EXPECT_TRUE(station.hooks.sounds.empty());
  EXPECT_EQ(manager->PassengerServedThisSession, 0);
}

TEST_F(Buses, LeavingTheStopSendsTheNextBusAfter25OverSpeedToThe1point15) {
  const struct {
    float speed, delay;
  } cases[] = {{1, 25}, {5, 3.927f}, {15, 1.111f}};
  // The delay is 25 / speed^1.15. At speed 5 the power is about 6.37, which gives roughly 3.93 s.
  for (const auto& c : cases) EXPECT_NEAR(BusMovement::NextBusDelay(c.speed), c.delay, 1e-3) << c.speed;

  BusMovement& bus = OnTheRoad();
  BusMovement& next = Bus();
  manager->BusPool = {&bus.gameObject(), &next.gameObject()};
  bus.StopTheBus();
  station.Frames(33);  // one second at the stop, then the frame that leaves
  EXPECT_FALSE(bus.isStopped);
  EXPECT_FLOAT_EQ(bus.anim->speed, busSpeed() / 5);
  const float delay = BusMovement::NextBusDelay(busSpeed());
  // Stops just short of the computed delay, where the next bus must still be hidden; two more
  // frames carry it past. Together the checks pin the departure to within a few frames.
  station.Frames(static_cast<int>(std::floor(delay * 32)) - 1);
  EXPECT_FALSE(next.gameObject().activeSelf());
  station.Frames(2);
  EXPECT_TRUE(next.gameObject().activeSelf());
}

TEST_F(Buses, TheFirstBusLeavesEightSecondsInAndTheGoldenBusWhenQueued) {
  BusMovement& first = Bus();
  BusMovement& golden = Bus(true);
  manager->BusPool = {&first.gameObject()};
  manager->GoldenBus = &golden.gameObject();
  station.Frames(8 * 32);
  EXPECT_FALSE(first.gameObject().activeSelf());
  station.Frames(2);
  EXPECT_TRUE(first.gameObject().activeSelf());

  manager->SendBus();  // the whole pool is out: nothing to send
  // The golden bus is not part of the pool, so it can leave even though the pool has nothing left.
  // Sending it clears the flag, so one queued request gives one trip.
  manager->isGoldenBusInQueue = true;
  manager->SendBus();
  EXPECT_TRUE(golden.gameObject().activeSelf());
  EXPECT_FALSE(manager->isGoldenBusInQueue);
}

TEST_F(Buses, AWholeTripTakesTheWaitingPassengersAwayAndSendsTheNextBus) {
  // The route: 40 units in 10 s of clip time, the stop half-way, hidden at the end.
  auto route = std::make_shared<AnimationClip>();
  route->keys = {{0, {0, 0, -20}, {}}, {10, {0, 0, 20}, {}}};
  // The two events at 5 s are listed in the order they must run: the bus has to be stopped before
  // it calls passengers. Halfway between z = -20 and z = 20 is the origin, which is where the bus
  // point is placed below.
  route->events = {{5, "StopTheBus"}, {5, "ReadyForPassengers"}, {10, "SetSelfInactive"}};
  route->length = 10;
  BusMovement& bus = Bus();
  bus.gameObject().AddComponent<AnimationEvents>();
  bus.gameObject().GetComponent<BoxCollider>()->size = {3, 3, 6};
  BusMovement& next = Bus();
  manager->BusPool = {&bus.gameObject(), &next.gameObject()};
  station.queue->BusPoint->SetPosition({0, 0, 0});
  std::vector<SimpleNav*> walkers;
  for (int i = 0; i < 3; ++i) {
    walkers.push_back(&station.Passenger({-2.0f * static_cast<float>(i), 0, 12}));
    walkers.back()->gameObject().SetActive(true);
  }
  station.Frames(1);
  Collider& door = station.Tagged("StationEnter");
  for (SimpleNav* walker : walkers) walker->OnTriggerStay(door);  // as the station trigger does
  ASSERT_EQ(inStation(), 3u);
  // Starting from zero makes the final balance equal to the ticket income alone.
  station.economy.SetBalance(0);

  bus.gameObject().SetActive(true);
  bus.anim->Play(route);
  const float speed = busSpeed();
  double stoppedFor = 0;
  double elapsed = 0;
  // The bus hides itself at the end of the route; the 30 s limit ends the loop if it never does.
  while (bus.gameObject().activeSelf() && elapsed < 30) {
    station.Frames(1);
    elapsed += Station::kFrame;
    if (bus.isStopped) stoppedFor += Station::kFrame;
  }
  // The clip plays at speed / 5, so its 10 s take 10 / (speed / 5), and the stop for three
  // passengers adds 1 + 3 * 0.073 = 1.219 s.
  EXPECT_NEAR(elapsed, 10 / (speed / 5) + 3 * 0.073 + 1, 3 * Station::kFrame) << "driving plus the stop";
  EXPECT_NEAR(stoppedFor, 3 * 0.073 + 1, 2 * Station::kFrame);
  EXPECT_EQ(inStation(), 0u);
  EXPECT_DOUBLE_EQ(station.economy.CurrentBalance, 3 * station.city().Bus.TicketCurrentProfit());
  EXPECT_EQ(bus.CurrentSeatingText, "3/5") << "every runner made it in";
  for (SimpleNav* walker : walkers) {
    EXPECT_FALSE(walker->gameObject().activeSelf()) << "back in the pool";
    // The flag must be cleared along with the deactivation, or a passenger reused from the pool
    // would still count as having been in the station.
    EXPECT_FALSE(walker->wasInStation);
  }
  EXPECT_TRUE(next.gameObject().activeSelf()) << "the departure sent the next bus";
}

struct TappedBuses : Buses {
  Camera* camera = &station.TopCamera();
  TappedBuses() { station.Ground(); }
};

// A tap lifts the animation speed from speed / 5 to three times that, 0.6 * speed, and it then
// falls by speed / 3 per second. Losing 0.4 * speed at that rate takes 1.2 s, whatever the speed.
TEST_F(TappedBuses, ATapTriplesTheSpeedHornsOnceAndFadesToCruiseIn1point2Seconds) {
  BusMovement& bus = OnTheRoad();
  const float speed = busSpeed();
  EXPECT_FLOAT_EQ(bus.anim->speed, speed / 5);

  station.HoldPointerOver(*camera, bus.transform().position());
  station.Frames(3);
  // While the pointer is held, every frame sets the boost again and then takes off one frame of
  // fading, so the value stays one step below the peak.
  EXPECT_NEAR(bus.anim->speed, speed * 0.6f - Station::kFrame * speed / 3, 1e-5);
  // The haptic pulse repeats on each of the three held frames, but the horn sounds only once for
  // the whole press.
  EXPECT_EQ(station.hooks.selectionPulses, 3);
  EXPECT_EQ(station.hooks.sounds, (std::vector<StationSound>{StationSound::Horn}));

  station.ReleasePointer();
  double elapsed = 0;
  while (bus.anim->speed > speed / 5 && elapsed < 5) {
    station.Frames(1);
    elapsed += Station::kFrame;
  }
  EXPECT_NEAR(elapsed, 1.2, 2 * Station::kFrame);
}

TEST_F(TappedBuses, TappingTheTutorialBusCompletesTheTutorialEvenWithoutItsMarker) {
  station.data.Player.IsTutorialCompleted = false;
  BusMovement& bus = Bus();
  bus.isTutorialBus = true;
  // The hand's factory is supplied before activation, because the bus asks for its marker when it
  // starts up. The bus must place the hand 4 units above itself.
  bus.tutorialHand = [&](Transform* parent) -> GameObject& { return station.world.CreateGameObject("Hand", parent); };
  bus.gameObject().SetActive(true);
  station.Frames(1);
  ASSERT_NE(bus._tutHand, nullptr);
  EXPECT_EQ(bus._tutHand->transform().position(), (bus.transform().position() + Vector3{0, 4, 0}));
  // With the marker hidden, the tap still has to complete the tutorial, so completion may not
  // depend on the hand being visible.
  bus._tutHand->SetActive(false);
  station.HoldPointerOver(*camera, bus.transform().position());
  station.Frames(1);
  EXPECT_TRUE(station.data.Player.IsTutorialCompleted);
}

TEST_F(Buses, TheBodyFollowsTheCapacity) {
  GameObject& object = station.world.CreateGameObject("Bus", nullptr, false);
  BusAppearance& look = object.AddComponent<BusAppearance>();
  look.SmallBus = &station.world.CreateGameObject("Small", &object.transform());
  look.MidBus = &station.world.CreateGameObject("Mid", &object.transform());
  look.LargeBus = &station.world.CreateGameObject("Large", &object.transform());
  object.SetActive(true);
  // The cases sit on both sides of each boundary: up to 15 seats is small, 16 to 40 is medium, and
  // 41 or more is large.
  const struct {
    int seats;
    bool small, mid, large;
  } cases[] = {{15, true, false, false}, {16, false, true, false}, {40, false, true, false}, {41, false, false, true}};
  for (const auto& c : cases) {
    Seats(c.seats);
    ASSERT_EQ(station.city().Bus.CapacityCurrentVal(), c.seats);
    // Changing the level alone announces nothing; the body is chosen when this notice is raised,
    // and it must have changed by the time the call returns, without a frame in between.
    BusCapacityNotice::OnUpdateBusCapacity.Raise();
    EXPECT_EQ(look.SmallBus->activeSelf(), c.small) << c.seats;
    EXPECT_EQ(look.MidBus->activeSelf(), c.mid) << c.seats;
    EXPECT_EQ(look.LargeBus->activeSelf(), c.large) << c.seats;
  }
}

}  // namespace
}  // namespace omnibus
