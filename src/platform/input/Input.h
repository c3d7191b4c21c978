#pragma once
// What the player does with the pointer and the keys, as the game reads it during a frame. The
// host feeds it between frames through the World's InputFeed (InputFeed.h); edges ("went down
// this frame") hold for exactly the frame after the change was fed. Every function needs a live World (else
// std::logic_error).

#include "platform/core/Vector3.h"

#include <string_view>

namespace omnibus {

enum class TouchPhase {
  Began,       ///< The finger touched down this frame.
  Moved,       ///< It moved this frame.
  Stationary,  ///< It is down and did not move this frame.
  Ended,       ///< It was lifted this frame.
  Canceled,    ///< The system took it away this frame (treat as lifted, without a tap).
};

/// The keys the game reads. Escape is also a phone's back key; U opens the upgrade panel.
enum class KeyCode { Escape, U };

struct Touch {
  int fingerId = 0;      ///< Stable for the touch's life; reused after it ends.
  Vector3 position;      ///< Pixels, origin bottom-left, y up; z is 0.
  Vector3 deltaPosition; ///< Pixels moved since the previous frame; 0 when it did not move.
  TouchPhase phase = TouchPhase::Began;
};

struct Input {
  /// Mouse buttons: 0 primary, 1 secondary, 2 middle. [Limit: 0 <= button <= 2] (otherwise
  /// std::out_of_range). While a touch is down the first touch also holds button 0 and moves
  /// the mouse, as on a phone.
  static bool GetMouseButton(int button);
  /// Went down during the frame before this one's start (true for this one frame).
  static bool GetMouseButtonDown(int button);
  /// Went up likewise. A press fed down and up before the same frame gives Down and Up but not
  /// held.
  static bool GetMouseButtonUp(int button);
  /// Pixels, origin bottom-left, y up; z is 0.
  static Vector3 mousePosition();

  /// Touches down this frame, plus those that ended this frame.
  static int touchCount();
  /// In the order the fingers touched down. [Limit: 0 <= index < touchCount()] (otherwise
  /// std::out_of_range)
  static Touch GetTouch(int index);

  /// The key went down during the frame before this one's start (true for this one frame), even
  /// when it was released again before the frame.
  static bool GetKeyDown(KeyCode key);

  /// "Mouse ScrollWheel": the wheel's turn this frame as fed (the window feeds 2 per notch),
  /// positive away from the player; 0 without a wheel. Any other name throws
  /// std::invalid_argument.
  static float GetAxis(std::string_view axisName);
};

}  // namespace omnibus
