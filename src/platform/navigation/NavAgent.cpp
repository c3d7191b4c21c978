/*
 * Answers for one walker by translating its calls into state of the Detour crowd held by the
 * navigation system. An agent can be registered (system_ set) without having a place in the crowd
 * (crowdIndex_ at -1), for example when it stands too far from the mesh. While idle_ is set, path
 * queries answer from stored values instead of the crowd's.
 */
#include "platform/navigation/NavAgent.h"

#include "platform/core/World.h"
#include "platform/navigation/NavMeshSystemImpl.h"

#include <algorithm>
#include <limits>

namespace omnibus {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
/// A destination this close to the one being headed for keeps the current path.
constexpr float kSameDestination = 1e-3f;

}  // namespace

void NavAgent::Attach() {
  if (system_ != nullptr || !isActiveAndEnabled()) return;
  system_ = &gameObject().world().system<NavMeshSystem>();
  NavMeshSystem::Impl& impl = *system_->impl_;
  // Registered before joining, and kept when Join fails, so that a later Build or Warp can still
  // place the agent.
  impl.enabled.push_back(this);
  impl.Join(*this, transform().position());
}

void NavAgent::OnEnable() { Attach(); }

void NavAgent::OnDisable() {
  if (system_ == nullptr) return;
  NavMeshSystem::Impl& impl = *system_->impl_;
  impl.LeaveCrowd(*this);
  // Attach sets system_ and adds the list entry together, so the search finds this agent.
  impl.enabled.erase(std::find(impl.enabled.begin(), impl.enabled.end(), this));
  system_ = nullptr;
}

bool NavAgent::SetDestination(Vector3 target) {
  Attach();
  if (crowdIndex_ < 0) return false;
  NavMeshSystem::Impl& impl = *system_->impl_;
  dtPolyRef ref = 0;
  float position[3];
  if (!impl.Snap(target, ref, position)) return false;
  const dtCrowdAgent& agent = impl.CrowdAgent(*this);
  // The snapped point is compared, so asking every frame for an unmoved target does not restart
  // planning. An idle agent always makes a new request, even for the same place.
  if (!idle_ && dtVdist(position, agent.targetPos) < kSameDestination) return true;
  impl.Request(*this, ref, position);
  return true;
}

Vector3 NavAgent::destination() const { return crowdIndex_ >= 0 ? destination_ : transform().position(); }

bool NavAgent::isStopped() const { return stopped_; }

void NavAgent::SetStopped(bool stopped) {
  stopped_ = stopped;
  // Off the mesh only the flag is kept; Join hands it to the crowd later.
  if (crowdIndex_ < 0) return;
  NavMeshSystem::Impl& impl = *system_->impl_;
  // ApplySettings only lowers the top speed to 0, which alone would let the agent brake at its
  // acceleration. Clearing the velocities halts it at once.
  if (stopped) {
    dtCrowdAgent& agent = impl.EditableAgent(*this);
    dtVset(agent.vel, 0, 0, 0);
    dtVset(agent.nvel, 0, 0, 0);
    dtVset(agent.dvel, 0, 0, 0);
  }
  impl.ApplySettings(*this);
}

bool NavAgent::pathPending() const {
  if (crowdIndex_ < 0 || idle_) return false;
  const dtCrowdAgent& agent = system_->impl_->CrowdAgent(*this);
  const bool planning = agent.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
                        agent.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                        agent.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
  // A replan of a path already walked is the crowd's own business, not a pending request.
  return planning && !agent.targetReplan;
}

bool NavAgent::hasPath() const {
  if (crowdIndex_ < 0 || idle_) return false;
  const dtCrowdAgent& agent = system_->impl_->CrowdAgent(*this);
  // During a replan the target state is not VALID, yet the agent still has its earlier corridor,
  // so it counts as having a path.
  return agent.targetState == DT_CROWDAGENT_TARGET_VALID || (agent.targetReplan && !pathPending());
}

float NavAgent::remainingDistance() const {
  if (crowdIndex_ < 0) return kInfinity;
  if (idle_) return leftAtArrival_;
  if (pathPending()) return kInfinity;
  const float left = PathDistance(system_->impl_->CrowdAgent(*this), nullptr);
  // 0.08 reads as 0, while 0.3 is returned as it is.
  return left < kArrivalTolerance ? 0 : left;
}

Vector3 NavAgent::velocity() const {
  if (crowdIndex_ < 0) return {};
  return ToVector(system_->impl_->CrowdAgent(*this).vel);
}

Vector3 NavAgent::steeringTarget() const {
  if (crowdIndex_ < 0) return transform().position();
  const dtCrowdAgent& agent = system_->impl_->CrowdAgent(*this);
  if (!hasPath() || agent.ncorners == 0) return ToVector(agent.npos);
  // The corners are packed as x, y, z triples, nearest first, so the array's start is the next
  // corner.
  return ToVector(agent.cornerVerts);
}

bool NavAgent::isOnNavMesh() const { return crowdIndex_ >= 0; }

bool NavAgent::Warp(Vector3 position) {
  Attach();
  if (system_ == nullptr) return false;
  NavMeshSystem::Impl& impl = *system_->impl_;
  return crowdIndex_ < 0 ? impl.Join(*this, position) : impl.Warp(*this, position);
}

}  // namespace omnibus
