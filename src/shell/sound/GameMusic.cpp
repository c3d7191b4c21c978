/*
 * Awake claims `instance`, or destroys its own object when a live one holds it; OnDestroy frees
 * the slot only for its holder.
 */
#include "shell/sound/GameMusic.h"

#include "platform/scene/SceneManager.h"

namespace omnibus {

void GameMusic::Awake() {
  if (instance != nullptr && !instance->IsDestroyed()) {
    Destroy(gameObject());
    return;
  }
  instance = this;
  DontDestroyOnLoad(gameObject());
}

void GameMusic::OnDestroy() {
  if (instance == this) instance = nullptr;
}

}  // namespace omnibus
