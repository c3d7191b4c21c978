#pragma once
// Tweens: an object's local position, scale or group alpha driven from where it is to a target
// over a time, with an easing curve, an optional delay and a completion call. Started from game
// code, stepped once a frame by the World's TweenSystem after every Update; they end with their
// object (freed without a completion call). A deactivated object's tweens carry on.

#include "platform/core/Vector3.h"
#include "platform/core/WorldSystem.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace omnibus {

class GameObject;

enum class Ease {
  Linear,
  OutQuad,
  OutCirc,    ///< Ease-out-circular: sqrt(1 - (t - 1)²).
  OutBack,    ///< Overshoots a little and settles.
  InOutSine,
  /// A quick move towards the target that springs back and settles on the start: the value at
  /// the end is the start value again.
  Punch,
};

/// The eased fraction at t in [0, 1]: 0 at t = 0; 1 at t = 1 for every curve but Punch (0).
float Evaluate(Ease ease, float t);

using TweenId = std::uint64_t;  ///< Never 0.

/// Returned by the Tween starters to configure the tween just made (before the next frame).
class TweenHandle {
 public:
  TweenHandle& SetEase(Ease ease);
  /// Seconds before it starts moving; the start value is read when the delay is over.
  TweenHandle& SetDelay(float seconds);
  /// Real time instead of game time (runs while the time scale is 0).
  TweenHandle& SetUnscaled(bool unscaled = true);
  /// Called once, after the last step, unless the tween is cancelled.
  TweenHandle& OnComplete(std::function<void()> done);
  TweenId id() const { return id_; }

 private:
  friend class TweenSystem;
  TweenHandle(class TweenSystem& system, TweenId id) : system_(&system), id_(id) {}
  class TweenSystem* system_;
  TweenId id_;
};

struct Tween {
  /// Local position to `to` over `seconds` (OutQuad unless set). [Limit: seconds >= 0]
  static TweenHandle Move(GameObject& object, Vector3 to, float seconds);
  /// Local scale to `to` over `seconds` (OutQuad unless set).
  static TweenHandle Scale(GameObject& object, Vector3 to, float seconds);
  /// Local scale towards `to` and back with the Punch curve.
  static TweenHandle PunchScale(GameObject& object, Vector3 to, float seconds);
  /// The alpha of the object's CanvasGroup (one is added when it has none) to `alpha` over
  /// `seconds` (OutQuad unless set). [Limit: alpha 0 to 1]
  static TweenHandle Fade(GameObject& object, float alpha, float seconds);
  /// Local position to wherever `target` says, asked again on every step, so that the object
  /// lands exactly on a target that moves meanwhile (coins flying to a counter that slides).
  /// `target` returns a local position of the object (for a widget, an anchored position: see
  /// RectTransform::AnchoredPositionAt) and must stay callable while the tween runs. OutQuad
  /// unless set. [Limit: target not empty] (otherwise std::invalid_argument)
  static TweenHandle MoveFollow(GameObject& object, std::function<Vector3()> target, float seconds);
  /// Stops every tween of `object` where it is, without completion calls.
  static void Cancel(GameObject& object);
  static bool IsTweening(const GameObject& object);
};

class TweenSystem : public WorldSystem {
 public:
  void FrameStep() override;
  std::size_t activeCount() const { return tweens_.size(); }

 private:
  friend struct Tween;
  friend class TweenHandle;
  enum class Channel { Position, Scale, Alpha };
  struct Running {
    TweenId id;
    GameObject* object;
    Channel channel;
    Vector3 from;
    Vector3 to;
    std::function<Vector3()> follow;  ///< Gives `to` on every step when set.
    float seconds;
    float delay = 0;
    float elapsed = 0;
    bool started = false;
    bool unscaled = false;
    Ease ease = Ease::OutQuad;
    std::function<void()> done;
  };
  TweenHandle Start(GameObject& object, Channel channel, Vector3 to, float seconds, Ease ease);
  static Vector3 Read(GameObject& object, Channel channel);
  static void Write(GameObject& object, Channel channel, Vector3 value);
  Running* Find(TweenId id);
  std::vector<Running> tweens_;
  std::vector<TweenId> stepIds_;  ///< FrameStep's list of the tweens to step, kept to reuse its storage.
  TweenId next_ = 1;
};

}  // namespace omnibus
