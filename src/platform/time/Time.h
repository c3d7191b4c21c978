#pragma once
// The game's view of the current World's clock (see World.h for when it advances). Every
// function needs a live World; without one they throw std::logic_error.

#include "platform/time/FrameClock.h"

namespace omnibus {

struct Time {
  static constexpr float kMaximumDeltaTime = FrameClock::kMaximumDeltaTime;  ///< Seconds.

  /// Game seconds of this frame: min(real frame time, kMaximumDeltaTime) * timeScale();
  /// inside FixedUpdate (and routines resumed after it), the fixed step.
  static float deltaTime();
  /// Real seconds of this frame, not capped: a long stall shows in full.
  static float unscaledDeltaTime();
  /// Seconds of game time per fixed step: 0.02.
  static float fixedDeltaTime();
  /// Game seconds since the World started, as of the start of this frame.
  static float time();
  /// Real seconds since the World started, as of the start of this frame. The clock only moves
  /// with frames, so this equals realtimeSinceStartup().
  static float unscaledTime();
  /// The sum of all frames' real seconds.
  static float realtimeSinceStartup();
  /// Game time of the latest fixed step.
  static float fixedTime();
  /// Multiplies game time; 0 stops it (no fixed steps, Invokes or game-time waits), real-time
  /// waits still run. [Default: 1]
  static float timeScale();
  /// [Limit: >= 0, finite] (otherwise std::invalid_argument). Applies from the next frame.
  static void SetTimeScale(float scale);
  /// Frames started so far; 0 before the first.
  static long long frameCount();
};

}  // namespace omnibus
