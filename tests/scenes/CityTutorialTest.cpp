// The tutorial in a whole city played headless: a new game has it and the pointing hands, a
// completed one starts without any of it; and the introduction's bubble never covers what it
// asks the player to tap, nor catches a tap itself.

#include "CityPlay.h"

#include "app/autotest/ObjectPath.h"
#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "progression/tutorial/IntroCutscene.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace omnibus::testing {
namespace {

CityRunSettings Game(bool tutorialCompleted) {
  CityRunSettings settings = Seeded(4);
  settings.adjust = [tutorialCompleted](NewGameDataModel& data) {
    data.Player.IsTutorialCompleted = tutorialCompleted;
  };
  return settings;
}

/// The pointing hand over `object`, or nullptr.
GameObject* HandOver(GameObject& object) {
  for (std::size_t i = 0; i < object.transform().childCount(); ++i) {
    GameObject& child = object.transform().GetChild(i).gameObject();
    if (child.name == "TutorialHand") return &child;
  }
  return nullptr;
}

TEST(CityTutorial, TheAdvertTilesAndThePlaneStayAwayWhileAFirstGameIsIntroduced) {
  constexpr std::array<const char*, 5> kKeptAway = {"ProfitBoostAdButtonSlot", "SpeedBoostButtonSlot",
                                                    "RushHourButtonSlot", "GoldenBusButtonSlot", "PlaneSky"};
  for (const bool completed : {false, true}) {
    SCOPED_TRACE(completed ? "completed" : "new game");
    CityPlay play(Game(completed));
    World& world = play.run->world();
    play.run->Frame();
    play.Seconds(2);
    for (const char* name : kKeptAway) {
      ASSERT_EQ(FindByPath(world, name).size(), 1u) << name;
      EXPECT_EQ(FindByPath(world, name).front()->activeInHierarchy(), completed) << name;
    }
    // The tap on the tutorial bus completes the tutorial; they come back on the next frame.
    PersistData::LiveGameData().Player.IsTutorialCompleted = true;
    play.run->Frame();
    for (const char* name : kKeptAway) EXPECT_TRUE(FindByPath(world, name).front()->activeInHierarchy()) << name;
  }
}

TEST(CityTutorial, ANewGameHasTheTutorialAndItsHandsAndACompletedOneNoneOfItFromTheFirstFrame) {
  for (const bool completed : {false, true}) {
    SCOPED_TRACE(completed ? "completed" : "new game");
    CityPlay play(Game(completed));
    World& world = play.run->world();
    play.run->Frame();
    for (const char* name : {"TutorialHandler", "Cutscene", "DialogHandler"}) {
      EXPECT_EQ(FindByPath(world, name).size(), completed ? 0u : 1u) << name;
    }
    // The first bus is out at 8 s, and the first passenger long before.
    play.Seconds(12);
    GameObject& bus = *BusManager::instance->BusPool.front();
    ASSERT_TRUE(bus.GetComponent<BusMovement>()->isTutorialBus);
    ASSERT_TRUE(bus.activeInHierarchy());
    GameObject* busHand = HandOver(bus);
    EXPECT_EQ(busHand != nullptr && busHand->activeInHierarchy(), !completed);
    int passengerHands = 0;
    for (SimpleNav* passenger : CityPlay::Passengers()) {
      if (passenger->isTutorialPassenger && HandOver(passenger->gameObject()) != nullptr) ++passengerHands;
    }
    EXPECT_EQ(passengerHands, completed ? 0 : 1);
  }
}

TEST(CityTutorial, TheBubbleNeverCoversTheBusOrTheUpgradeButtonAndLetsTapsThrough) {
  CityPlay play(Game(false));
  World& world = play.run->world();
  auto& cutscene = *FindByPath(world, "Cutscene").at(0)->GetComponent<IntroCutscene>();
  const RectTransform& frame = *FindByPath(world, "DialogFrame").at(0)->GetComponent<RectTransform>();
  const Canvas& canvas = *CanvasOf(frame.gameObject());
  const RectTransform& upgradeButton = *FindByPath(world, "UpgradeButton").at(0)->GetComponent<RectTransform>();
  GameObject& bus = *BusManager::instance->BusPool.front();
  const auto seen = [&](Vector3 at) { return canvas.WorldToCanvas(*Camera::main(), at).point; };

  int busFrames = 0, upgradeFrames = 0, framesUp = 0;
  for (int f = 0; f < 60 * 60; ++f) {
    play.run->Frame();
    if (!cutscene.Showing()) continue;
    ++framesUp;
    // With room for the pointer, whichever corner it is at.
    const UiRect card = frame.canvasRect();
    const float tail = 75;
    const UiRect bubble{card.x - tail, card.y - tail, card.width + 2 * tail, card.height + 2 * tail};
    const Vector2 centre = canvas.CanvasToScreen(card.Center());
    GameObject* caught = world.system<UiSystem>().Pick({centre.x, centre.y, 0});
    EXPECT_TRUE(caught == nullptr || caught->name != "Background") << "the bubble caught a tap";
    if (cutscene.CurrentLine() == 3) {
      ++busFrames;
      // The bus from end to end and from its wheels to its roof, and its hand over the seat counter.
      const Vector3 at = bus.transform().position();
      for (const float x : {-3.0f, -1.5f, 0.0f, 1.5f, 3.0f}) {
        for (const float y : {0.0f, 1.5f, 3.0f, 5.0f, 6.5f}) {
          EXPECT_FALSE(bubble.Contains(seen(at + Vector3{x, y, 0}))) << "the bubble covers the bus at frame " << f;
        }
      }
      // Leave it untapped for a while, then tap it as the player would.
      if (busFrames == 90) PersistData::LiveGameData().Player.IsTutorialCompleted = true;
    }
    if (cutscene.CurrentLine() == 5) {
      ++upgradeFrames;
      EXPECT_FALSE(bubble.Overlaps(upgradeButton.canvasRect()))
          << "the bubble covers the upgrade button at frame " << f;
    }
  }
  EXPECT_GE(busFrames, 90);
  EXPECT_GT(upgradeFrames, 60);
  EXPECT_EQ(cutscene.CurrentLine(), IntroCutscene::kLineCount);
  EXPECT_FALSE(cutscene.gameObject().activeSelf());
  EXPECT_GT(framesUp, 60 * 20);
}

}  // namespace
}  // namespace omnibus::testing
