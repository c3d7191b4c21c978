#include "platform/tween/Tween.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/time/Time.h"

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

Vector3& ChannelValue(GameObject& object, bool scale) {
  return scale ? object.transform().localScale : object.transform().localPosition;
}

}  // namespace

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
  std::vector<TweenId> ids;
  ids.reserve(tweens_.size());
  for (const Running& r : tweens_) ids.push_back(r.id);
  const float scaled = Time::deltaTime();
  const float unscaled = Time::unscaledDeltaTime();
  for (TweenId id : ids) {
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
      tween->from = ChannelValue(*tween->object, tween->channel == Channel::Scale);
    }
    tween->elapsed += dt;
    Vector3& value = ChannelValue(*tween->object, tween->channel == Channel::Scale);
    if (tween->elapsed < tween->seconds) {
      value = tween->from + (tween->to - tween->from) * Evaluate(tween->ease, tween->elapsed / tween->seconds);
      continue;
    }
    // The exact end value, not one off by the rounding of the last step.
    value = tween->ease == Ease::Punch ? tween->from : tween->to;
    std::function<void()> done = std::move(tween->done);
    tweens_.erase(tweens_.begin() + (tween - tweens_.data()));
    if (done) done();
  }
}

}  // namespace omnibus
