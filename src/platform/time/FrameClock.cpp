/*
 * Keeps game time, real time and a store of game seconds not yet spent on fixed steps. Advance
 * opens a frame and feeds all three. BeginFixedStep then grants steps until it returns false, each
 * closed by EndFixedStep, and the remainder carries over to later frames.
 */
#include "platform/time/FrameClock.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace omnibus {

void FrameClock::Advance(double realSeconds) {
  // The cap comes before the scale: a 1 s frame at scale 2 gives 2/3 s of game time.
  const double gameSeconds = std::min(realSeconds, double{kMaximumDeltaTime}) * timeScale_;
  ++frameCount_;
  inFixedStep_ = false;
  unscaledDeltaTime_ = static_cast<float>(realSeconds);
  deltaTime_ = static_cast<float>(gameSeconds);
  realtime_ += realSeconds;
  time_ += gameSeconds;
  accumulator_ += gameSeconds;
}

bool FrameClock::BeginFixedStep() {
  // From an empty store, a 0.05 s frame at scale 1 grants two steps and leaves 0.01. The tolerance
  // can take the store just below zero, which the next frame's time repays.
  if (accumulator_ + kTolerance < kFixedDeltaTime) return false;
  accumulator_ -= kFixedDeltaTime;
  ++fixedSteps_;
  inFixedStep_ = true;
  return true;
}

void FrameClock::EndFixedStep() { inFixedStep_ = false; }

void FrameClock::SetTimeScale(float scale) {
  if (!(scale >= 0) || !std::isfinite(scale)) {
    throw std::invalid_argument("Time::SetTimeScale: the scale must be finite and >= 0, got " +
                                std::to_string(scale));
  }
  timeScale_ = scale;
}

float FrameClock::deltaTime() const { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }

float FrameClock::unscaledDeltaTime() const { return unscaledDeltaTime_; }

double FrameClock::time() const { return time_; }

double FrameClock::realtime() const { return realtime_; }

double FrameClock::fixedTime() const {
  return static_cast<double>(fixedSteps_) * kFixedDeltaTime;
}

float FrameClock::timeScale() const { return timeScale_; }

long long FrameClock::frameCount() const { return frameCount_; }

bool FrameClock::Reached(double gameSeconds) const { return time_ + kTolerance >= gameSeconds; }

bool FrameClock::RealReached(double realSeconds) const {
  return realtime_ + kTolerance >= realSeconds;
}

}  // namespace omnibus
