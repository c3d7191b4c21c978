/*
 * Turns pointer, key, wheel and touch changes fed between frames into per-frame answers by
 * stamping them with frame numbers instead of keeping flags that need clearing. The feeding calls
 * stamp frameCount() + 1 and the queries compare that stamp with frameCount(), so a press or
 * release reads true for one frame and then expires by itself. Fingers use the same stamps, and
 * the earliest one still down also drives the mouse position and button 0. The scheme relies on
 * changes being fed before the frame counter advances to the frame that reads them.
 */
#include "platform/input/InputFeed.h"

#include "platform/time/Time.h"

#include <stdexcept>
#include <string>

namespace omnibus {

InputFeed::InputFeed() { live_ = this; }

InputFeed::~InputFeed() {
  // A feed constructed later has already replaced live_, so destroying an older one must leave
  // that pointer alone.
  if (live_ == this) live_ = nullptr;
}

long long InputFeed::NextFrame() { return Time::frameCount() + 1; }

long long InputFeed::ThisFrame() { return Time::frameCount(); }

void InputFeed::CheckButton(int button) const {
  if (button < 0 || button >= kMouseButtons) {
    throw std::out_of_range("mouse button " + std::to_string(button) +
                            ": buttons are 0 (primary), 1 (secondary) and 2 (middle)");
  }
}

void InputFeed::SetMousePosition(Vector3 pixels) { mousePosition_ = {pixels.x, pixels.y, 0}; }

void InputFeed::Press(Button& state, bool pressed) {
  // Repeating a state keeps the old stamp. Without this, a host that feeds "pressed" before every
  // frame would make wentDown true in every frame.
  if (state.held == pressed) return;
  // With frameCount() at 7, a press stamps downFrame 8. A press and release both fed before frame
  // 8 stamp both edges, so wentDown and wentUp read true there although held is already false.
  state.held = pressed;
  (pressed ? state.downFrame : state.upFrame) = NextFrame();
}

void InputFeed::SetMouseButton(int button, bool pressed) {
  CheckButton(button);
  Press(buttons_[static_cast<std::size_t>(button)], pressed);
}

void InputFeed::SetKey(KeyCode key, bool pressed) { Press(keys_[static_cast<std::size_t>(key)], pressed); }

void InputFeed::Scroll(float amount) {
  // The first call for a coming frame drops the older sum and later calls add to it: two calls of
  // 2 before one frame give 4.
  if (scrollFrame_ != NextFrame()) {
    scroll_ = 0;
    scrollFrame_ = NextFrame();
  }
  scroll_ += amount;
}

void InputFeed::SetTouch(int fingerId, Vector3 pixels) {
  // Pruning comes first so that fingers whose end was already reported free their places before
  // the capacity check below.
  Prune();
  const Vector3 position{pixels.x, pixels.y, 0};
  const long long next = NextFrame();
  for (std::size_t i = 0; i < fingerCount_; ++i) {
    Finger& finger = fingers_[i];
    // A lifted finger stays stored until its end has been reported, so the same id touching down
    // again gets an entry of its own.
    if (finger.fingerId != fingerId || finger.endedFrame != -1) continue;
    if (finger.position.x == position.x && finger.position.y == position.y) return;
    // Only the first move for a frame saves `previous`. Moves from x = 10 to 12 and then 15 before
    // one frame therefore report a delta of 5, not 3.
    if (finger.movedFrame != next) {
      finger.previous = finger.position;
      finger.movedFrame = next;
    }
    finger.position = position;
    UpdatePrimaryPointer();
    return;
  }
  if (fingerCount_ == kMaxTouches) return;
  fingers_[fingerCount_++] = Finger{fingerId, position, position, next, -1, -1, false};
  UpdatePrimaryPointer();
}

void InputFeed::EndTouch(int fingerId, bool canceled) {
  Prune();
  for (std::size_t i = 0; i < fingerCount_; ++i) {
    Finger& finger = fingers_[i];
    if (finger.fingerId != fingerId || finger.endedFrame != -1) continue;
    finger.endedFrame = NextFrame();
    finger.canceled = canceled;
    UpdatePrimaryPointer();
    return;
  }
}

void InputFeed::Prune() {
  const long long next = NextFrame();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < fingerCount_; ++i) {
    // An end stamped 8 survives while frame 8 is still to come (next is 8) and goes once next is
    // 9. Survivors slide down in order, which keeps the earliest finger first for
    // UpdatePrimaryPointer.
    if (fingers_[i].endedFrame != -1 && fingers_[i].endedFrame < next) continue;
    fingers_[kept++] = fingers_[i];
  }
  fingerCount_ = kept;
}

void InputFeed::UpdatePrimaryPointer() {
  // On a phone the first finger is also the mouse, and the game reads either.
  for (std::size_t i = 0; i < fingerCount_; ++i) {
    if (fingers_[i].endedFrame != -1) continue;
    SetMousePosition(fingers_[i].position);
    // When the leading finger lifts while another is down, the pointer moves to that one and the
    // button stays held, with no new edge.
    if (!touchHoldsButton_) {
      touchHoldsButton_ = true;
      SetMouseButton(0, true);
    }
    return;
  }
  if (touchHoldsButton_) {
    touchHoldsButton_ = false;
    SetMouseButton(0, false);
  }
}

bool InputFeed::held(int button) const {
  CheckButton(button);
  return buttons_[static_cast<std::size_t>(button)].held;
}

bool InputFeed::wentDown(int button) const {
  CheckButton(button);
  return buttons_[static_cast<std::size_t>(button)].downFrame == ThisFrame();
}

bool InputFeed::wentUp(int button) const {
  CheckButton(button);
  return buttons_[static_cast<std::size_t>(button)].upFrame == ThisFrame();
}

bool InputFeed::keyWentDown(KeyCode key) const {
  return keys_[static_cast<std::size_t>(key)].downFrame == ThisFrame();
}

bool InputFeed::Visible(const Finger& finger) const {
  const long long now = ThisFrame();
  // A finger fed for the next frame stays hidden until then. One that began and ended for the same
  // frame is visible in that frame.
  return finger.beganFrame <= now && (finger.endedFrame == -1 || finger.endedFrame >= now);
}

int InputFeed::touchCount() const {
  int count = 0;
  for (std::size_t i = 0; i < fingerCount_; ++i) count += Visible(fingers_[i]) ? 1 : 0;
  return count;
}

Touch InputFeed::touch(int index) const {
  const long long now = ThisFrame();
  int seen = 0;
  for (std::size_t i = 0; i < fingerCount_ && index >= 0; ++i) {
    const Finger& finger = fingers_[i];
    // `seen` advances only for visible fingers, so `index` counts the same fingers as
    // touchCount().
    if (!Visible(finger) || seen++ != index) continue;
    Touch touch;
    touch.fingerId = finger.fingerId;
    touch.position = finger.position;
    // The end is tested first, so a tap that begins and ends within one frame reports Ended or
    // Canceled and never Began.
    if (finger.endedFrame == now) {
      touch.phase = finger.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    } else if (finger.beganFrame == now) {
      touch.phase = TouchPhase::Began;
    } else if (finger.movedFrame == now) {
      touch.phase = TouchPhase::Moved;
    } else {
      touch.phase = TouchPhase::Stationary;
    }
    if (finger.movedFrame == now && finger.beganFrame != now) {
      touch.deltaPosition = finger.position - finger.previous;
    }
    return touch;
  }
  throw std::out_of_range("Input::GetTouch(" + std::to_string(index) + "): there are " +
                          std::to_string(touchCount()) + " touches; check touchCount() first");
}

float InputFeed::scroll() const { return scrollFrame_ == ThisFrame() ? scroll_ : 0.0f; }

}  // namespace omnibus
