#include "platform/animation/AnimationSystem.h"

#include "platform/animation/Animator.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace omnibus {

namespace {
// Room for every animated object of a city scene, so a running scene never grows the list.
constexpr std::size_t kReservedAnimators = 512;
}  // namespace

AnimationSystem::AnimationSystem() { animators_.reserve(kReservedAnimators); }

void AnimationSystem::Add(Animator& animator) { animators_.push_back(&animator); }

void AnimationSystem::Remove(Animator& animator) { std::erase(animators_, &animator); }

void AnimationSystem::FrameStep() {
  const float delta = Time::deltaTime();
  // By index up to the count at the start: events may create animators (appended, stepped from
  // the next frame); none is freed before the end of the frame.
  for (std::size_t i = 0, n = animators_.size(); i < n; ++i) {
    Animator& animator = *animators_[i];
    // Between its OnEnable and OnDisable whenever it runs: no activity change is half done here.
    if (animator.enabledNow_ && animator.Runs()) animator.Advance(delta * std::max(0.0f, animator.speed));
  }
}

}  // namespace omnibus
