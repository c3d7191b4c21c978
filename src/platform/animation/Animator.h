#pragma once
// Plays an animation clip on its object and holds named parameters for the object's look
// (which pose or variant to show). Each frame, after every Update (AnimationSystem.h), playback
// time advances by Time::deltaTime() * speed; the object's local position (and rotation, as the
// clip says) is set to the clip's pose at that time, and every event whose time was reached
// since the previous frame fires once, in clip order, by calling the function bound to its name.
//
// Events fire once per pass: when playback time reaches or passes an event's time. An event at
// time 0 fires on the first frame (even at speed 0); a frame that covers several events fires
// them all; a looping clip that wraps in a long frame fires the rest of the pass, then the next
// pass's events up to the new time. A non-looping clip stops at its length and fires nothing
// more. If a bound function deactivates the object, disables the animator or plays another clip,
// the remaining events of that frame are not fired.
//
// Each time the animator becomes active and enabled (its object activated) the clip restarts at
// time 0, its first pose is applied at once and its events are due again.

#include "platform/animation/AnimationClip.h"
#include "platform/core/Behaviour.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace omnibus {

class AnimationSystem;

class Animator : public Behaviour {
 public:
  /// Playback rate: 1 plays at the clip's pace, 0 holds the pose. [Limit: >= 0; a negative
  /// value holds like 0]
  float speed = 1;

  Animator();
  ~Animator() override;

  /// Parameters by name; setting one creates it. Reading one never set gives 0 / false.
  /// Reading or setting a name with another type than it was created with throws
  /// std::invalid_argument.
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;

  /// Starts `clip` from time 0 and applies its first pose at once; nullptr stops playback
  /// (the pose stays). Throws std::invalid_argument when the clip breaks a limit
  /// (AnimationClip::Validate).
  void Play(std::shared_ptr<const AnimationClip> clip);
  const std::shared_ptr<const AnimationClip>& clip() const { return clip_; }
  /// Seconds of clip time played so far in the current pass.
  float playbackTime() const { return time_; }

  /// Events named `function` call `call` from now on (a second binding of the name replaces
  /// the first). An event whose name is not bound logs a warning, once per name and animator.
  /// Throws std::invalid_argument when the name or the call is empty.
  void BindEvent(std::string function, std::function<void()> call);

  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class AnimationSystem;

  enum class Type { Int, Float, Bool };
  struct Parameter {
    std::string name;
    Type type = Type::Int;
    int integer = 0;
    float number = 0;
    bool flag = false;
  };
  struct Binding {
    std::string function;
    /// Shared, so a call that rebinds events while it runs does not free itself.
    std::shared_ptr<const std::function<void()>> call;
  };

  /// One frame of playback by `seconds` of clip time.
  void Advance(float seconds);
  bool Runs() const;
  void Restart();
  void ApplyPose();
  /// Fires the events of this pass from the cursor up to `until`; false when playback was
  /// changed under it (see above) and the frame must end.
  bool FireUpTo(float until, unsigned long long generation);
  void Fire(const AnimationEvent& event);
  Parameter& Write(std::string_view name, Type type);
  const Parameter* Read(std::string_view name, Type type) const;

  AnimationSystem* system_;
  std::shared_ptr<const AnimationClip> clip_;
  float time_ = 0;
  std::size_t nextEvent_ = 0;   ///< First event of the clip not fired in this pass.
  unsigned long long generation_ = 0;  ///< Changes on every restart or Play.
  /// Between OnEnable and OnDisable: the frame step skips the others without asking their
  /// hierarchy (most are on pooled objects that are switched off).
  bool enabledNow_ = false;
  std::vector<Parameter> parameters_;
  std::vector<Binding> bindings_;
  std::vector<std::string> warned_;
};

}  // namespace omnibus
