/*
 * Drives small per-object effects through the engine's lifecycle callbacks: one-off setup in Awake
 * or Start, then timers or waves in Update. The timed behaviours add up frame deltas and act once
 * the sum reaches a threshold. DealyedActivation instead runs a coroutine that drains a list of
 * hidden children. The behaviours do not call one another; what they have in common is the
 * engine's clock and random generator.
 */
#include "simulation/decor/DecorBehaviours.h"

#include "platform/animation/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/core/Quaternion.h"
#include "platform/random/Random.h"
#include "platform/time/Time.h"
#include "rewards/ads/AdHandler.h"
#include "simulation/math/Motion.h"

#include <climits>
#include <cmath>

namespace omnibus {

void LookAt::Awake() {
  if (target != nullptr) return;
  if (Camera* camera = Camera::main()) target = &camera->transform();
}

void LookAt::Update() {
  if (target == nullptr) return;
  const Quaternion facing = target->rotation();
  // Forward and up come from the target's rotation, not its position, so the object turns parallel
  // to the target instead of pointing at it.
  transform().SetRotation(motion::LookRotation(facing * motion::kForward, facing * motion::kUp));
}

void DiscreteRotation::Update() {
  timer += Time::unscaledDeltaTime();
  if (timer < Interval) return;
  // Resetting to zero drops the overshoot, so a long frame yields one tick rather than several.
  timer = 0;
  transform().localRotation = transform().localRotation * Quaternion::Euler(0, 0, AnglePerRotation);
}

void RandomRotationOnStart::Start() {
  const auto x = static_cast<float>(Random::Range(-xAngle, xAngle));
  const auto y = static_cast<float>(Random::Range(-yAngle, yAngle));
  const auto z = static_cast<float>(Random::Range(-zAngle, zAngle));
  transform().localRotation = transform().localRotation * Quaternion::Euler(x, y, z);
}

void RandomScale::Start() {
  transform().localScale = transform().localScale * Random::Range(minScaleFactor, maxScaleFactor);
}

// Update scales from this saved value; scaling the current one would compound the factor frame
// after frame.
void SineWaveScale::Awake() { initialScale = transform().localScale; }

void SineWaveScale::Update() {
  // With scaleFactor 0.1 the factor swings between 0.9 and 1.1; at speed 8 one full pulse takes
  // about 0.79 seconds.
  const float f = 1 + std::sin(Time::time() * speed) * scaleFactor;
  transform().localScale = {X ? initialScale.x * f : initialScale.x,
                            Y ? initialScale.y * f : initialScale.y,
                            Z ? initialScale.z * f : initialScale.z};
}

float RandomlyRepeatActivate::NewActiveDuration() const {
  return Random::Range(minActiveDuration, maxActiveDuration);
}

float RandomlyRepeatActivate::NewInactiveDuration() const {
  return Random::Range(minInactiveDuration, maxInactiveDuration);
}

void RandomlyRepeatActivate::Start() {
  currentActiveDuration = NewActiveDuration();
  currentInactiveDuration = NewInactiveDuration();
  timer = 0;
  if (targetObj != nullptr) targetObj->SetActive(false);
}

// Each frame either switches the target or advances the timer. The duration drawn at a switch is
// for the next spell of the kind that just ended; the spell now starting uses the one drawn
// earlier.
void RandomlyRepeatActivate::Update() {
  if (targetObj == nullptr) return;
  const bool shown = targetObj->activeSelf();
  if (shown && timer >= currentActiveDuration) {
    timer = 0;
    currentActiveDuration = NewActiveDuration();
    targetObj->SetActive(false);
  } else if (!shown && timer >= currentInactiveDuration) {
    timer = 0;
    currentInactiveDuration = NewInactiveDuration();
    targetObj->SetActive(true);
  } else {
    timer += Time::unscaledDeltaTime();
  }
}

// Restarts the count even when the object was disabled before its time ran out.
void ActiveDuration::OnEnable() { timer = 0; }

void ActiveDuration::Update() {
  if (timer >= Lifetime) {
    timer = 0;
    gameObject().SetActive(false);
    return;
  }
  timer += UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
}

void AnimationEvents::SetSelfInactive() { gameObject().SetActive(false); }

void AnimationEvents::Awake() {
  if (Animator* animator = gameObject().GetComponent<Animator>()) {
    animator->BindEvent("SetSelfInactive", [this] { SetSelfInactive(); });
  }
}

void ActivateOnBuild::Awake() {
  const AdHandler::PublishVersion version = AdHandler::CurrentVersion();
  const bool unwanted = (version == AdHandler::PublishVersion::Orvale && !Orvale) ||
                        (version == AdHandler::PublishVersion::Global && !Global);
  if (!unwanted) return;
  // The zero scale keeps the object invisible even if it is activated later, unless its scale is
  // restored too.
  transform().localScale = {0, 0, 0};
  gameObject().SetActive(false);
}

void DealyedActivation::Start() {
  childs.clear();
  Transform& self = transform();
  for (std::size_t i = 0; i < self.childCount(); ++i) childs.push_back(&self.GetChild(i));
  for (Transform* child : childs) child->gameObject().SetActive(false);
  StartCoroutine(Reveal());
}

Routine DealyedActivation::Reveal() {
  // The batch size is measured in frames of the first frame's length, so a long delay reveals
  // everything at once and a sub-frame delay reveals one child per wait.
  const float framesPerDelay = std::nearbyint(delay / Time::deltaTime());
  // Example: a delay of 1 s with 0.02 s frames gives 50, so a batch holds up to 200 * 50 = 10000
  // children. A zero or non-finite ratio keeps one child per batch, and the INT_MAX / 200 test
  // prevents overflow in the multiplication.
  int iterations = 1;
  if (std::isfinite(framesPerDelay) && framesPerDelay > 0) {
    iterations = framesPerDelay >= static_cast<float>(INT_MAX / 200) ? INT_MAX : 200 * static_cast<int>(framesPerDelay);
  }
  while (!childs.empty()) {
    co_await WaitForSeconds{delay};
    for (int i = 0; i < iterations && !childs.empty(); ++i) {
      const int index = Random::Range(0, static_cast<int>(childs.size()));
      childs[static_cast<std::size_t>(index)]->gameObject().SetActive(true);
      childs.erase(childs.begin() + index);
      Random::InitState(static_cast<std::uint32_t>(i));
    }
  }
}

}  // namespace omnibus
