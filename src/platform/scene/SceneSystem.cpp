/*
 * Decides when a requested scene load runs and carries it out. LoadScene either leaves the index
 * for FrameStep or goes straight to Run, depending on whether the systems have stepped in the
 * current frame; background loads advance one at a time from FrameStep and end in Run as well. Run
 * builds scenes one after another, and Build clears out the roots that are not kept before calling
 * the scene's function.
 */
#include "platform/scene/SceneSystem.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace omnibus {

namespace {

// Marks a root that survives scene loads; it goes with its object, so a destroyed kept object
// needs no bookkeeping.
class KeptAcrossLoads : public Component {};

// Three frames of loading; activation can come in the fourth.
constexpr int kLoadingFrames = 3;
constexpr float kProgressPerFrame = 0.3f;
constexpr float kLoadedProgress = 0.9f;

SceneSystem& Scenes() { return World::current().system<SceneSystem>(); }

}  // namespace

// Starting at the current frame count makes a load requested before the next frame begins run at
// once.
SceneSystem::SceneSystem() : steppedFrame_(World::current().clock().frameCount()) {}

void SceneSystem::SetBuildList(std::vector<SceneDefinition> scenes) {
  // The whole list is checked before it is stored, so a throw leaves the previous list in place.
  for (std::size_t i = 0; i < scenes.size(); ++i) {
    if (!scenes[i].build) {
      throw std::invalid_argument("SceneManager::SetBuildList: scene " + std::to_string(i) +
                                  " ('" + scenes[i].name + "') has no build function");
    }
  }
  scenes_ = std::move(scenes);
}

void SceneSystem::CheckIndex(int buildIndex, const char* caller) const {
  if (buildIndex < 0 || buildIndex >= sceneCount()) {
    throw std::out_of_range(std::string(caller) + ": build index " + std::to_string(buildIndex) +
                            " is not in the build list of " + std::to_string(sceneCount()) +
                            " scenes");
  }
}

void SceneSystem::LoadScene(int buildIndex) {
  CheckIndex(buildIndex, "SceneManager::LoadScene");
  if (World::current().clock().frameCount() != steppedFrame_) {
    // A single index is held, so the last request before the step wins. CheckIndex refuses
    // negative indices, which leaves -1 free to mean no request.
    requested_ = buildIndex;  // a frame is under way and its systems have not stepped yet
  } else {
    Run(buildIndex);
  }
}

AsyncOperation& SceneSystem::LoadSceneAsync(int buildIndex) {
  CheckIndex(buildIndex, "SceneManager::LoadSceneAsync");
  auto& operation = background_.emplace_back(std::make_unique<AsyncOperation>());
  operation->buildIndex_ = buildIndex;
  return *operation;
}

void SceneSystem::FrameStep() {
  steppedFrame_ = World::current().clock().frameCount();
  // The request is cleared before it runs, so a build that throws is not tried again in the next
  // frame.
  if (requested_ != -1) Run(std::exchange(requested_, -1));
  AdvanceBackgroundLoads();
}

void SceneSystem::AdvanceBackgroundLoads() {
  if (background_.empty()) return;
  AsyncOperation& operation = *background_.front();
  if (operation.framesLoaded_ < kLoadingFrames) {
    ++operation.framesLoaded_;
    // In float, 0.3f * 3 comes out just above 0.9f; the min keeps the loaded progress at exactly
    // 0.9f.
    operation.progress_ =
        std::min(kLoadedProgress, kProgressPerFrame * static_cast<float>(operation.framesLoaded_));
    return;
  }
  // A held operation stays at the front, so the ones behind it make no progress until it is
  // activated.
  if (!operation.allowSceneActivation) return;
  // Done before the build, so a load the new scene requests while building queues behind it.
  finished_.push_back(std::move(background_.front()));
  background_.pop_front();
  // The operation now belongs to finished_, so this reference and the one the caller got remain
  // valid. If the build throws, progress stays at 0.9 and isDone() at false.
  Run(operation.buildIndex_);
  operation.progress_ = 1;
  operation.done_ = true;
}

void SceneSystem::Run(int buildIndex) {
  if (building_) {
    // Later requests overwrite earlier ones: a build that asks for scene 2 and then scene 3 is
    // followed by scene 3 only.
    queuedDuringBuild_ = buildIndex;
    return;
  }
  int next = buildIndex;
  while (next != -1) {
    Build(next);
    next = std::exchange(queuedDuringBuild_, -1);
  }
}

void SceneSystem::Build(int buildIndex) {
  World& world = World::current();
  world.GetRootObjects(roots_);
  for (GameObject* root : roots_) {
    if (root->IsDestroyed() || IsKept(*root)) continue;
    root->SetActive(false);
    Destroy(*root);
  }
  building_ = true;
  // Set before the build, so GetActiveScene names the new scene to the code that builds it.
  active_ = {buildIndex, scenes_[static_cast<std::size_t>(buildIndex)].name};
  try {
    scenes_[static_cast<std::size_t>(buildIndex)].build(world);
  } catch (...) {
    // Without this reset every later load would only be queued; the request made by the failed
    // build is dropped.
    building_ = false;
    queuedDuringBuild_ = -1;
    throw;
  }
  building_ = false;
  // building_ is already false here, so a listener's load is not queued as one made by the build
  // would be.
  SceneManager::sceneLoaded.Raise();
}

void SceneSystem::Keep(GameObject& object) {
  if (object.transform().parent()) {
    Log::Warning("DontDestroyOnLoad('" + object.name +
                 "'): only root objects can be kept across scene loads; keep its root instead");
    return;
  }
  // The check keeps repeated calls from adding a second marker.
  if (!IsKept(object)) object.AddComponent<KeptAcrossLoads>();
}

bool SceneSystem::IsKept(GameObject& object) {
  return object.GetComponent<KeptAcrossLoads>() != nullptr;
}

void SceneManager::SetBuildList(std::vector<SceneDefinition> scenes) {
  Scenes().SetBuildList(std::move(scenes));
}

int SceneManager::sceneCountInBuildSettings() { return Scenes().sceneCount(); }

void SceneManager::LoadScene(int buildIndex) { Scenes().LoadScene(buildIndex); }

AsyncOperation& SceneManager::LoadSceneAsync(int buildIndex) {
  return Scenes().LoadSceneAsync(buildIndex);
}

Scene SceneManager::GetActiveScene() { return Scenes().activeScene(); }

void DontDestroyOnLoad(GameObject& object) { Scenes().Keep(object); }

}  // namespace omnibus
