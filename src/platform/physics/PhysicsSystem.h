#pragma once
// The World's physics: keeps every collider in creation order, reports trigger overlaps each
// fixed step and answers ray casts. Reach it with World::system<PhysicsSystem>(); colliders join
// it themselves when they are added.
//
// Each fixed step (after every FixedUpdate) it finds the overlapping pairs among participating
// colliders (Collider::participates) of which at least one is a trigger and that sit on
// different objects: a sweep over the boxes' x ranges, then the exact shape test. Compared with
// the previous step it then reports, in this order, every Exit, every Enter and every Stay, each
// group in pair order (creation order of the first collider, then of the second). A pair's
// callbacks go first to the behaviours of the earlier-created collider's object, then to the
// other's; every behaviour that is active and enabled at that moment receives them, and a pair
// whose collider stops participating during the reports gets no further ones. A collider that
// stops participating (disabled, its object deactivated or destroyed) drops its pairs at once
// and silently; becoming active again while overlapping is a new Enter.
//
// Overlaps are sampled only at the steps: a collider that moves in and out between two steps is
// not seen. Storage is reused from step to step, so a running scene allocates nothing here.

#include "platform/core/WorldSystem.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/Physics.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace omnibus {

class Behaviour;
class Collider;

class PhysicsSystem : public WorldSystem {
 public:
  PhysicsSystem();

  void FixedStep() override;

  /// See Physics::Raycast.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

  /// Colliders known (participating or not).
  std::size_t colliderCount() const { return colliders_.size(); }
  /// Pairs overlapping as of the latest step, less those dropped since.
  std::size_t overlapCount() const { return overlaps_.size(); }

 private:
  friend class Collider;

  struct Pair {
    Collider* first;   ///< Created before `second`.
    Collider* second;
  };
  /// A participating collider's world shape, taken once per step.
  struct Proxy {
    Bounds box;
    Collider* collider;
    bool trigger;
    bool sphere;          ///< Otherwise a box.
    Vector3 center;
    float radius;         ///< Sphere only.
    Vector3 half;         ///< Box only: half edge lengths along `axes`.
    Vector3 axes[3];      ///< Box only: its x, y, z axes in world space.
  };
  /// A proxy's box and trigger flag, sorted for the sweep: most candidate pairs are rejected
  /// from these alone, without touching the proxies.
  struct SweepKey {
    Vector3 min;
    Vector3 max;
    std::uint32_t proxy;  ///< Index into proxies_, which are in creation order.
    bool trigger;
  };
  enum class Report { Enter, Stay, Exit };

  std::uint64_t Add(Collider& collider);
  void Remove(Collider& collider);
  /// The collider has had OnEnable / OnDisable: only those awake can take part in a step.
  void Wake(Collider& collider);
  void Sleep(Collider& collider);
  void DropPairsOf(const Collider& collider);
  void FindOverlaps();
  static Proxy MakeProxy(Collider& collider);
  void SortSweep(std::size_t carriedOver);
  static bool Overlap(const Proxy& a, const Proxy& b);
  void Deliver(const std::vector<Pair>& pairs, Report report);
  void DeliverTo(Collider& receiverSide, Collider& other, Report report);

  std::vector<Collider*> colliders_;  ///< In creation order.
  /// Those enabled on an active object, in creation order: the step's candidates (a pooled
  /// object that is switched off costs it nothing).
  std::vector<Collider*> awake_;
  std::uint64_t created_ = 0;
  std::vector<Proxy> proxies_;         ///< This step's participants, in creation order.
  std::vector<SweepKey> sweep_;
  /// The colliders of the last step's sweep, in its sorted order; this step starts from it.
  std::vector<Collider*> sweepOrder_;
  std::uint64_t step_ = 0;
  std::vector<Pair> overlaps_;        ///< As of the latest step, in pair order.
  std::vector<Pair> found_;           ///< This step's overlaps while they are compared.
  std::vector<Pair> entered_;
  std::vector<Pair> stayed_;
  std::vector<Pair> exited_;
  std::vector<Behaviour*> receivers_;
};

}  // namespace omnibus
