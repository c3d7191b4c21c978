#pragma once
// Base class of everything in the game that acts: a component with an enabled flag and the
// engine's callbacks. Derive from it, override the callbacks you need, and attach it with
// GameObject::AddComponent. When each callback runs is described in World.h.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/routine/Routine.h"

#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

namespace omnibus {

class Collider;
class World;

class Behaviour : public Component {
 public:
  /// The behaviour's own switch, true when added. Turning it on or off runs OnEnable/OnDisable
  /// inside this call when the object is active in the hierarchy. Routines and Invokes keep
  /// running while disabled.
  bool enabled() const;
  void SetEnabled(bool value);
  /// Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  /// Once, when the object is first active in the hierarchy (enabled or not).
  virtual void Awake() {}
  /// Each time the behaviour becomes active and enabled.
  virtual void OnEnable() {}
  /// Once, in the first frame after the one it was added in, before its first Update or
  /// FixedUpdate; deferred while it is not active and enabled.
  virtual void Start() {}
  /// Once per frame while active and enabled (after Start).
  virtual void Update() {}
  /// Once per fixed step (Time::fixedDeltaTime of game time) while active and enabled (after
  /// Start); Time::deltaTime() is the fixed step in here.
  virtual void FixedUpdate() {}
  /// Each time it stops being active and enabled, and before OnDestroy.
  virtual void OnDisable() {}
  /// Once, when it is torn down (only if it had Awake).
  virtual void OnDestroy() {}
  /// During the fixed step (physics/PhysicsSystem.h), to every active and enabled behaviour on
  /// either object of an overlapping pair of colliders of which at least one is a trigger:
  /// Enter on the first step they overlap, Stay on each later step they still do, Exit on the
  /// first step they no longer do. `other` is the collider on the other object. An object that
  /// is deactivated or destroyed (or whose collider is disabled) leaves without an Exit.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  /// These three reach every behaviour that is active and enabled.
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationPause(bool /*pauseStatus*/) {}
  virtual void OnApplicationQuit() {}

  /// Calls `call` once after `delaySeconds` of game time (so never while the time scale is 0).
  /// Fires whether or not the behaviour is enabled or its object active; ends with the
  /// behaviour. Several pending calls may share a name. Calls due in the same frame run in
  /// due-time order; one scheduled while Invokes are running waits for the next frame.
  /// A name is copied once, the first time it is used, so scheduling again allocates nothing.
  /// [Limit: delaySeconds >= 0; call not empty] (otherwise std::invalid_argument)
  void Invoke(std::string_view name, std::function<void()> call, float delaySeconds);
  /// As Invoke, then again every `repeatRateSeconds` of game time; a long frame runs it as
  /// many times as it fell due. [Limit: repeatRateSeconds > 0]
  void InvokeRepeating(std::string_view name, std::function<void()> call, float delaySeconds,
                       float repeatRateSeconds);
  /// Cancels every pending call of this behaviour, or only those with `name`.
  void CancelInvoke();
  void CancelInvoke(std::string_view name);
  bool IsInvoking(std::string_view name) const;
  bool IsInvoking() const;

  /// Runs `routine` at once up to its first co_await, then resumes it as described in
  /// Routine.h until it ends, it is stopped, or the object is deactivated or destroyed
  /// (disabling only the behaviour does not stop it). On an object that is inactive in the
  /// hierarchy nothing is started: a warning is logged and the handle is invalid.
  RoutineHandle StartCoroutine(Routine routine);
  /// Stops a routine this behaviour started; harmless when it already ended or is not ours.
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();
  /// Routines this behaviour started that are still running (waiting counts as running).
  int RunningCoroutineCount() const;

 private:
  template <class T>
  friend void NoteOwnCallbacks(T& added);
  friend class World;

  World& world() const;

  bool enabled_ = true;
  bool awake_ = false;
  bool enableNotified_ = false;   ///< OnEnable ran and OnDisable has not yet.
  bool started_ = false;
  bool destroyNotified_ = false;
  bool updates_ = true;           ///< Its class has an Update of its own.
  bool fixedUpdates_ = true;      ///< Its class has a FixedUpdate of its own.
  long long addedInFrame_ = 0;    ///< Time::frameCount() when added; Start waits for a later one.
  /// Its index in the World's list of behaviours; none until it is added there.
  static constexpr std::size_t kNoSlot = std::numeric_limits<std::size_t>::max();
  std::size_t slot_ = kNoSlot;
};

template <class T>
void NoteOwnCallbacks(T& added) {
  // An Update or FixedUpdate left as Behaviour's own does nothing, so the World's passes step
  // over it. One that cannot be named from here (hidden, overloaded) counts as T's own.
  Behaviour& behaviour = added;
  behaviour.updates_ = !requires { requires std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>; };
  behaviour.fixedUpdates_ =
      !requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>; };
}

}  // namespace omnibus
