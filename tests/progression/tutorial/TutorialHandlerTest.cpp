// The tutorial handler: the bubbles of its four steps, the Done step that completes the tutorial
// and clears everything away 8 s of game time later, its start (the cutscene, or everything gone
// on the first frame of a completed game) and the singleton rule.

#include "app/autotest/ObjectPath.h"
#include "platform/core/Behaviour.h"
#include "progression/tutorial/SpeechBubble.h"
#include "progression/tutorial/TutorialHandler.h"
#include "state/LiveGame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace omnibus::testing {
namespace {

using Step = TutorialHandler::TutorialStep;

/// A bubble that writes down what it is asked to show.
struct RecordingBubble final : Behaviour, SpeechBubble {
  // The fields stand in the order of ShowMessage's parameters, because the call is stored by a
  // plain brace list.
  struct Shown {
    Vector3 position;
    std::string message;
    BubbleCorner corner;
    float width, height;
  };
  // Grows by one entry for each call, so its size also tells whether a step showed a bubble twice
  // or not at all.
  std::vector<Shown> shown;
  void ShowMessage(Vector3 position, const std::string& message, BubbleCorner corner, float width,
                   float height) override {
    shown.push_back({position, message, corner, width, height});
  }
  // Does nothing, so being sent away leaves no trace in the record and the tests look at shown
  // messages only.
  void SendItOffScreen() override {}
  GameObject& BubbleObject() override { return gameObject(); }
};

/// A new game with a tutorial configured as a city scene configures it; nothing has started yet.
struct Tutorial : LiveGame {
  // The handler's object is created inactive and is activated last, so the completed flag, the
  // bubble, the cutscene and the three points are all set before the handler wakes and can read
  // them.
  explicit Tutorial(bool completed = false) {
    data.Player.IsTutorialCompleted = completed;
    handler.Dialog = &bubble;
    handler.Cutscene = &cutscene;
    handler.HireManager = &Point("HireManager", {1, 2, 3});
    handler.UpgradeBusiness = &Point("UpgradeBusiness", {-4, 0, 6});
    handler.UpgradeMachine = &Point("UpgradeMachine", {0, 5, -2});
    handlerObject.SetActive(true);
  }
  // The points are children of the handler's object. They need no cleaning up of their own, and
  // Left does not look for them.
  Transform& Point(const char* name, Vector3 at) {
    GameObject& point = world.CreateGameObject(name, &handlerObject.transform());
    point.transform().SetPosition(at);
    return point.transform();
  }
  // Runs frames of 0.01 s, so 0.2 s is 20 frames. The count is rounded because a product that
  // falls a hair below a whole number would otherwise lose a frame.
  void Seconds(double seconds) {
    for (long i = 0, n = std::lround(seconds * 100); i < n; ++i) world.Frame(0.01);
  }
  /// The tutorial's three objects that are still there, shown or not (and not being destroyed).
  std::string Left() {
    // The names are tried in a fixed order and joined by single spaces, so a test can compare the
    // whole state with one string; an empty string means that all three are gone.
    std::string left;
    for (const char* name : {"DialogHandler", "Cutscene", "TutorialHandler"}) {
      if (!FindByPath(world, name).empty()) left += std::string(left.empty() ? "" : " ") + name;
    }
    return left;
  }

  // These initialisers run in the order of declaration, after the LiveGame base has made the world
  // and before the constructor's body uses them. The handler must stay below the object it is
  // added to.
  RecordingBubble& bubble = world.CreateGameObject("DialogHandler").AddComponent<RecordingBubble>();
  GameObject& cutscene = world.CreateGameObject("Cutscene", nullptr, false);
  GameObject& handlerObject = world.CreateGameObject("TutorialHandler", nullptr, false);
  TutorialHandler& handler = handlerObject.AddComponent<TutorialHandler>();
};

// Each case has a game of its own, so the single recorded bubble can only come from the step under
// test. The first three positions are those of the points set up in Tutorial. Done has no such
// point and shows its bubble at {1, 0, 0}.
TEST(TutorialHandler, EachStepShowsItsOwnBubbleAtItsPointAndIsRecorded) {
  struct Case {
    Step step;
    Vector3 position;
    const char* message;
    BubbleCorner corner;
    float width, height;
  };
  const Case cases[] = {
      {Step::HireManager, {1, 2, 3}, "Are you tired yet? You can hire a scientist to run this lab for you.",
       BubbleCorner::BottomLeft, 600, 300},
      {Step::UpgradeBusiness, {-4, 0, 6},
       "You can upgrade your lab, so the dinosaur will cause more destruction!\nObviously you get more money for it!",
       BubbleCorner::BottomRight, 700, 450},
      {Step::UpgradeMachine, {0, 5, -2},
       "You need potion to resurrect dinosaurs, this machine produces potion over time. You can upgrade it to "
       "produce more potion!",
       BubbleCorner::BottomLeft, 700, 450},
      {Step::Done, {1, 0, 0},
       "You were amazing, it's all yours now. I wonder what the deepest dinosaur looks like.",
       BubbleCorner::BottomRight, 600, 300},
  };
  for (const Case& c : cases) {
    Tutorial t;
    // Lets the handler's start run first; the count of one below then also shows that the start
    // puts up no bubble.
    t.world.Frame(0.01);
    t.handler.MoveToTutorialStep(c.step);
    ASSERT_EQ(t.bubble.shown.size(), 1u) << c.message;
    const RecordingBubble::Shown& shown = t.bubble.shown[0];
    EXPECT_EQ(shown.position, c.position) << c.message;
    EXPECT_EQ(shown.message, c.message);
    EXPECT_EQ(shown.corner, c.corner) << c.message;
    EXPECT_EQ(shown.width, c.width) << c.message;
    EXPECT_EQ(shown.height, c.height) << c.message;
    EXPECT_EQ(t.handler.CurrentStep, c.step) << c.message;
    // Only the last step completes the tutorial.
    EXPECT_EQ(t.data.Player.IsTutorialCompleted, c.step == Step::Done) << c.message;
  }

  Tutorial t;
  t.handler.MoveToTutorialStep(Step::UpgradeBusiness);
  // A value outside the enumeration is ignored: no second bubble appears and the current step
  // stays as it was.
  t.handler.MoveToTutorialStep(static_cast<Step>(7));
  EXPECT_EQ(t.bubble.shown.size(), 1u);
  EXPECT_EQ(t.handler.CurrentStep, Step::UpgradeBusiness);
}

// Checks both sides of the delay: 7.9 s after the step all three objects are still there, and at
// 8.1 s none is. The completed flag does not wait for the delay.
TEST(TutorialHandler, DoneCompletesAtOnceAndClearsEverythingAwayEightSecondsLater) {
  Tutorial t;
  t.Seconds(1);
  ASSERT_TRUE(t.cutscene.activeSelf());
  t.handler.MoveToTutorialStep(Step::Done);
  EXPECT_TRUE(t.data.Player.IsTutorialCompleted);
  t.Seconds(7.9);
  EXPECT_EQ(t.Left(), "DialogHandler Cutscene TutorialHandler");
  EXPECT_EQ(TutorialHandler::instance, &t.handler);
  t.Seconds(0.2);
  EXPECT_EQ(t.Left(), "");
  // The static pointer must be cleared along with the handler, or it would go on pointing at a
  // destroyed component.
  EXPECT_EQ(TutorialHandler::instance, nullptr);
}

// The fresh game sits in a block of its own so that its handler is gone before the next one wakes;
// with two alive, the second would destroy itself under the singleton rule.
TEST(TutorialHandler, StartPlaysTheCutsceneOfANewGameAndClearsACompletedOneOnTheFirstFrame) {
  {
    Tutorial fresh;
    // The handler is already active here, so the cutscene begins with the first frame and not with
    // the activation.
    EXPECT_FALSE(fresh.cutscene.activeSelf());
    fresh.world.Frame(0.01);
    EXPECT_TRUE(fresh.cutscene.activeSelf());
    EXPECT_EQ(fresh.Left(), "DialogHandler Cutscene TutorialHandler");
    EXPECT_FALSE(fresh.data.Player.IsTutorialCompleted);
  }
  Tutorial completed(true);
  completed.world.Frame(0.01);
  EXPECT_EQ(completed.Left(), "");
  EXPECT_FALSE(completed.cutscene.activeSelf());
  EXPECT_TRUE(completed.bubble.shown.empty());
  EXPECT_EQ(TutorialHandler::instance, nullptr);
}

TEST(TutorialHandler, ASecondHandlerDestroysItselfAndLeavesTheFirstInCharge) {
  Tutorial t;
  GameObject& second = t.world.CreateGameObject("SecondTutorialHandler");
  // The new object is active, so the handler wakes inside AddComponent and gives itself up there,
  // before its cutscene is even assigned. This is why the object counts as destroyed without a
  // frame having run.
  second.AddComponent<TutorialHandler>().Cutscene = &t.cutscene;
  EXPECT_TRUE(second.IsDestroyed());
  EXPECT_EQ(TutorialHandler::instance, &t.handler);
  t.world.Frame(0.01);
  // The frame carries out the pending destruction. The second handler shares the first one's
  // cutscene, which must not be cleared away with it.
  EXPECT_EQ(t.Left(), "DialogHandler Cutscene TutorialHandler");
}

}  // namespace
}  // namespace omnibus::testing
