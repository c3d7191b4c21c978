#pragma once
// Scenes: the build list of the game's scenes and loading them. A scene is a function that
// builds its objects into the World. Loading one first unloads every root object that was not
// kept with DontDestroyOnLoad, with its children: it is deactivated (so its behaviours get
// OnDisable, and may save, before the new scene's objects exist) and destroyed (OnDestroy and
// freeing at the end of that frame, as with Destroy). Then it builds the new scene.
//
// When a load runs: requested from inside a frame before the systems step (in FixedUpdate, a
// trigger callback, Start or Update), it runs when the systems step that frame, after every
// Update (SceneSystem.h); requested later in a frame (from an Invoke, a routine or OnDestroy) or
// between frames, it runs at once. Either way the rest of the frame still sees the old objects
// (pending destruction) and the new scene's objects get their first Start in the next frame.
// A load requested while a scene is being built waits until that build is over.
//
// Every function needs a live World (else std::logic_error).

#include "platform/events/Notification.h"

#include <functional>
#include <string>
#include <vector>

namespace omnibus {

class GameObject;
class World;

struct SceneDefinition {
  std::string name;                    ///< Shown by GetActiveScene.
  std::function<void(World&)> build;   ///< Creates the scene's objects. [Limit: not empty]
};

/// The scene in play.
struct Scene {
  int buildIndex = -1;  ///< -1 before any scene was loaded.
  std::string name;
};

/// A background load, as LoadSceneAsync hands it out; it stays valid as long as the World.
class AsyncOperation {
 public:
  /// The new scene is built only once this is true and loading reached 0.9; set it false
  /// right after LoadSceneAsync to hold the old scene until you are ready. [Default: true]
  bool allowSceneActivation = true;

  /// 0 when requested; rises by 0.3 per frame to 0.9 (loaded, waiting for activation), then 1
  /// once the scene is built.
  float progress() const { return progress_; }
  /// The scene was built.
  bool isDone() const { return done_; }

 private:
  friend class SceneSystem;
  int buildIndex_ = 0;
  int framesLoaded_ = 0;
  float progress_ = 0;
  bool done_ = false;
};

struct SceneManager {
  /// Replaces the build list: index 0 is the start-up scene. Throws std::invalid_argument when
  /// a scene has no build function.
  static void SetBuildList(std::vector<SceneDefinition> scenes);
  static int sceneCountInBuildSettings();

  /// Loads the scene at `buildIndex` (see the header comment for when). Throws
  /// std::out_of_range when the index is not in the build list.
  static void LoadScene(int buildIndex);
  /// Loads it in the background: progress rises to 0.9 over the next three frames; in the
  /// systems' step of a later frame in which allowSceneActivation is true, the load runs as
  /// LoadScene's does and the operation is done (progress 1). Background loads run one after
  /// another in the order requested. Throws std::out_of_range as LoadScene.
  static AsyncOperation& LoadSceneAsync(int buildIndex);

  static Scene GetActiveScene();

  /// Raised right after a scene was built (GetActiveScene already names it).
  static inline Notification sceneLoaded;
};

/// Keeps `object` (a root, with its children) through scene loads, until it is destroyed. On
/// an object that has a parent it logs a warning and does nothing.
void DontDestroyOnLoad(GameObject& object);

}  // namespace omnibus
