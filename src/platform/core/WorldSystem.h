#pragma once
// An engine facility that steps with the frame loop (physics, navigation, animation). The World
// owns one of each kind, made on first use by World::system<T>(), stepped in the order they were
// made, and destroyed after every object (so components may unregister from it in OnDisable and
// OnDestroy).

namespace omnibus {

class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  WorldSystem() = default;
  WorldSystem(const WorldSystem&) = delete;
  WorldSystem& operator=(const WorldSystem&) = delete;

  /// Once per fixed step, after every FixedUpdate and before the routines waiting for the fixed
  /// step resume. Time::deltaTime() is the fixed step in here.
  virtual void FixedStep() {}
  /// Once per frame, after every Update and before the Invokes that are due.
  virtual void FrameStep() {}
};

}  // namespace omnibus
