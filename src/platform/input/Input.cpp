/*
 * Answers the game's input queries by forwarding each to an InputFeed looked up per call, so no
 * state is kept here.
 */
#include "platform/input/Input.h"

#include "platform/core/World.h"
#include "platform/input/InputFeed.h"

#include <stdexcept>
#include <string>

namespace omnibus {

namespace {
InputFeed& Feed() {
  // A live feed is used directly; otherwise the current World supplies its own, made on first use,
  // or throws when there is no World.
  if (InputFeed* feed = InputFeed::live()) return *feed;
  return World::current().system<InputFeed>();
}
}  // namespace

bool Input::GetMouseButton(int button) { return Feed().held(button); }

bool Input::GetMouseButtonDown(int button) { return Feed().wentDown(button); }

bool Input::GetMouseButtonUp(int button) { return Feed().wentUp(button); }

bool Input::GetKeyDown(KeyCode key) { return Feed().keyWentDown(key); }

Vector3 Input::mousePosition() { return Feed().mousePosition(); }

int Input::touchCount() { return Feed().touchCount(); }

Touch Input::GetTouch(int index) { return Feed().touch(index); }

float Input::GetAxis(std::string_view axisName) {
  // The match is exact, including case.
  if (axisName == "Mouse ScrollWheel") return Feed().scroll();
  throw std::invalid_argument("Input::GetAxis: no axis named '" + std::string(axisName) +
                              "'; the one axis is \"Mouse ScrollWheel\"");
}

}  // namespace omnibus
