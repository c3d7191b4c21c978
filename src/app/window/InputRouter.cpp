/*
 * Sends each mouse or finger press either to the widgets or to the world's input feed, and keeps
 * it there until release. The widgets are asked first, and a press they take is remembered in
 * mouseOnUi_ or the finger's ui flag, so later moves and the release follow it even off the
 * widget. ReleaseAll ends whatever is still held.
 */
#include "app/window/InputRouter.h"

#include "platform/core/World.h"
#include "platform/input/InputFeed.h"
#include "platform/ui/UiSystem.h"

namespace omnibus {

void InputRouter::MouseMoved(Vector3 pixels) {
  mouse_ = pixels;
  world_.system<InputFeed>().SetMousePosition(pixels);
  if (mouseOnUi_) world_.system<UiSystem>().PointerMove(pixels);
}

void InputRouter::MouseButton(int button, bool pressed, Vector3 pixels) {
  MouseMoved(pixels);
  auto& feed = world_.system<InputFeed>();
  if (button == 0) {
    auto& ui = world_.system<UiSystem>();
    if (pressed) {
      if (ui.PointerDown(pixels)) {
        mouseOnUi_ = true;
        return;
      }
    } else if (mouseOnUi_) {
      ui.PointerUp(pixels);
      mouseOnUi_ = false;
      return;
    }
  }
  // A release counts only if the world saw the press; one arriving after ReleaseAll is dropped.
  if (!pressed && !worldButtons_[button]) return;
  worldButtons_[button] = pressed;
  feed.SetMouseButton(button, pressed);
}

void InputRouter::Wheel(float notches, Vector3 pixels) {
  // Over a scroll view it scrolls the view, over other widgets it does nothing.
  if (world_.system<UiSystem>().Wheel(notches, pixels)) return;
  world_.system<InputFeed>().Scroll(notches * kAxisPerNotch);
}

int InputRouter::Slot(long long fingerId) const {
  for (int i = 0; i < kMaxFingers; ++i) {
    if (fingers_[i].id == fingerId) return i;
  }
  return -1;
}

void InputRouter::FingerDown(long long fingerId, Vector3 pixels) {
  if (Slot(fingerId) >= 0) return FingerMoved(fingerId, pixels);
  // An id of -1 marks a free slot; when none is left, the finger is ignored until it lifts.
  const int slot = Slot(-1);
  if (slot < 0) return;
  fingers_[slot].id = fingerId;
  // Only one press at a time can belong to the widgets; further fingers go to the world.
  bool uiBusy = mouseOnUi_;
  for (const Finger& finger : fingers_) uiBusy = uiBusy || (finger.id >= 0 && finger.ui);
  // PointerDown is not even called while another press holds the widgets.
  fingers_[slot].ui = !uiBusy && world_.system<UiSystem>().PointerDown(pixels);
  if (!fingers_[slot].ui) world_.system<InputFeed>().SetTouch(slot, pixels);
}

void InputRouter::FingerMoved(long long fingerId, Vector3 pixels) {
  const int slot = Slot(fingerId);
  if (slot < 0) return;
  if (fingers_[slot].ui) {
    world_.system<UiSystem>().PointerMove(pixels);
  } else {
    world_.system<InputFeed>().SetTouch(slot, pixels);
  }
}

void InputRouter::FingerUp(long long fingerId, Vector3 pixels, bool canceled) {
  const int slot = Slot(fingerId);
  if (slot < 0) return;
  if (fingers_[slot].ui) {
    // A cancelled press is released far outside the window, so that it ends away from the widget
    // it began on.
    world_.system<UiSystem>().PointerUp(canceled ? Vector3{-1e9f, -1e9f, 0} : pixels);
  } else {
    auto& feed = world_.system<InputFeed>();
    feed.SetTouch(slot, pixels);
    feed.EndTouch(slot, canceled);
  }
  // Frees the slot for the next finger.
  fingers_[slot] = Finger{};
}

void InputRouter::ReleaseAll() {
  for (int slot = 0; slot < kMaxFingers; ++slot) {
    if (fingers_[slot].id >= 0) FingerUp(fingers_[slot].id, mouse_, true);
  }
  if (mouseOnUi_) {
    world_.system<UiSystem>().PointerUp({-1e9f, -1e9f, 0});
    mouseOnUi_ = false;
  }
  for (int button = 0; button < 3; ++button) {
    // With mouseOnUi_ already cleared above, button 0 takes the world path here too.
    if (worldButtons_[button]) MouseButton(button, false, mouse_);
  }
}

}  // namespace omnibus
