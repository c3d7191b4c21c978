#pragma once
// The World's clock: game time, real time and the fixed-step accumulator, advanced one frame
// at a time by World::Frame. Time (Time.h) is the game's read-only view of it.

namespace omnibus {

class FrameClock {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;        ///< Seconds of game time per fixed step.
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;  ///< Cap on a frame's game time, s.
  /// A wait (or a fixed step) with less than this left, in seconds, counts as over. Float
  /// seconds are inexact decimals (0.1f is a little over 0.1), and without the slack a wait of
  /// a whole number of frames would often end one frame late.
  static constexpr double kTolerance = 1e-6;

  /// Starts a frame of `realSeconds` of real time: game time advances by
  /// min(realSeconds, kMaximumDeltaTime) * timeScale, and so does the fixed-step accumulator.
  void Advance(double realSeconds);
  /// Takes one fixed step from the accumulator if a whole one is there; until EndFixedStep,
  /// deltaTime() is the fixed step.
  bool BeginFixedStep();
  void EndFixedStep();

  /// [Limit: >= 0, finite] (otherwise std::invalid_argument). Applies from the next frame.
  void SetTimeScale(float scale);

  /// Game seconds of this frame (the fixed step during one).
  float deltaTime() const;
  /// Real seconds of this frame, uncapped.
  float unscaledDeltaTime() const;
  /// Game seconds since the start, at the start of this frame.
  double time() const;
  /// Real seconds since the start: the sum of all frames' real seconds.
  double realtime() const;
  /// Game time of the latest fixed step: fixed steps taken * kFixedDeltaTime.
  double fixedTime() const;
  float timeScale() const;
  /// Frames started so far; 0 before the first.
  long long frameCount() const;

  /// Game time has reached `gameSeconds` (within kTolerance).
  bool Reached(double gameSeconds) const;
  /// Real time has reached `realSeconds` (within kTolerance).
  bool RealReached(double realSeconds) const;

 private:
  double time_ = 0;
  double realtime_ = 0;
  double accumulator_ = 0;
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  float timeScale_ = 1;
  long long frameCount_ = 0;
  long long fixedSteps_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace omnibus
