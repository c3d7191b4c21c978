#pragma once
// Steps every animator of the World once per frame, after every Update, in creation order.
// Reach it with World::system<AnimationSystem>(); animators join it themselves.

#include "platform/core/WorldSystem.h"

#include <cstddef>
#include <vector>

namespace omnibus {

class Animator;

class AnimationSystem : public WorldSystem {
 public:
  AnimationSystem();

  /// Advances every active and enabled animator (not pending destruction) by
  /// Time::deltaTime() * speed.
  void FrameStep() override;

  std::size_t animatorCount() const { return animators_.size(); }

 private:
  friend class Animator;

  void Add(Animator& animator);
  void Remove(Animator& animator);

  std::vector<Animator*> animators_;  ///< In creation order.
};

}  // namespace omnibus
