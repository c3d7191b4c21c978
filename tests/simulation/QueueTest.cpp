/*
 * Checks the room rules of QueueManager, which instance stays registered, when the counter event
 * is raised, and how an activated Building_Station passes its points to the queue. The lists are
 * filled directly and levels set in the city record, so no agents need to walk.
 */
#include "simulation/Station.h"
#include "simulation/queue/Building_Station.h"

#include <gtest/gtest.h>

namespace omnibus {
namespace {

using testing::Station;

TEST(StationQueue, RoomChecksCompareTheListsWithTheCapacitiesOfThePlayedCity) {
  Station station;
  NewStationModel& record = station.city().Station;
  record.Parameters.StationCapacityBaseVal = 3;  // level 1: capacity 4
  record.StationCapacityLevel = 1;
  const struct {
    int inside;
    bool room;
  } cases[] = {{0, true}, {3, true}, {4, false}, {5, false}};
  for (const auto& c : cases) {
    // Only the length of the list matters to the check, so null entries will do.
    station.queue->pedsInStationList.assign(static_cast<std::size_t>(c.inside), nullptr);
    EXPECT_EQ(station.queue->CanAddToStation(), c.room) << c.inside << " inside a station of 4";
  }
  // The last case left 5 inside; capacity is now 3 + 3 = 6, so one more fits.
  record.StationCapacityLevel = 3;  // an upgrade acts on the very next check
  EXPECT_TRUE(station.queue->CanAddToStation());

  NewStationModel& line = station.city().Station;
  for (int capacity : {1, 5, 100}) {
    // Solves base + level = capacity for the level; the line is empty, so even a capacity of 1 has
    // room.
    line.QueueCapacityLevel = capacity - line.Parameters.QueueCapacityBaseVal;
    EXPECT_TRUE(station.queue->CanAddToLine()) << "queue capacity " << capacity;
  }
}

TEST(StationQueue, TheFirstQueueStaysRegisteredAndTheChecksReadItsLists) {
  Station station;
  QueueManager& second = station.world.CreateGameObject("Queue (2)").AddComponent<QueueManager>();
  EXPECT_EQ(QueueManager::instance, station.queue);
  station.queue->pedsInStationList.assign(
      static_cast<std::size_t>(station.city().Station.StationCapacityCurrentVal()), nullptr);
  // The second queue's own list is empty, so a refusal shows that it reads the first one's.
  EXPECT_FALSE(second.CanAddToStation());
}

TEST(StationQueue, TheCounterRedrawsOnTheFirstFrameOnly) {
  Station station;
  int raised = 0;
  Subscription counter(QueueManager::OnUpdateQueue, [&] { ++raised; });
  station.Frames(3);
  EXPECT_EQ(raised, 1);
}

TEST(StationQueue, TheShownStationBuildingHandsOverItsEntranceAndExit) {
  Station station;
  auto building = [&](const char* name, Vector3 at) -> GameObject& {
    GameObject& object = station.world.CreateGameObject(name, nullptr, false);
    Building_Station& shown = object.AddComponent<Building_Station>();
    shown.EnterPoint = &station.Point("Enter", at);
    shown.ExitPoint = &station.Point("Exit", at + Vector3{1, 0, 0});
    return object;
  };
  GameObject& first = building("Grade 1", {5, 0, 5});
  GameObject& second = building("Grade 2", {9, 0, 9});
  first.SetActive(true);
  EXPECT_EQ(station.queue->StationPosition->position(), (Vector3{5, 0, 5}));
  // The old building is hidden before the new one is shown, so the points must come from the
  // latest activation.
  first.SetActive(false);
  second.SetActive(true);
  EXPECT_EQ(station.queue->StationPosition->position(), (Vector3{9, 0, 9}));
  EXPECT_EQ(station.queue->StationExit->position(), (Vector3{10, 0, 9}));
}

}  // namespace
}  // namespace omnibus
