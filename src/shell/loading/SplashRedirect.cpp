/*
 * Loads build index 1 directly, without consulting ChooseStartScene.
 */
#include "shell/loading/SplashRedirect.h"

#include "platform/scene/SceneManager.h"

namespace omnibus {

void SplashRedirect::Redirect() { SceneManager::LoadScene(1); }

}  // namespace omnibus
