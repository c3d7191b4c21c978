/*
 * Works through a list of parsed commands across frames, sending pointer presses through the
 * router and keys through SDL's event queue. Step first settles what an earlier command left
 * running, be it a held press, a wait or a pending screenshot, and then runs commands until Run
 * returns false. A failure records its message, sets the exit status and ends the script, so later
 * commands are not run.
 */
#include "app/window/AutoTestRunner.h"

#include "app/window/InputRouter.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

#include <SDL.h>

#include <iostream>

namespace omnibus {
namespace {

// Climbs from the object itself through its ancestors, so the nearest canvas wins; null when none
// of them has one.
Canvas* CanvasOf(GameObject& object) {
  for (Transform* at = &object.transform(); at != nullptr; at = at->parent()) {
    if (auto* canvas = at->gameObject().GetComponent<Canvas>()) return canvas;
  }
  return nullptr;
}

// Counts the target and anything below it as a hit, so a label picked inside a button still clicks
// the button. A null pick is not within anything.
bool IsWithin(GameObject* picked, GameObject& target) {
  for (Transform* at = picked != nullptr ? &picked->transform() : nullptr; at != nullptr; at = at->parent()) {
    if (&at->gameObject() == &target) return true;
  }
  return false;
}

/// Queues a key event for the window, as the keyboard would send it.
void PushKey(SDL_Window* window, SDL_Keycode key, bool pressed) {
  SDL_Event event{};
  event.type = pressed ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.windowID = SDL_GetWindowID(window);
  event.key.state = pressed ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.sym = key;
  event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  SDL_PushEvent(&event);
}

}  // namespace

AutoTestRunner::AutoTestRunner(std::vector<AutoTestCommand> commands, World& world, InputRouter& router,
                               SDL_Window* window)
    : commands_(std::move(commands)), world_(world), router_(router), window_(window) {}

void AutoTestRunner::Fail(const AutoTestCommand& command, const std::string& what) {
  failure_ = "autotest line " + std::to_string(command.line) + ": " + what;
  status_ = 1;
  finished_ = true;
}

void AutoTestRunner::Step(float windowHeight) {
  if (finished_ || !screenshot_.empty()) return;
  if (releaseIn_ > 0) {
    // A press set to 3 frames is held through the next two Steps and released in the third, which
    // then goes on to later commands.
    if (--releaseIn_ > 0) return;
    if (heldKey_ != 0) {
      PushKey(window_, heldKey_, false);
      // Cleared so that the next pointer press is not released as a key.
      heldKey_ = 0;
    } else {
      router_.MouseButton(0, false, pressAt_);
    }
  }
  if (waitUntil_ >= 0) {
    if (!world_.clock().Reached(waitUntil_)) return;
    waitUntil_ = -1;
  }
  while (!finished_ && next_ < commands_.size()) {
    // Stepped past before it runs, so a command that returns false is not run again by the next
    // Step.
    const AutoTestCommand& command = commands_[next_++];
    if (!Run(command, windowHeight)) return;
  }
  // After the last command, a press still has to be released, a wait to run out and a screenshot
  // to be taken before the script ends.
  if (next_ >= commands_.size() && releaseIn_ == 0 && waitUntil_ < 0 && screenshot_.empty()) finished_ = true;
}

bool AutoTestRunner::Run(const AutoTestCommand& command, float windowHeight) {
  switch (command.verb) {
    case AutoTestVerb::Click: {
      GameObject* target = world_.Find(command.name);
      auto* rect = target != nullptr ? target->GetComponent<RectTransform>() : nullptr;
      Canvas* canvas = target != nullptr ? CanvasOf(*target) : nullptr;
      if (rect == nullptr || canvas == nullptr) {
        Fail(command, "click " + command.name + ": no active widget of that name");
        // True even on failure: Fail has set finished_, which stops the loop in Step.
        return true;
      }
      const Vector2 centre = canvas->CanvasToScreen(rect->canvasRect().Center());
      pressAt_ = {centre.x, centre.y, 0};
      GameObject* picked = world_.system<UiSystem>().Pick(pressAt_);
      // Nothing is pressed unless the pick at the centre lands on the target, so a widget hidden
      // behind another fails the script instead of clicking the wrong one.
      if (!IsWithin(picked, *target)) {
        Fail(command, "click " + command.name + ": covered by " + (picked != nullptr ? picked->name : std::string("the world")));
        return true;
      }
      router_.MouseButton(0, true, pressAt_);
      releaseIn_ = kPressFrames;
      return false;
    }
    case AutoTestVerb::Tap:
      // Script pixels count down from the top, engine pixels up from the bottom: in a window 720
      // high, y 100 becomes 620.
      pressAt_ = {command.x, windowHeight - command.y, 0};
      router_.MouseButton(0, true, pressAt_);
      releaseIn_ = kPressFrames;
      return false;
    case AutoTestVerb::Key: {
      const SDL_Keycode key = SDL_GetKeyFromName(command.name.c_str());
      if (key == SDLK_UNKNOWN) {
        Fail(command, "key " + command.name + ": no key of that name");
        return true;
      }
      PushKey(window_, key, true);
      heldKey_ = key;
      releaseIn_ = kPressFrames;
      return false;
    }
    case AutoTestVerb::Resize:
      SDL_SetWindowSize(window_, static_cast<int>(command.x), static_cast<int>(command.y));
      return true;
    case AutoTestVerb::Wait:
      waitUntil_ = world_.clock().time() + command.seconds;
      return false;
    case AutoTestVerb::Expect: {
      GameObject* target = world_.Find(command.name);
      auto* text = target != nullptr ? target->GetComponent<Text>() : nullptr;
      if (text == nullptr) {
        Fail(command, "expect " + command.name + ": no active text of that name");
        return true;
      }
      const std::string plain = PlainText(text->text);
      if (text->text != command.text && plain != command.text) {
        Fail(command, "expect " + command.name + ": wanted \"" + command.text + "\", saw \"" + text->text + "\"");
      } else {
        std::cout << "autotest: " << command.name << " shows \"" << plain << "\"\n";
      }
      return true;
    }
    case AutoTestVerb::Screenshot:
      screenshot_ = command.name;
      return false;
    case AutoTestVerb::Quit:
      finished_ = true;
      return false;
  }
  return true;
}

}  // namespace omnibus
