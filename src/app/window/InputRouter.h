#pragma once
// Where the window's pointer goes: the UI first, the world only if the UI did not take it. A
// press that lands on a widget stays with the UI until it is released, so the world's input
// (InputFeed) never sees it: a tap on a button never taps a passenger behind it. Fingers work
// the same way, finger by finger; the wheel zooms only over the world, and scrolls a scroll view
// under the pointer.
//
// Points are engine screen pixels (origin bottom-left, y up).

#include "platform/core/Vector3.h"

#include <array>

namespace omnibus {

class World;

class InputRouter {
 public:
  static constexpr int kMaxFingers = 10;
  /// The "Mouse ScrollWheel" axis turns this much per notch of the wheel. The city zooms by the
  /// axis in orthographic size units over a range of 18, so about ten notches cross it, as a
  /// mouse zoom is expected to; a touchpad's fractions of a notch keep it smooth.
  static constexpr float kAxisPerNotch = 2;

  explicit InputRouter(World& world) : world_(world) {}

  void MouseMoved(Vector3 pixels);
  /// [Limit: 0 <= button < 3] Button 0 is the one the UI answers.
  void MouseButton(int button, bool pressed, Vector3 pixels);
  /// Notches of the wheel, positive away from the player.
  void Wheel(float notches, Vector3 pixels);

  /// Finger ids are the window's own; at most kMaxFingers are followed.
  void FingerDown(long long fingerId, Vector3 pixels);
  void FingerMoved(long long fingerId, Vector3 pixels);
  void FingerUp(long long fingerId, Vector3 pixels, bool canceled = false);

  /// The pointer left the window or the window lost focus: every press ends without a click.
  void ReleaseAll();

 private:
  struct Finger {
    long long id = -1;  ///< -1: free slot.
    bool ui = false;    ///< The press went to the UI.
  };
  int Slot(long long fingerId) const;

  World& world_;
  Vector3 mouse_;
  bool mouseOnUi_ = false;
  std::array<bool, 3> worldButtons_{};
  std::array<Finger, kMaxFingers> fingers_{};
};

}  // namespace omnibus
