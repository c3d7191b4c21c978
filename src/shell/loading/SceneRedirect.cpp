/*
 * Awake builds the save path that the coroutine begun in Start hands to ChooseStartScene, so it
 * has to run first.
 */
#include "shell/loading/SceneRedirect.h"

#include "platform/scene/SceneManager.h"
#include "platform/storage/DataFolder.h"
#include "platform/time/Time.h"
#include "state/persistence/StartScene.h"

namespace omnibus {

void SceneRedirect::Awake() { GameFilePath = DataFolder::Path().string() + "/userData"; }

void SceneRedirect::Start() { StartCoroutine(LoadCity()); }

Routine SceneRedirect::LoadCity() {
  // City scenes follow the loading order from build index 1, so city 0 is scene 1.
  const int scene = cityToOpen >= 0 ? cityToOpen + 1 : ChooseStartScene(GameFilePath);
  AsyncOperation& loading = SceneManager::LoadSceneAsync(scene);
  loading.allowSceneActivation = false;
  float shown = 0;
  while (!loading.isDone()) {
    shown += Time::deltaTime();
    // Both conditions must hold: the load is nearly complete and the minimum time is over.
    if (loading.progress() >= 0.9f && shown >= kMinimumShowTime) loading.allowSceneActivation = true;
    co_await NextFrame{};
  }
}

}  // namespace omnibus
