/*
 * Runs street traffic through real world frames. The fixture parks a pool of cars and gives the
 * spawner two equal interval bounds, so the wait has just one possible length and the tests can
 * count frames. A car counts as driving while its object is active. The last test runs a single
 * mover without a spawner, through one full trip and a second start.
 */
#include "platform/core/World.h"
#include "platform/random/Random.h"
#include "simulation/street/MovingObject.h"
#include "simulation/street/TrafficCarsSpawner.h"

#include <gtest/gtest.h>

namespace omnibus {
namespace {

// 1/32 is exact in binary, so 32 frames add up to exactly one second with no rounding drift.
constexpr double kFrame = 1.0 / 32;

struct Traffic : ::testing::Test {
  World world;
  TrafficCarsSpawner* spawner = nullptr;
  std::vector<GameObject*> cars;

  void Make(int carCount, float interval) {
    for (int i = 0; i < carCount; ++i) cars.push_back(&world.CreateGameObject("Car", nullptr, false));
    GameObject& object = world.CreateGameObject("Traffic", nullptr, false);
    spawner = &object.AddComponent<TrafficCarsSpawner>();
    spawner->Cars = cars;
    spawner->minInterval = interval;
    spawner->maxInterval = interval;
    // Switched on last, so the spawner does not run before its cars and intervals are set.
    object.SetActive(true);
  }
  int driving() const {
    int count = 0;
    for (GameObject* car : cars) count += car->activeSelf() ? 1 : 0;
    return count;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Frame(kFrame);
  }
};

TEST_F(Traffic, OneParkedCarStartsOnTheFirstFrameAndAnotherAfterEachInterval) {
  Random::InitState(3);
  Make(4, 1);
  Frames(1);
  EXPECT_EQ(driving(), 1);
  Frames(31);
  EXPECT_EQ(driving(), 1);
  Frames(2);
  EXPECT_EQ(driving(), 2);
}

TEST_F(Traffic, WithEveryCarOnTheRoadNoneStartsAndItTriesAgainAfterTheInterval) {
  Make(2, 1);
  for (GameObject* car : cars) car->SetActive(true);
  Frames(1);
  EXPECT_EQ(driving(), 2);
  // The only parked car, so whichever car the spawner picks, it can only be this one.
  cars[1]->SetActive(false);
  Frames(34);
  EXPECT_TRUE(cars[1]->activeSelf());
}

TEST(MovingCar, DrivesAheadInItsOwnAxesForItsDurationThenReturnsHiddenToItsStart) {
  World world;
  GameObject& car = world.CreateGameObject("Car", nullptr, false);
  car.transform().SetPosition({2, 0, 1});
  car.transform().SetRotation(Quaternion::Euler(0, 90, 0));  // its forward is world +x
  MovingObject& mover = car.AddComponent<MovingObject>();
  mover.moveDirection = {0, 0, 1};
  mover.ActiveDuration = 3;
  car.SetActive(true);
  float furthest = 0;
  int frames = 0;
  // The frame cap keeps a mover that never hides from hanging the test.
  while (car.activeSelf() && frames < 1000) {
    world.Frame(kFrame);
    ++frames;
    // Read only while the car is active, because the ending frame has already put it back at x =
    // 2.
    if (car.activeSelf()) furthest = car.transform().position().x;
  }
  // 3 s at 5 units per second, plus the frame that ends the run.
  EXPECT_FLOAT_EQ(furthest, 2 + 15);
  EXPECT_EQ(frames, 3 * 32 + 1);
  EXPECT_EQ(car.transform().position(), (Vector3{2, 0, 1}));

  car.SetActive(true);
  world.Frame(kFrame);
  EXPECT_FLOAT_EQ(car.transform().position().x, 2 + 5 * kFrame) << "the next activation starts the run again";
}

}  // namespace
}  // namespace omnibus
