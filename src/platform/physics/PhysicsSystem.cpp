/*
 * Turns collider positions into trigger callbacks at each fixed step, and answers ray casts by
 * trying the colliders one after another. FixedStep has FindOverlaps snapshot the participants as
 * proxies, sort their boxes by left edge and test those that meet, then merges the result with the
 * previous step's pairs and delivers the differences. Creation order ties the parts together:
 * awake_, proxies_ and the pair lists are sorted by it, which the binary search, the slot
 * comparison and the merge depend on. Colliders are held as raw pointers, so Remove must run
 * before one is freed.
 */
#include "platform/physics/PhysicsSystem.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ShapeMath.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace omnibus {

using shape::Dot;

namespace {

// Room for a busy city scene, so a running scene never grows these.
constexpr std::size_t kReservedColliders = 512;
constexpr std::size_t kReservedPairs = 256;
constexpr std::size_t kReservedReceivers = 16;

// Orders pairs by the first collider's creation index, then the second's: (1,5) comes before
// (2,3), which comes before (2,4). Comparing indices rather than addresses keeps the callback
// order repeatable.
bool PairBefore(Collider* a1, Collider* b1, Collider* a2, Collider* b2) {
  if (a1->creationIndex() != a2->creationIndex()) return a1->creationIndex() < a2->creationIndex();
  return b1->creationIndex() < b2->creationIndex();
}

// Sums the squared distance by which the centre lies beyond the box's faces, axis by axis. With
// half sizes of 1 and an offset of (2, 1.5, 0) the excesses are 1 and 0.5, so `outside` is 1.25: a
// radius of 1 misses, 1.2 (squared 1.44) overlaps. A centre inside the box leaves it at 0. The
// axes must be unit length.
bool SphereBox(Vector3 center, float radius, Vector3 boxCenter, Vector3 half, const Vector3* axes) {
  const Vector3 d = center - boxCenter;
  float outside = 0;
  const float h[3] = {half.x, half.y, half.z};
  for (int i = 0; i < 3; ++i) {
    const float along = Dot(d, axes[i]);
    const float excess = std::abs(along) - h[i];
    if (excess > 0) outside += excess * excess;
  }
  return outside <= radius * radius;
}

// Separating-axis test of two oriented boxes: the 3 + 3 face axes and the 9 edge cross products.
bool BoxBox(Vector3 ca, Vector3 ha, const Vector3* a, Vector3 cb, Vector3 hb, const Vector3* b) {
  // A tiny slack keeps near-parallel edges from producing a false separating axis.
  constexpr float kSlack = 1e-6f;
  const float ea[3] = {ha.x, ha.y, ha.z};
  const float eb[3] = {hb.x, hb.y, hb.z};
  float r[3][3];
  float absR[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      // r holds b's axes expressed in a's frame, so the tests below need no further world-space
      // vectors.
      r[i][j] = Dot(a[i], b[j]);
      absR[i][j] = std::abs(r[i][j]) + kSlack;
    }
  }
  const Vector3 d = cb - ca;
  const float t[3] = {Dot(d, a[0]), Dot(d, a[1]), Dot(d, a[2])};
  for (int i = 0; i < 3; ++i) {
    // The reach of b along a's axis i. Two aligned boxes with half sizes of 1 and centres 3 apart
    // on x give 3 > 1 + 1 (plus slack), so they are separate.
    const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
    if (std::abs(t[i]) > ea[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
    // The sum projects the centre offset, held in a's frame, onto b's axis j.
    if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + eb[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3;
    const int i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3;
      const int j2 = (j + 2) % 3;
      // The axis here is a[i] x b[j]. It is perpendicular to both edges, so a's extent along i and
      // b's along j contribute nothing and only the other two of each box count.
      const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
      const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
      if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
    }
  }
  // Two convex boxes that no candidate axis separates must overlap.
  return true;
}

}  // namespace

PhysicsSystem::PhysicsSystem() {
  colliders_.reserve(kReservedColliders);
  proxies_.reserve(kReservedColliders);
  sweep_.reserve(kReservedColliders);
  // overlaps_ and found_ trade buffers at every step, so both need the same room.
  overlaps_.reserve(kReservedPairs);
  found_.reserve(kReservedPairs);
  entered_.reserve(kReservedPairs);
  stayed_.reserve(kReservedPairs);
  exited_.reserve(kReservedPairs);
  receivers_.reserve(kReservedReceivers);
}

// Indices are handed out in the order of the push_backs, which keeps colliders_ sorted by creation
// without a sort.
std::uint64_t PhysicsSystem::Add(Collider& collider) {
  colliders_.push_back(&collider);
  // Room for every collider to be awake and in a step, so switching pooled objects on and off
  // in play never grows these.
  if (awake_.capacity() < colliders_.capacity()) {
    awake_.reserve(colliders_.capacity());
    proxies_.reserve(colliders_.capacity());
    sweep_.reserve(colliders_.capacity());
    sweepOrder_.reserve(colliders_.capacity());
  }
  return created_++;
}

void PhysicsSystem::Remove(Collider& collider) {
  std::erase(colliders_, &collider);
  // FindOverlaps dereferences each entry of sweepOrder_ before it knows whether the collider still
  // takes part, so a removed one may not linger there.
  std::erase(sweepOrder_, &collider);
  Sleep(collider);
  DropPairsOf(collider);
}

namespace {

// Binary search for the collider's place: its own entry if it is in the list, otherwise where it
// must be inserted. The list has to be sorted by creation index, so callers compare the pointer
// found before acting on it.
auto ByCreation(std::vector<Collider*>& colliders, const Collider& collider) {
  return std::lower_bound(colliders.begin(), colliders.end(), collider.creationIndex(),
                          [](const Collider* c, std::uint64_t index) { return c->creationIndex() < index; });
}

}  // namespace

void PhysicsSystem::Wake(Collider& collider) {
  const auto at = ByCreation(awake_, collider);
  // Waking a collider twice leaves a single entry; a duplicate would give it two proxies in one
  // step.
  if (at == awake_.end() || *at != &collider) awake_.insert(at, &collider);
}

void PhysicsSystem::Sleep(Collider& collider) {
  const auto at = ByCreation(awake_, collider);
  if (at != awake_.end() && *at == &collider) awake_.erase(at);
}

void PhysicsSystem::DropPairsOf(const Collider& collider) {
  // erase_if keeps the remaining pairs in order, as the merge in FixedStep requires.
  std::erase_if(overlaps_, [&collider](const Pair& pair) {
    return pair.first == &collider || pair.second == &collider;
  });
}

PhysicsSystem::Proxy PhysicsSystem::MakeProxy(Collider& collider) {
  Proxy proxy{};
  proxy.collider = &collider;
  proxy.trigger = collider.isTrigger;
  // shape_ decides the cast, so the Shape passed to Collider's constructor must match the actual
  // class.
  if (collider.shape_ == Collider::Shape::Sphere) {
    const auto& sphere = static_cast<const SphereCollider&>(collider);
    proxy.sphere = true;
    proxy.center = sphere.worldCenter();
    proxy.radius = sphere.worldRadius();
    proxy.box = {proxy.center, {proxy.radius, proxy.radius, proxy.radius}};
  } else {
    const auto& box = static_cast<const BoxCollider&>(collider);
    const Quaternion rotation = box.worldRotation();
    proxy.sphere = false;
    proxy.center = box.worldCenter();
    proxy.half = box.worldHalfExtents();
    proxy.axes[0] = rotation * Vector3{1, 0, 0};
    proxy.axes[1] = rotation * Vector3{0, 1, 0};
    proxy.axes[2] = rotation * Vector3{0, 0, 1};
    // The world box of a turned box: each axis adds its absolute components times its half length.
    // Half sizes (2, 1, 1) turned 90 degrees about z give (1, 2, 1).
    proxy.box = {proxy.center, shape::Abs(proxy.axes[0]) * proxy.half.x +
                                   shape::Abs(proxy.axes[1]) * proxy.half.y +
                                   shape::Abs(proxy.axes[2]) * proxy.half.z};
  }
  return proxy;
}

bool PhysicsSystem::Overlap(const Proxy& a, const Proxy& b) {
  if (a.sphere && b.sphere) {
    const Vector3 d = a.center - b.center;
    const float reach = a.radius + b.radius;
    // Compares squares to avoid a root. Touching counts: radii 1 and 2 with centres 3 apart give 9
    // <= 9.
    return Dot(d, d) <= reach * reach;
  }
  if (a.sphere) return SphereBox(a.center, a.radius, b.center, b.half, b.axes);
  if (b.sphere) return SphereBox(b.center, b.radius, a.center, a.half, a.axes);
  return BoxBox(a.center, a.half, a.axes, b.center, b.half, b.axes);
}

void PhysicsSystem::FindOverlaps() {
  // Counting starts at 1, so the zero stamps of a new collider never match a step.
  ++step_;
  proxies_.clear();
  // A collider that participates is awake: the World runs OnEnable and OnDisable as soon as its
  // object or its switch changes, and no step runs inside those calls.
  for (Collider* collider : awake_) {
    if (!collider->participates()) continue;
    collider->proxyStep_ = step_;
    collider->proxySlot_ = static_cast<std::uint32_t>(proxies_.size());
    proxies_.push_back(MakeProxy(*collider));
  }
  // The keys go in last step's order, then the newcomers: walkers move little in a step, so
  // the list is nearly sorted already.
  sweep_.clear();
  const auto add = [this](Collider& collider) {
    collider.sweptStep_ = step_;
    const Proxy& proxy = proxies_[collider.proxySlot_];
    sweep_.push_back({proxy.box.min(), proxy.box.max(), collider.proxySlot_, proxy.trigger});
  };
  for (Collider* collider : sweepOrder_) {
    // A collider that has stopped participating still carries an older stamp and has no proxy in
    // this step, so its slot must not be used.
    if (collider->proxyStep_ == step_) add(*collider);
  }
  const std::size_t carriedOver = sweep_.size();
  for (const Proxy& proxy : proxies_) {
    // Whatever was not carried over is new to the sweep and goes at the end, where SortSweep
    // expects the newcomers.
    if (proxy.collider->sweptStep_ != step_) add(*proxy.collider);
  }
  SortSweep(carriedOver);
  sweepOrder_.clear();
  for (const SweepKey& key : sweep_) sweepOrder_.push_back(proxies_[key.proxy].collider);
  found_.clear();
  for (std::size_t i = 0; i < sweep_.size(); ++i) {
    const SweepKey& a = sweep_[i];
    // Keys are sorted by left edge, so the first one that starts beyond a's right edge ends the
    // scan. If a spans 0 to 2, a key starting at 2 is still tested, while one at 2.1 stops the
    // loop along with all after it.
    for (std::size_t j = i + 1; j < sweep_.size() && sweep_[j].min.x <= a.max.x; ++j) {
      const SweepKey& b = sweep_[j];
      if (!a.trigger && !b.trigger) continue;
      if (a.max.y < b.min.y || b.max.y < a.min.y || a.max.z < b.min.z || b.max.z < a.min.z) {
        continue;
      }
      const Proxy& pa = proxies_[a.proxy];
      const Proxy& pb = proxies_[b.proxy];
      if (&pa.collider->gameObject() == &pb.collider->gameObject() || !Overlap(pa, pb)) continue;
      // Slots follow creation order, so the lower slot belongs to the earlier-created collider,
      // which Pair keeps as `first`.
      if (a.proxy < b.proxy) {
        found_.push_back({pa.collider, pb.collider});
      } else {
        found_.push_back({pb.collider, pa.collider});
      }
    }
  }
  // The sweep finds pairs from left to right in space; the merge in FixedStep needs them in pair
  // order.
  std::sort(found_.begin(), found_.end(), [](const Pair& x, const Pair& y) {
    return PairBefore(x.first, x.second, y.first, y.second);
  });
}

void PhysicsSystem::SortSweep(std::size_t carriedOver) {
  // By the left edge, ties by creation order: a total order, so any sort gives the same list.
  const auto before = [](const SweepKey& a, const SweepKey& b) {
    return a.min.x != b.min.x ? a.min.x < b.min.x : a.proxy < b.proxy;
  };
  // An insertion sort takes a nearly sorted list in about one pass; when many keys are new or
  // it has to move them far, the general sort finishes the job.
  if (sweep_.size() - carriedOver <= sweep_.size() / 4) {
    std::size_t moves = 0;
    const std::size_t budget = 8 * sweep_.size();
    for (std::size_t i = 1; i < sweep_.size() && moves <= budget; ++i) {
      const SweepKey key = sweep_[i];
      std::size_t j = i;
      for (; j > 0 && before(key, sweep_[j - 1]); --j) sweep_[j] = sweep_[j - 1];
      sweep_[j] = key;
      moves += i - j;
    }
    // Giving up happens only between insertions, so the list still holds each key once and the
    // general sort can take over.
    if (moves <= budget) return;
  }
  std::sort(sweep_.begin(), sweep_.end(), before);
}

void PhysicsSystem::FixedStep() {
  FindOverlaps();
  entered_.clear();
  stayed_.clear();
  exited_.clear();
  // Both lists are in pair order, so one merge splits them into the three reports.
  std::size_t i = 0;
  std::size_t j = 0;
  // For example, with old pairs A-B, A-C and new pairs A-C, B-C: A-B is only in the old list and
  // exits, A-C is in both and stays, B-C is only in the new list and enters.
  while (i < overlaps_.size() || j < found_.size()) {
    if (j == found_.size() ||
        (i < overlaps_.size() && PairBefore(overlaps_[i].first, overlaps_[i].second,
                                            found_[j].first, found_[j].second))) {
      const Pair& gone = overlaps_[i++];
      if (gone.first->participates() && gone.second->participates()) exited_.push_back(gone);
    } else if (i == overlaps_.size() ||
               PairBefore(found_[j].first, found_[j].second, overlaps_[i].first,
                          overlaps_[i].second)) {
      entered_.push_back(found_[j++]);
    } else {
      stayed_.push_back(found_[j++]);
      ++i;
    }
  }
  // The new state is in place before any callback runs, so a collider that stops participating
  // during the reports drops its pairs from it.
  overlaps_.swap(found_);
  Deliver(exited_, Report::Exit);
  Deliver(entered_, Report::Enter);
  Deliver(stayed_, Report::Stay);
}

void PhysicsSystem::Deliver(const std::vector<Pair>& pairs, Report report) {
  for (const Pair& pair : pairs) {
    DeliverTo(*pair.first, *pair.second, report);
    DeliverTo(*pair.second, *pair.first, report);
  }
}

void PhysicsSystem::DeliverTo(Collider& receiverSide, Collider& other, Report report) {
  if (!receiverSide.participates() || !other.participates()) return;
  receiverSide.gameObject().GetComponents(receivers_);
  for (Behaviour* receiver : receivers_) {
    // A callback may switch off either collider, so both are checked again before each behaviour;
    // the behaviour itself may also have been disabled since the list was gathered.
    if (!receiverSide.participates() || !other.participates()) return;
    if (!receiver->isActiveAndEnabled() || receiver->IsDestroyed()) continue;
    switch (report) {
      case Report::Enter: receiver->OnTriggerEnter(other); break;
      case Report::Stay: receiver->OnTriggerStay(other); break;
      case Report::Exit: receiver->OnTriggerExit(other); break;
    }
  }
}

bool PhysicsSystem::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  // Written as a negation so that NaN, for which each comparison is false, is rejected too.
  if (!(maxDistance >= 0)) {
    throw std::invalid_argument(
        "Physics::Raycast: maxDistance must be >= 0 (infinity for no limit)");
  }
  const Vector3 direction = ray.direction.Normalized();
  if (direction.x == 0 && direction.y == 0 && direction.z == 0) {
    throw std::invalid_argument(
        "Physics::Raycast: the ray's direction is zero; give it a direction");
  }
  const Ray unit{ray.origin, direction};
  Collider* nearest = nullptr;
  // Starting at the limit lets one comparison handle both the range and the best hit so far; a hit
  // at exactly maxDistance counts.
  float nearestDistance = maxDistance;
  for (Collider* collider : colliders_) {
    if (!collider->participates()) continue;
    float distance = 0;
    if (!collider->IntersectRay(unit, distance) || distance > nearestDistance) continue;
    // The test for `nearest` lets the first hit at exactly maxDistance through. With a limit of 5
    // and two hits at 5, the first is taken and the second skipped.
    if (nearest && distance == nearestDistance) continue;  // the earlier-created one stays
    nearest = collider;
    nearestDistance = distance;
  }
  if (!nearest) return false;
  hit.collider = nearest;
  hit.distance = nearestDistance;
  hit.point = unit.GetPoint(nearestDistance);
  return true;
}

}  // namespace omnibus
