#pragma once
// The running engine: owns every game object and the clock, and drives the behaviours.
// At most one World exists at a time; Time, Destroy and the game code reach it through
// World::current().
//
// One call of Frame(realSeconds) runs, in this order:
//   1. time advances (Time.h): game time by min(realSeconds, 1/3 s) * time scale;
//   2. fixed steps, as many as the game-time accumulator holds (0 when the scale is 0, several
//      in a long frame); each runs FixedUpdate on every started behaviour that is active and
//      enabled, then the systems' FixedStep (WorldSystem.h), then resumes the routines waiting
//      for a fixed step;
//   3. Start on every behaviour that has not had it, was added before this frame, and is
//      active and enabled;
//   4. Update on every started behaviour that is active and enabled, then the systems'
//      FrameStep;
//   5. Invokes that are due, in due-time order;
//   6. routines waiting for the next frame, or for seconds that are over;
//   7. deferred destruction: everything passed to Destroy (this frame or since the last one)
//      is torn down and freed.
// Each phase visits behaviours in the order they were added (game code must not rely on it).
// A behaviour added during a phase is not visited in it; one that stops being active and
// enabled before it is reached is skipped; one that is pending destruction is skipped by
// phases 2 to 6.
//
// Besides the phases, Awake/OnEnable/OnDisable run synchronously inside SetActive, SetEnabled,
// SetParent and AddComponent, whenever those are called. All of these, Destroy and
// CreateGameObject may be called from any callback.

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/InvokeQueue.h"
#include "platform/core/SlotBits.h"
#include "platform/core/WorldSystem.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/time/FrameClock.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace omnibus {

struct Time;

class World {
 public:
  /// Becomes the current World. Throws std::logic_error if another World exists.
  World();
  /// Destroys every object (OnDisable and OnDestroy run as for Destroy), then stops being
  /// current.
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// Throws std::logic_error when no World exists.
  static World& current();
  static bool exists();

  /// A new object, the last child of `parent` (or a root) with an identity local pose. Its
  /// behaviours get Awake when they are added if it is active in the hierarchy.
  /// Throws std::logic_error when `parent` is being torn down.
  GameObject& CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr,
                               bool active = true);

  /// Runs one frame of `realSeconds` of real time (see the order above).
  /// [Limit: realSeconds >= 0, finite] (otherwise std::invalid_argument). Throws
  /// std::logic_error when called from inside a callback.
  void Frame(double realSeconds);

  /// Deliver OnApplicationFocus / OnApplicationPause / OnApplicationQuit to every active and
  /// enabled behaviour (not pending destruction).
  void ApplicationFocus(bool hasFocus);
  void ApplicationPause(bool paused);
  void ApplicationQuit();
  /// What the last ApplicationFocus / ApplicationPause delivered (focused and running until then),
  /// for a behaviour made after the news: a scene loaded while the game is in the background.
  bool applicationFocused() const { return applicationFocused_; }
  bool applicationPaused() const { return applicationPaused_; }

  /// Objects owned, including those whose destruction is pending until the end of the frame.
  std::size_t objectCount() const;
  /// The first object (in creation order) with this name that is active in the hierarchy and
  /// not destroyed; nullptr if none.
  GameObject* Find(std::string_view name);
  /// Every object without a parent, in creation order, including those whose destruction is
  /// pending, into `roots` (cleared first; its storage is reused).
  void GetRootObjects(std::vector<GameObject*>& roots) const;

  const FrameClock& clock() const;

  /// The World's one system of type T (default-constructed on first use).
  template <class T>
  T& system();

 private:
  friend class GameObject;
  friend class Transform;
  friend class Behaviour;
  friend struct Time;
  friend void Destroy(GameObject& object);
  friend void Destroy(Component& component);

  struct PendingDestroy {
    GameObject* object;      ///< Either this,
    Component* component;    ///< or this.
  };

  /// Counts engine calls on the stack, so Frame can refuse to run inside one.
  class Dispatch {
   public:
    explicit Dispatch(World& world);
    ~Dispatch();
    Dispatch(const Dispatch&) = delete;
    Dispatch& operator=(const Dispatch&) = delete;

   private:
    World& world_;
  };

  void Register(Behaviour& behaviour);
  RoutineHandle StartRoutine(Behaviour& owner, Routine routine);
  /// Brings the callbacks of every behaviour in `root`'s subtree in line with its state.
  void SyncHierarchy(GameObject& root);
  /// Runs whatever Awake / OnEnable / OnDisable the behaviour's state calls for, and stops its
  /// routines when its object is inactive.
  void SyncBehaviour(Behaviour& behaviour);
  /// Calls `visit` on the behaviours registered when the call began that are active and enabled
  /// when it reaches them (and have not had Start, for ForEachUnstarted), in the order added.
  template <class Visit>
  void ForEachRunning(Visit visit);
  /// The same, of those marked in `among`.
  template <class Visit>
  void ForEachRunningAmong(const SlotBits& among, Visit visit);
  template <class Visit>
  void ForEachUnstarted(Visit visit);
  /// Records OnEnable / OnDisable having run, for the phases' scans.
  void MarkRunning(Behaviour& behaviour, bool running);
  /// Renumbers the behaviours after some were taken out and marks them again.
  void ReindexBehaviours();
  /// Active, enabled, and not pending destruction: what the phases and broadcasts require.
  static bool Runs(const Behaviour& behaviour);
  void ProcessDestruction();
  void TearDown(GameObject& object);
  void TearDown(Component& component);
  void NotifyDestroy(Behaviour& behaviour);
  void FreeTornDown();

  static inline World* current_ = nullptr;

  struct OwnedSystem {
    std::type_index type;
    std::unique_ptr<WorldSystem> system;
  };

  FrameClock clock_;
  InvokeQueue invokes_;
  RoutineScheduler routines_{clock_};
  std::vector<std::unique_ptr<GameObject>> objects_;   ///< In creation order.
  std::vector<Behaviour*> behaviours_;                 ///< In the order added.
  // By slot in behaviours_: OnEnable has run and OnDisable not since (most pooled objects are
  // switched off, so the phases scan these instead of every behaviour); and Start has not run.
  SlotBits running_;
  SlotBits unstarted_;
  // Those whose class has its own Update, and its own FixedUpdate.
  SlotBits updaters_;
  SlotBits fixedUpdaters_;
  std::vector<PendingDestroy> pending_;
  std::vector<GameObject*> tornDownObjects_;           ///< Parents before their children.
  std::vector<Component*> tornDownComponents_;
  std::vector<OwnedSystem> systems_;                   ///< In the order made.
  std::deque<std::vector<Behaviour*>> syncLists_;      ///< SyncHierarchy's lists, per nesting level.
  std::size_t syncDepth_ = 0;
  int dispatching_ = 0;
  bool applicationFocused_ = true;
  bool applicationPaused_ = false;
};

template <class T>
T& World::system() {
  static_assert(std::is_base_of_v<WorldSystem, T>, "World::system: T must derive from WorldSystem");
  for (auto& owned : systems_) {
    if (owned.type == std::type_index(typeid(T))) return static_cast<T&>(*owned.system);
  }
  auto made = std::make_unique<T>();
  T& result = *made;
  systems_.push_back({std::type_index(typeid(T)), std::move(made)});
  return result;
}

}  // namespace omnibus
