#include "platform/tween/Tween.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace omnibus {

namespace {

/// Rides on every tweened object. An object can be freed at the end of any frame, right after
/// a Destroy from any callback; its tweens go with this component, so none outlives it. A
/// deactivated object's tweens carry on: a panel hidden mid-slide ends where it was sent.
class TweenGuard : public Component {
 public:
  explicit TweenGuard(std::function<void(GameObject&)> forget) : forget_(std::move(forget)) {}
  ~TweenGuard() override { forget_(gameObject()); }

 private:
  std::function<void(GameObject&)> forget_;
};

TweenSystem& Tweens() { return World::current().system<TweenSystem>(); }

}  // namespace

// The alpha channel carries the group's alpha in x.
Vector3 TweenSystem::Read(GameObject& object, Channel channel) {
  switch (channel) {
    case Channel::Position: return object.transform().localPosition;
    case Channel::Scale: return object.transform().localScale;
    case Channel::Alpha: {
      const CanvasGroup* group = object.GetComponent<CanvasGroup>();
      return {group != nullptr ? group->alpha : 1, 0, 0};
    }
  }
  return {};
}

void TweenSystem::Write(GameObject& object, Channel channel, Vector3 value) {
  switch (channel) {
    case Channel::Position: object.transform().localPosition = value; return;
    case Channel::Scale: object.transform().localScale = value; return;
    case Channel::Alpha:
      // The group may have been removed meanwhile; then there is nothing left to fade.
      if (CanvasGroup* group = object.GetComponent<CanvasGroup>()) group->alpha = std::clamp(value.x, 0.0f, 1.0f);
      return;
  }
}

float Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  constexpr float pi = std::numbers::pi_v<float>;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::OutBack: {
      constexpr float c1 = 1.70158f;
      constexpr float c3 = c1 + 1;
      const float u = t - 1;
      return 1 + c3 * u * u * u + c1 * u * u;
    }
    case Ease::InOutSine: return -(std::cos(pi * t) - 1) / 2;
    case Ease::Punch: {
      // One and a half damped swings: about 72 % of the way at t = 0.14, a 27 % overshoot past
      // the start at t = 0.47, and still at the start from t = 1.
      const float fade = 1 - t;
      return std::sin(3 * pi * t) * fade * fade;
    }
  }
  return t;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (auto* tween = system_->Find(id_)) tween->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (!(seconds >= 0)) {
    throw std::invalid_argument("TweenHandle::SetDelay: " + std::to_string(seconds) + " s; pass >= 0");
  }
  if (auto* tween = system_->Find(id_)) tween->delay = seconds;
  return *this;
}

TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
  if (auto* tween = system_->Find(id_)) tween->unscaled = unscaled;
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> done) {
  if (auto* tween = system_->Find(id_)) tween->done = std::move(done);
  return *this;
}

TweenHandle Tween::Move(GameObject& object, Vector3 to, float seconds) {
  return Tweens().Start(object, TweenSystem::Channel::Position, to, seconds, Ease::OutQuad);
}

TweenHandle Tween::Scale(GameObject& object, Vector3 to, float seconds) {
  return Tweens().Start(object, TweenSystem::Channel::Scale, to, seconds, Ease::OutQuad);
}

TweenHandle Tween::PunchScale(GameObject& object, Vector3 to, float seconds) {
  return Tweens().Start(object, TweenSystem::Channel::Scale, to, seconds, Ease::Punch);
}

TweenHandle Tween::Fade(GameObject& object, float alpha, float seconds) {
  if (!(alpha >= 0 && alpha <= 1)) {
    throw std::invalid_argument("Tween::Fade on \"" + object.name + "\": alpha " + std::to_string(alpha) +
                                "; pass 0 to 1");
  }
  if (object.GetComponent<CanvasGroup>() == nullptr) object.AddComponent<CanvasGroup>();
  return Tweens().Start(object, TweenSystem::Channel::Alpha, {alpha, 0, 0}, seconds, Ease::OutQuad);
}

TweenHandle Tween::MoveFollow(GameObject& object, std::function<Vector3()> target, float seconds) {
  if (!target) throw std::invalid_argument("Tween::MoveFollow on \"" + object.name + "\": the target is empty; pass a callable");
  const Vector3 now = target();
  TweenHandle handle = Tweens().Start(object, TweenSystem::Channel::Position, now, seconds, Ease::OutQuad);
  Tweens().Find(handle.id())->follow = std::move(target);
  return handle;
}

void Tween::Cancel(GameObject& object) {
  std::erase_if(Tweens().tweens_, [&object](const TweenSystem::Running& r) { return r.object == &object; });
}

bool Tween::IsTweening(const GameObject& object) {
  const auto& tweens = Tweens().tweens_;
  return std::any_of(tweens.begin(), tweens.end(),
                     [&object](const TweenSystem::Running& r) { return r.object == &object; });
}

TweenHandle TweenSystem::Start(GameObject& object, Channel channel, Vector3 to, float seconds, Ease ease) {
  if (!(seconds >= 0)) {
    throw std::invalid_argument("Tween on \"" + object.name + "\": " + std::to_string(seconds) +
                                " s; pass a duration >= 0");
  }
  if (object.GetComponent<TweenGuard>() == nullptr) {
    object.AddComponent<TweenGuard>([this](GameObject& gone) {
      std::erase_if(tweens_, [&gone](const Running& r) { return r.object == &gone; });
    });
  }
  Running& tween = tweens_.emplace_back();
  tween.id = next_++;
  tween.object = &object;
  tween.channel = channel;
  tween.to = to;
  tween.seconds = seconds;
  tween.ease = ease;
  return TweenHandle(*this, tweens_.back().id);
}

TweenSystem::Running* TweenSystem::Find(TweenId id) {
  const auto it = std::find_if(tweens_.begin(), tweens_.end(), [id](const Running& r) { return r.id == id; });
  return it == tweens_.end() ? nullptr : &*it;
}

void TweenSystem::FrameStep() {
  // Completion calls may start, cancel or destroy anything, so each tween is looked up again by
  // id; those started during this step wait for the next frame.
  stepIds_.clear();
  for (const Running& r : tweens_) stepIds_.push_back(r.id);
  const float scaled = Time::deltaTime();
  const float unscaled = Time::unscaledDeltaTime();
  for (TweenId id : stepIds_) {
    Running* tween = Find(id);
    if (tween == nullptr) continue;
    float dt = tween->unscaled ? unscaled : scaled;
    if (!tween->started) {
      if (tween->delay > dt) {
        tween->delay -= dt;
        continue;
      }
      dt -= tween->delay;
      tween->delay = 0;
      tween->started = true;
      tween->from = Read(*tween->object, tween->channel);
    }
    tween->elapsed += dt;
    if (tween->follow) {
      // The target's call may cancel this tween or start others, which moves the list; it runs
      // from outside the list, and the tween is looked up again after it.
      std::function<Vector3()> follow = std::move(tween->follow);
      const Vector3 to = follow();
      tween = Find(id);
      if (tween == nullptr) continue;
      tween->follow = std::move(follow);
      tween->to = to;
    }
    GameObject& object = *tween->object;
    if (tween->elapsed < tween->seconds) {
      Write(object, tween->channel,
            tween->from + (tween->to - tween->from) * Evaluate(tween->ease, tween->elapsed / tween->seconds));
      continue;
    }
    // The exact end value, not one off by the rounding of the last step.
    Write(object, tween->channel, tween->ease == Ease::Punch ? tween->from : tween->to);
    std::function<void()> done = std::move(tween->done);
    tweens_.erase(tweens_.begin() + (tween - tweens_.data()));
    if (done) done();
  }
}

}  // namespace omnibus
