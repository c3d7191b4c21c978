/*
 * Runs behaviours through their callbacks and puts off every deletion to one point. SyncBehaviour
 * compares what a behaviour should be with what it was last told and calls the difference; the
 * slot bit sets mirror that record, so the phase loops can skip idle behaviours. Destroy just
 * queues a request. ProcessDestruction later marks and notifies the victims through TearDown, then
 * FreeTornDown unlists and deletes them, which is why loops by index stay valid while callbacks
 * add or destroy.
 */
#include "platform/core/World.h"

#include "platform/log/Log.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace omnibus {

void Destroy(GameObject& object) {
  // The dying_ test matters during FreeTornDown: a destructor that destroys an object of the same
  // batch would otherwise queue a pointer that dangles by the next round.
  if (object.destroyRequested_ || object.dying_) return;
  object.destroyRequested_ = true;
  Component::destructionUnderway_ = true;
  object.world_->pending_.push_back({&object, nullptr});
}

void Destroy(Component& component) {
  if (component.destroyRequested_ || component.dying_) return;
  component.destroyRequested_ = true;
  Component::destructionUnderway_ = true;
  component.gameObject().world().pending_.push_back({nullptr, &component});
}

World::Dispatch::Dispatch(World& world) : world_(world) { ++world_.dispatching_; }

World::Dispatch::~Dispatch() { --world_.dispatching_; }

World::World() {
  if (current_) {
    throw std::logic_error("World: another World exists; destroy it before creating a new one");
  }
  current_ = this;
}

World::~World() {
  // Objects created by the teardown callbacks themselves are destroyed on the next round.
  while (!objects_.empty()) {
    for (const auto& object : objects_) {
      // Roots are enough, since TearDown walks the whole subtree of each.
      if (!object->transform_.parent_) Destroy(*object);
    }
    ProcessDestruction();
  }
  // Cleared while current_ is still set, so a system's destructor can still call World::current().
  systems_.clear();
  current_ = nullptr;
}

World& World::current() {
  if (!current_) {
    throw std::logic_error("World::current: no World exists; create one before using the engine");
  }
  return *current_;
}

bool World::exists() { return current_ != nullptr; }

GameObject& World::CreateGameObject(std::string name, Transform* parent, bool active) {
  // A child added after TearDown has walked the parent's subtree would not be marked dying and
  // would keep a pointer to a freed parent. A parent that is merely queued is accepted, and the
  // child is torn down with it.
  if (parent && parent->gameObject_->dying_) {
    throw std::logic_error("World::CreateGameObject: parent '" + parent->gameObject_->name +
                           "' is being destroyed");
  }
  auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), active));
  GameObject& object = *owned;
  objects_.push_back(std::move(owned));
  if (parent) object.transform_.Reparent(parent);
  return object;
}

void World::Frame(double realSeconds) {
  // Written as a negated comparison so that NaN, for which every comparison is false, is rejected
  // too.
  if (!(realSeconds >= 0) || !std::isfinite(realSeconds)) {
    throw std::invalid_argument("World::Frame: realSeconds must be finite and >= 0");
  }
  if (dispatching_ > 0) {
    throw std::logic_error("World::Frame: called from inside a callback; run frames from the "
                           "game loop only");
  }
  // Held until Frame returns, so a nested Frame from a system, an Invoke or a routine throws as
  // well.
  Dispatch dispatch(*this);
  clock_.Advance(realSeconds);
  while (clock_.BeginFixedStep()) {
    ForEachRunningAmong(fixedUpdaters_, [](Behaviour& b) {
      // Start comes later in the frame than the fixed steps, so a behaviour gets its first
      // FixedUpdate in a later frame than its Start.
      if (b.started_ && Runs(b)) b.FixedUpdate();
    });
    // By index with the size reread, because a step may make a new system, which can reallocate
    // systems_. The newcomer is stepped in this same pass.
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].system->FixedStep();
    routines_.ResumeFixedWaits();
    clock_.EndFixedStep();
  }
  const long long frame = clock_.frameCount();
  ForEachUnstarted([this, frame](Behaviour& b) {
    // Register stamped addedInFrame_. With frame 7, a behaviour stamped 7 waits for the next frame
    // and one stamped 6 starts now.
    if (b.started_ || b.addedInFrame_ >= frame || !Runs(b)) return;
    // Recorded before the call, so a Start that throws is not run again next frame.
    b.started_ = true;
    unstarted_.Set(b.slot_, false);
    b.Start();
  });
  // Marks are read after the Start pass, so a behaviour started above also gets its first Update
  // in this frame.
  ForEachRunningAmong(updaters_, [](Behaviour& b) {
    if (b.started_ && Runs(b)) b.Update();
  });
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].system->FrameStep();
  invokes_.RunDue(clock_);
  routines_.ResumeFrameWaits();
  ProcessDestruction();
}

void World::ApplicationFocus(bool hasFocus) {
  // Stored before the broadcast, so a behaviour created by one of these callbacks already reads
  // the new value.
  applicationFocused_ = hasFocus;
  ForEachRunning([hasFocus](Behaviour& b) {
    if (Runs(b)) b.OnApplicationFocus(hasFocus);
  });
}

void World::ApplicationPause(bool paused) {
  applicationPaused_ = paused;
  ForEachRunning([paused](Behaviour& b) {
    if (Runs(b)) b.OnApplicationPause(paused);
  });
}

void World::ApplicationQuit() {
  ForEachRunning([](Behaviour& b) {
    if (Runs(b)) b.OnApplicationQuit();
  });
}

std::size_t World::objectCount() const { return objects_.size(); }

GameObject* World::Find(std::string_view name) {
  for (const auto& object : objects_) {
    if (object->name == name && object->activeInHierarchy() && !object->IsDestroyed()) {
      return object.get();
    }
  }
  return nullptr;
}

void World::GetRootObjects(std::vector<GameObject*>& roots) const {
  roots.clear();
  for (const auto& object : objects_) {
    if (!object->transform_.parent_) roots.push_back(object.get());
  }
}

const FrameClock& World::clock() const { return clock_; }

void World::Register(Behaviour& behaviour) {
  // One added to an object being torn down never runs; it is freed with the object.
  if (behaviour.gameObject_->dying_) return;
  behaviour.addedInFrame_ = clock_.frameCount();
  behaviour.slot_ = behaviours_.size();
  behaviours_.push_back(&behaviour);
  // All four sets must cover the new slot before any mark is set in it.
  running_.Resize(behaviours_.size());
  unstarted_.Resize(behaviours_.size());
  updaters_.Resize(behaviours_.size());
  fixedUpdaters_.Resize(behaviours_.size());
  unstarted_.Set(behaviour.slot_, !behaviour.started_);
  updaters_.Set(behaviour.slot_, behaviour.updates_);
  fixedUpdaters_.Set(behaviour.slot_, behaviour.fixedUpdates_);
  // Its constructor may already have enabled it.
  running_.Set(behaviour.slot_, behaviour.enableNotified_);
  // Last, because it may run Awake and OnEnable at once, and MarkRunning needs the slot assigned
  // above.
  SyncBehaviour(behaviour);
}

RoutineHandle World::StartRoutine(Behaviour& owner, Routine routine) {
  const GameObject& object = owner.gameObject();
  // enabled_ is not tested: a disabled behaviour on an active object may still start routines, and
  // SyncBehaviour likewise leaves them running when only the behaviour is disabled.
  if (!object.activeInHierarchy() || owner.dying_ || object.dying_) {
    Log::Warning("StartCoroutine on '" + object.name +
                 "': the object is inactive, so the routine was not started");
    return {};
  }
  Dispatch dispatch(*this);
  return routines_.Start(owner, std::move(routine));
}

void World::SyncHierarchy(GameObject& root) {
  Dispatch dispatch(*this);
  // One list per nesting level (a callback may activate other objects), kept between calls so
  // that activating pooled objects allocates nothing once the lists have grown.
  if (syncLists_.size() <= syncDepth_) syncLists_.emplace_back();
  // Growing a deque at its end keeps references valid, so a nested call that adds list 1 does not
  // disturb the outer call still iterating list 0.
  std::vector<Behaviour*>& behaviours = syncLists_[syncDepth_];
  behaviours.clear();
  // A destructor restores the depth even when a callback throws.
  struct Nesting {
    std::size_t& depth;
    explicit Nesting(std::size_t& d) : depth(d) { ++depth; }
    ~Nesting() { --depth; }
  } nesting(syncDepth_);
  root.VisitHierarchy(true, [&behaviours](GameObject& object) {
    for (const auto& component : object.components_) {
      if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) behaviours.push_back(behaviour);
    }
    return true;
  });
  // Callbacks run after the walk is complete, so they may change the hierarchy freely. Behaviours
  // they add are not in this list; Register syncs those itself.
  for (Behaviour* behaviour : behaviours) SyncBehaviour(*behaviour);
}

void World::SyncBehaviour(Behaviour& b) {
  // Callbacks may change any of this state again (even re-entering here for the same
  // behaviour), so each decision reads it afresh and records the outcome before calling out.
  Dispatch dispatch(*this);
  const GameObject& object = b.gameObject();
  const auto live = [&] { return object.activeInHierarchy() && !b.dying_ && !object.dying_; };
  if (!live()) routines_.StopOwnedBy(b);
  if (!b.awake_) {
    // Awake waits for the object's first activation but not for enabled_, so a disabled behaviour
    // on an active object still gets it.
    if (!live()) return;
    b.awake_ = true;
    b.Awake();
  }
  // Evaluated after Awake, which may have disabled the behaviour or its object; in that case
  // OnEnable is not called.
  const bool enable = b.enabled_ && live();
  // Makes repeated calls harmless: if a nested call has already delivered OnEnable, the outer one
  // finds nothing left to do.
  if (enable == b.enableNotified_) return;
  b.enableNotified_ = enable;
  MarkRunning(b, enable);
  if (enable) {
    b.OnEnable();
  } else {
    b.OnDisable();
  }
}

template <class Visit>
void World::ForEachRunning(Visit visit) {
  // By index and up to the count at the start: callbacks may add behaviours (appended, not
  // visited now); none is removed before the end of the frame. The marks are read afresh at
  // each step, since a callback may switch any behaviour on or off.
  Dispatch dispatch(*this);
  const std::size_t n = behaviours_.size();
  for (std::size_t i = running_.NextSet(0, n); i < n; i = running_.NextSet(i + 1, n)) {
    visit(*behaviours_[i]);
  }
}

template <class Visit>
void World::ForEachRunningAmong(const SlotBits& among, Visit visit) {
  // `among` refers to a member set that Register resizes when a visit adds a behaviour; the fixed
  // n keeps the scan within the old slots.
  Dispatch dispatch(*this);
  const std::size_t n = behaviours_.size();
  for (std::size_t i = running_.NextSetInBoth(among, 0, n); i < n; i = running_.NextSetInBoth(among, i + 1, n)) {
    visit(*behaviours_[i]);
  }
}

template <class Visit>
void World::ForEachUnstarted(Visit visit) {
  Dispatch dispatch(*this);
  const std::size_t n = behaviours_.size();
  for (std::size_t i = running_.NextSetInBoth(unstarted_, 0, n); i < n;
       i = running_.NextSetInBoth(unstarted_, i + 1, n)) {
    // The visitor may clear this slot's mark, since the scan resumes at i + 1. Those it leaves
    // marked are tried again next frame.
    visit(*behaviours_[i]);
  }
}

void World::MarkRunning(Behaviour& b, bool running) {
  // There is no slot before Register, after FreeTornDown, or for a behaviour added to a dying
  // object. Register copies enableNotified_ into the mark later, so nothing is lost.
  if (b.slot_ != Behaviour::kNoSlot) running_.Set(b.slot_, running);
}

// The behaviours' own fields are the source and the bits a copy, so the sets are rebuilt rather
// than shifted. If slot 1 of 0, 1, 2 goes, the behaviour in slot 2 becomes slot 1.
void World::ReindexBehaviours() {
  for (SlotBits* bits : {&running_, &unstarted_, &updaters_, &fixedUpdaters_}) {
    bits->Resize(behaviours_.size());
    bits->ClearAll();
  }
  for (std::size_t i = 0; i < behaviours_.size(); ++i) {
    Behaviour& b = *behaviours_[i];
    b.slot_ = i;
    running_.Set(i, b.enableNotified_);
    unstarted_.Set(i, !b.started_);
    updaters_.Set(i, b.updates_);
    fixedUpdaters_.Set(i, b.fixedUpdates_);
  }
}

// Between Destroy and TearDown a behaviour still counts as enabled, hence the second test.
bool World::Runs(const Behaviour& b) { return b.enableNotified_ && !b.IsDestroyed(); }

void World::ProcessDestruction() {
  // Teardown callbacks and the destructors of freed components may destroy more.
  while (!pending_.empty()) {
    while (!pending_.empty()) {
      // Takes the batch out first, so requests made by callbacks go into a fresh pending_ instead
      // of invalidating this loop.
      for (const PendingDestroy& request : std::exchange(pending_, {})) {
        if (request.object) {
          TearDown(*request.object);
        } else {
          TearDown(*request.component);
        }
      }
    }
    // Reached with no request outstanding. Freeing between batches could leave a queued pointer to
    // a child already deleted with its parent.
    FreeTornDown();
  }
  Component::destructionUnderway_ = false;
}

void World::TearDown(GameObject& root) {
  // The whole subtree is disabled before any of it gets OnDestroy, so OnDestroy never sees a
  // sibling that is still enabled.
  std::vector<Behaviour*> behaviours;
  root.VisitHierarchy(true, [&](GameObject& object) {
    // Happens when a child and its parent are both destroyed; listing the child twice would delete
    // it twice.
    if (object.dying_) return true;
    // This alone makes SyncBehaviour see the object's behaviours as no longer live, which leads to
    // their OnDisable below.
    object.dying_ = true;
    tornDownObjects_.push_back(&object);
    for (const auto& component : object.components_) {
      if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) behaviours.push_back(behaviour);
    }
    return true;
  });
  for (Behaviour* behaviour : behaviours) SyncBehaviour(*behaviour);
  for (Behaviour* behaviour : behaviours) NotifyDestroy(*behaviour);
}

void World::TearDown(Component& component) {
  if (component.dying_ || component.gameObject_->dying_) return;
  component.dying_ = true;
  tornDownComponents_.push_back(&component);
  if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
    SyncBehaviour(*behaviour);
    NotifyDestroy(*behaviour);
  }
}

void World::NotifyDestroy(Behaviour& behaviour) {
  // A behaviour that never woke gets no OnDestroy. The flag covers one destroyed by itself and
  // then again with its object before being freed.
  if (!behaviour.awake_ || behaviour.destroyNotified_) return;
  behaviour.destroyNotified_ = true;
  Dispatch dispatch(*this);
  behaviour.OnDestroy();
}

void World::FreeTornDown() {
  const auto objects = std::exchange(tornDownObjects_, {});
  const auto components = std::exchange(tornDownComponents_, {});

  std::size_t kept = 0;
  // Compacts in place, keeping the order added, and drops the pointers before anything is deleted.
  for (Behaviour* behaviour : behaviours_) {
    if (behaviour->dying_ || behaviour->gameObject_->dying_) {
      invokes_.Cancel(*behaviour);
      behaviour->slot_ = Behaviour::kNoSlot;
    } else {
      behaviours_[kept++] = behaviour;
    }
  }
  if (kept != behaviours_.size()) {
    behaviours_.resize(kept);
    ReindexBehaviours();
  }

  std::vector<std::unique_ptr<Component>> freedComponents;
  for (Component* component : components) {
    auto& owned = component->gameObject_->components_;
    if (component->gameObject_->dying_) continue;  // freed with its object
    const auto it = std::find_if(owned.begin(), owned.end(),
                                 [component](const auto& c) { return c.get() == component; });
    // Moved aside so that destructors run after the loop, when no components_ list is being
    // edited.
    freedComponents.push_back(std::move(*it));
    owned.erase(it);
  }
  freedComponents.clear();

  // objects_ gives up ownership here and the loop below frees the deepest first, so a
  // component's destructor can still reach its object's parent.
  const auto depth = [](const GameObject* object) {
    int d = 0;
    for (const Transform* t = object->transform_.parent_; t; t = t->parent_) ++d;
    return d;
  };
  std::vector<std::pair<int, GameObject*>> byDepth;
  // Depths are taken now because they follow parent pointers, which deletion would invalidate.
  for (GameObject* object : objects) byDepth.emplace_back(depth(object), object);
  std::stable_sort(byDepth.begin(), byDepth.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  for (auto& owned : objects_) {
    // TearDown listed every object it marked dying, so each pointer released here is also in
    // byDepth, which now has to delete it.
    if (owned->dying_) static_cast<void>(owned.release());
  }
  std::erase(objects_, nullptr);
  // For a root, child and grandchild at depths 0, 1 and 2, the grandchild goes first and the root
  // last.
  for (const auto& [d, object] : byDepth) delete object;
}

}  // namespace omnibus
