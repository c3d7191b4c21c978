#include "app/GameStart.h"

#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "scenes/GameScenes.h"
#include "shell/loading/SceneRedirect.h"
#include "shell/settings/NotationSetting.h"
#include "state/economy/GameHandler.h"

#include <vector>

namespace omnibus {

std::unique_ptr<World> StartGame(int city) {
  // The frame-rate average outlives Worlds; a game starts unmeasured, as a new process does.
  GameHandler::AvgFPS = 0;
  // Before the first scene writes its first amount.
  NotationSetting::Load();
  auto world = std::make_unique<World>();
  UseGameBuildList();
  SceneManager::LoadScene(0);
  if (city >= 0) {
    std::vector<GameObject*> roots;
    world->GetRootObjects(roots);
    for (GameObject* root : roots) {
      for (SceneRedirect* redirect : root->GetComponentsInChildren<SceneRedirect>(true)) redirect->cityToOpen = city;
    }
  }
  return world;
}

void LeaveGame(std::unique_ptr<World>& world) {
  if (!world) return;
  world->ApplicationQuit();
  world.reset();
}

}  // namespace omnibus
