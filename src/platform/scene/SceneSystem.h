#pragma once
// The World's side of SceneManager: the build list, the active scene, the kept objects and the
// queue of background loads. Reach it with World::system<SceneSystem>(); SceneManager's static
// calls go to the current World's.

#include "platform/core/WorldSystem.h"
#include "platform/scene/SceneManager.h"

#include <deque>
#include <memory>
#include <vector>

namespace omnibus {

class SceneSystem : public WorldSystem {
 public:
  SceneSystem();

  /// Runs the load requested earlier in this frame, then advances the background loads.
  void FrameStep() override;

  void SetBuildList(std::vector<SceneDefinition> scenes);
  int sceneCount() const { return static_cast<int>(scenes_.size()); }
  void LoadScene(int buildIndex);
  AsyncOperation& LoadSceneAsync(int buildIndex);
  const Scene& activeScene() const { return active_; }
  void Keep(GameObject& object);
  /// DontDestroyOnLoad was called on it.
  static bool IsKept(GameObject& object);

 private:
  void CheckIndex(int buildIndex, const char* caller) const;
  /// Loads now, or after the build in progress.
  void Run(int buildIndex);
  void Build(int buildIndex);
  void AdvanceBackgroundLoads();

  std::vector<SceneDefinition> scenes_;
  Scene active_;
  std::vector<GameObject*> roots_;   ///< Reused while destroying.
  int requested_ = -1;               ///< Waiting for this frame's step; -1 for none.
  int queuedDuringBuild_ = -1;
  bool building_ = false;
  long long steppedFrame_;           ///< The last frame whose systems stepped.
  std::deque<std::unique_ptr<AsyncOperation>> background_;  ///< Waiting or loading, in order.
  std::vector<std::unique_ptr<AsyncOperation>> finished_;   ///< Kept for their holders.
};

}  // namespace omnibus
