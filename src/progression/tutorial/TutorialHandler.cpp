/*
 * Keeps one tutorial per scene and drives it from the completed flag in the live game data. A
 * start with the flag set removes the bubble's object, the cutscene and the handler; any other
 * start switches the cutscene on. Each step pairs fixed words, a corner and a size with a world
 * point, and MoveToTutorialStep hands them to the speech bubble. The Done step sets the flag and
 * leaves the removal to a delayed DestroyAll.
 */
#include "progression/tutorial/TutorialHandler.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "progression/tutorial/SpeechBubble.h"
#include "state/persistence/PersistData.h"

#include <stdexcept>
#include <string>

namespace omnibus {

namespace {

/// A step's bubble: the words are the handler's own.
struct StepBubble {
  const char* message;
  BubbleCorner corner;
  float width;
  float height;
};

constexpr StepBubble kHireManager{"Are you tired yet? You can hire a scientist to run this lab for you.",
                                  BubbleCorner::BottomLeft, 600, 300};
constexpr StepBubble kUpgradeBusiness{
    "You can upgrade your lab, so the dinosaur will cause more destruction!\nObviously you get more money for it!",
    BubbleCorner::BottomRight, 700, 450};
constexpr StepBubble kUpgradeMachine{
    "You need potion to resurrect dinosaurs, this machine produces potion over "
    "time. You can upgrade it to produce more potion!",
    BubbleCorner::BottomLeft, 700, 450};
constexpr StepBubble kDone{"You were amazing, it's all yours now. I wonder what the deepest dinosaur looks like.",
                           BubbleCorner::BottomRight, 600, 300};

// Turns an unset scene reference into an exception that names the field, before the position is
// read through it.
Vector3 PointOf(const Transform* point, const char* field) {
  if (point == nullptr) {
    throw std::logic_error(std::string("TutorialHandler: set ") + field + ", the point its step's bubble points at");
  }
  return point->position();
}

}  // namespace

void TutorialHandler::Awake() {
  if (instance != nullptr && instance != this && !instance->IsDestroyed()) {
    Destroy(gameObject());
    return;
  }
  instance = this;
}

void TutorialHandler::OnDestroy() {
  // A duplicate that Awake turned away also ends up here; the check keeps it from clearing the
  // surviving handler's registration.
  if (instance == this) instance = nullptr;
}

void TutorialHandler::Start() {
  if (PersistData::LiveGameData().Player.IsTutorialCompleted) {
    DestroyAll();
  } else if (Cutscene != nullptr) {
    Cutscene->SetActive(true);
  }
}

void TutorialHandler::MoveToTutorialStep(TutorialStep step) {
  const StepBubble* bubble = nullptr;
  Vector3 position;
  switch (step) {
    case TutorialStep::HireManager:
      bubble = &kHireManager;
      position = PointOf(HireManager, "HireManager");
      break;
    case TutorialStep::UpgradeBusiness:
      bubble = &kUpgradeBusiness;
      position = PointOf(UpgradeBusiness, "UpgradeBusiness");
      break;
    case TutorialStep::UpgradeMachine:
      bubble = &kUpgradeMachine;
      position = PointOf(UpgradeMachine, "UpgradeMachine");
      break;
    case TutorialStep::Done:
      bubble = &kDone;
      position = kDonePoint;
      break;
  }
  // Still null only for a value outside the enum, which leaves the bubble and CurrentStep
  // untouched.
  if (bubble == nullptr) return;
  if (Dialog == nullptr) throw std::logic_error("TutorialHandler: set Dialog, the speech bubble of the steps");
  Dialog->ShowMessage(position, bubble->message, bubble->corner, bubble->width, bubble->height);
  // Recorded after the bubble is shown, so a step that throws for a missing point or Dialog leaves
  // the previous step in place.
  CurrentStep = step;
  if (step == TutorialStep::Done) {
    // Set now and not only by DestroyAll eight seconds later, so a scene start in between already
    // counts the tutorial as completed.
    PersistData::LiveGameData().Player.IsTutorialCompleted = true;
    Invoke("DestroyAll", [this] { DestroyAll(); }, kDoneSeconds);
  }
}

void TutorialHandler::DestroyAll() {
  PersistData::LiveGameData().Player.IsTutorialCompleted = true;
  if (Dialog != nullptr) Destroy(Dialog->BubbleObject());
  if (Cutscene != nullptr) Destroy(*Cutscene);
  Destroy(gameObject());
}

}  // namespace omnibus
