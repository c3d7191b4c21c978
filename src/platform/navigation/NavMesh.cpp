/*
 * Owns the navigation mesh, its query and the crowd, and keeps agents' objects in step with the
 * crowd. Build creates the three parts, swaps them in and rejoins the enabled agents. FrameStep
 * then warps agents whose objects were moved from outside, passes on changed settings, updates the
 * crowd and lets Settle write the results to the transforms. placedAt_ ties one step to the next:
 * it holds the transform position last written here, so a difference means that something else
 * moved the object.
 */
#include "platform/navigation/NavMesh.h"

#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/log/Log.h"
#include "platform/navigation/NavMeshSystemImpl.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <string>

namespace omnibus {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
/// Nodes of the shared query's search (sampling and the crowd's quick plans).
constexpr int kQueryNodes = 2048;
/// Below this horizontal speed an agent keeps the way it faces. World units per second.
constexpr float kTurnSpeed = 0.01f;
/// How far a walker looks for neighbours to keep apart from, in its own radii. A little more
/// than touching distance: a packed waiting area settles instead of jostling, and each walker
/// weighs only the few beside it.
constexpr float kNeighbourReach = 2.5f;
/// The crowd's neighbour grid has cells three times the radius it is given. This many agent
/// radii make a cell about as wide as a neighbour query, so a query reads four cells or so.
constexpr float kGridRadii = 1.5f;

float Distance(const float* a, const float* b) {
  const float dx = a[0] - b[0];
  const float dy = a[1] - b[1];
  const float dz = a[2] - b[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

/// Agents anticipate turns and keep apart, but sample no avoidance velocities and take no
/// shortcuts off their corridors: the town's crowd must stay cheap at a few hundred walkers.
dtCrowdAgentParams CrowdParams(NavAgent& agent, bool stopped) {
  dtCrowdAgentParams params{};
  params.radius = agent.radius;
  params.height = agent.height;
  params.maxAcceleration = agent.acceleration;
  // Stopping is expressed as a top speed of 0, so the crowd keeps the target and the path for
  // resuming.
  params.maxSpeed = stopped ? 0 : agent.speed;
  // A radius of 0.5 gives a range of 1.25; a radius of 0.1 would give 0.25 and is raised to 0.5.
  params.collisionQueryRange = std::max(agent.radius * kNeighbourReach, 0.5f);
  params.pathOptimizationRange = std::max(agent.radius * 30, 5.0f);  // unused without shortcuts
  params.separationWeight = 1;
  params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_SEPARATION;
  params.obstacleAvoidanceType = 0;
  params.queryFilterType = 0;
  params.userData = &agent;
  return params;
}

float Yaw(Vector3 direction) {
  // The arguments are x then z, so the angle is measured from +z toward +x: (0, 0, 1) gives 0
  // degrees and (1, 0, 0) gives 90.
  return std::atan2(direction.x, direction.z) * (180.0f / std::numbers::pi_v<float>);
}

}  // namespace

// Walks from the agent through the corners the crowd currently knows. With legs of 3 and 4 and the
// target 5 beyond the last corner, the result is 12, and `endKnown` is false because the path may
// still bend on that final stretch. Callers that need no such answer pass nullptr.
float PathDistance(const dtCrowdAgent& agent, bool* endKnown) {
  float distance = 0;
  const float* from = agent.npos;
  for (int i = 0; i < agent.ncorners; ++i) {
    const float* corner = &agent.cornerVerts[i * 3];
    distance += Distance(from, corner);
    from = corner;
  }
  // The crowd drops corners it stands on, so no corners means it is at the corridor's end.
  const bool known =
      agent.ncorners == 0 || (agent.cornerFlags[agent.ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
  if (agent.ncorners == 0 || !known) distance += Distance(from, agent.corridor.getTarget());
  if (endKnown) *endKnown = known;
  return distance;
}

// Keeps recent answers in a small ring, failures included, so repeated questions about one point
// skip the mesh search. On false the caller must not use `nearest`, which stays unwritten when
// there is no query.
bool NavMeshSystem::Impl::Snap(Vector3 point, dtPolyRef& ref, float nearest[3]) const {
  ref = 0;
  if (!query) return false;
  // Compared bit for bit, so a point that only compares equal (0 and -0) is asked afresh.
  const auto same = [&point](const SnapAnswer& answer) {
    return std::bit_cast<std::uint32_t>(answer.point.x) == std::bit_cast<std::uint32_t>(point.x) &&
           std::bit_cast<std::uint32_t>(answer.point.y) == std::bit_cast<std::uint32_t>(point.y) &&
           std::bit_cast<std::uint32_t>(answer.point.z) == std::bit_cast<std::uint32_t>(point.z);
  };
  for (std::size_t i = 0; i < snapAnswerCount; ++i) {
    const SnapAnswer& answer = snapAnswers[i];
    if (!same(answer)) continue;
    ref = answer.ref;
    dtVcopy(nearest, answer.nearest);
    return answer.found;
  }
  const float center[3] = {point.x, point.y, point.z};
  const float extents[3] = {settings.sampleRange, settings.sampleRange, settings.sampleRange};
  float found[3] = {0, 0, 0};
  // The search also succeeds when it finds no polygon, leaving the reference at 0, so both are
  // tested.
  const bool ok = dtStatusSucceed(query->findNearestPoly(center, extents, &filter, &ref, found)) && ref != 0;
  SnapAnswer& answer = snapAnswers[nextSnapAnswer];
  answer.point = point;
  answer.ref = ref;
  dtVcopy(answer.nearest, found);
  answer.found = ok;
  // Once the ring is full, the oldest answer is overwritten next. Until then snapAnswerCount keeps
  // unfilled entries out of the lookup.
  nextSnapAnswer = (nextSnapAnswer + 1) % kSnapAnswers;
  if (snapAnswerCount < kSnapAnswers) ++snapAnswerCount;
  dtVcopy(nearest, found);
  return ok;
}

// Expects an agent without a slot. Success leaves it idle with its own position as destination, so
// a caller that wants it to travel on must call Request afterwards.
bool NavMeshSystem::Impl::Join(NavAgent& agent, Vector3 where) {
  // Before the first Build there is no crowd. The agent stays in `enabled`, and Build joins it
  // then.
  if (!crowd) return false;
  dtPolyRef ref = 0;
  float position[3];
  if (!Snap(where, ref, position)) {
    Log::Warning("NavAgent on '" + agent.gameObject().name +
                 "' is too far from the navigation mesh to join it (more than " +
                 std::to_string(settings.sampleRange) + " units)");
    return false;
  }
  const dtCrowdAgentParams params = CrowdParams(agent, agent.stopped_);
  const int index = crowd->addAgent(position, &params);
  if (index < 0) {
    Log::Warning("NavAgent on '" + agent.gameObject().name + "' cannot join: the crowd is full (" +
                 std::to_string(settings.maxAgents) + " agents; raise NavMeshBuildSettings::maxAgents)");
    return false;
  }
  slots[index] = &agent;
  agent.crowdIndex_ = index;
  agent.idle_ = true;
  agent.leftAtArrival_ = 0;
  agent.destination_ = ToVector(position);
  // addAgent has just received these values, so recording them keeps ApplySettings from sending
  // them again at the next step.
  agent.appliedSpeed_ = agent.speed;
  agent.appliedAcceleration_ = agent.acceleration;
  agent.appliedRadius_ = agent.radius;
  agent.appliedHeight_ = agent.height;
  agent.appliedStopped_ = agent.stopped_;
  Transform& transform = agent.transform();
  transform.SetPosition(ToVector(position));
  // Read back instead of copied from `position`, so that any rounding in the transform is not
  // taken for an outside move at the next step.
  agent.placedAt_ = transform.position();
  return true;
}

// Gives up the slot but leaves the agent in `enabled`, so Warp or Build can join it again. Calling
// it for an agent without a slot does nothing.
void NavMeshSystem::Impl::LeaveCrowd(NavAgent& agent) {
  if (agent.crowdIndex_ < 0) return;
  crowd->removeAgent(agent.crowdIndex_);
  slots[agent.crowdIndex_] = nullptr;
  agent.crowdIndex_ = -1;
  agent.idle_ = true;
  agent.leftAtArrival_ = 0;
}

void NavMeshSystem::Impl::Request(NavAgent& agent, dtPolyRef ref, const float position[3]) {
  crowd->requestMoveTarget(agent.crowdIndex_, ref, position);
  // From here Settle watches the path for arrival or failure, and the agent's queries read the
  // crowd again.
  agent.idle_ = false;
  agent.destination_ = ToVector(position);
}

// Moves an agent by taking it out of the crowd and adding it at the new point, then requesting its
// old target again.
bool NavMeshSystem::Impl::Warp(NavAgent& agent, Vector3 where) {
  dtPolyRef probe = 0;
  float snapped[3];
  // Snapping before anything is changed means that a point too far from the mesh leaves the agent
  // where it was.
  if (!Snap(where, probe, snapped)) return false;
  dtPolyRef targetRef = 0;
  float target[3] = {0, 0, 0};
  // The target is copied out now because leaving the crowd gives up the slot that holds it. An
  // idle agent has none to keep, and targetRef stays 0.
  if (agent.crowdIndex_ >= 0 && !agent.idle_) {
    const dtCrowdAgent& current = CrowdAgent(agent);
    targetRef = current.targetRef;
    dtVcopy(target, current.targetPos);
  }
  LeaveCrowd(agent);
  if (!Join(agent, ToVector(snapped))) return false;
  if (targetRef != 0) Request(agent, targetRef, target);
  return true;
}

void NavMeshSystem::Impl::ApplySettings(NavAgent& agent) {
  // Exact comparison is enough, since the applied values are plain copies of the settings.
  if (agent.speed == agent.appliedSpeed_ && agent.acceleration == agent.appliedAcceleration_ &&
      agent.radius == agent.appliedRadius_ && agent.height == agent.appliedHeight_ &&
      agent.stopped_ == agent.appliedStopped_) {
    return;
  }
  const dtCrowdAgentParams params = CrowdParams(agent, agent.stopped_);
  crowd->updateAgentParameters(agent.crowdIndex_, &params);
  agent.appliedSpeed_ = agent.speed;
  agent.appliedAcceleration_ = agent.acceleration;
  agent.appliedRadius_ = agent.radius;
  agent.appliedHeight_ = agent.height;
  agent.appliedStopped_ = agent.stopped_;
}

// Runs after the crowd's update: first decides whether the journey is over, then moves the object,
// then turns it by at most one step's worth.
void NavMeshSystem::Impl::Settle(NavAgent& agent, float deltaTime) {
  dtCrowdAgent& crowdAgent = EditableAgent(agent);
  if (!agent.idle_) {
    if (crowdAgent.targetState == DT_CROWDAGENT_TARGET_FAILED) {
      // No way there: the agent stands where it is and the distance is unknown.
      crowd->resetMoveTarget(agent.crowdIndex_);
      agent.idle_ = true;
      agent.leftAtArrival_ = kInfinity;
    } else if (crowdAgent.targetState == DT_CROWDAGENT_TARGET_VALID) {
      // Planning can end at a nearer reachable point than the one requested, so the destination
      // follows the corridor's actual end.
      agent.destination_ = ToVector(crowdAgent.corridor.getTarget());
      bool endKnown = false;
      const float left = PathDistance(crowdAgent, &endKnown);
      // Without a known end, `left` may be shorter than the real path and could stop the agent too
      // early. With stoppingDistance 0 the tolerance of 0.1 decides, and a remainder of 0.05 is
      // stored as 0; with stoppingDistance 2, a remainder of 1.6 is stored as 1.6.
      if (endKnown && left <= std::max(agent.stoppingDistance, NavAgent::kArrivalTolerance)) {
        crowd->resetMoveTarget(agent.crowdIndex_);
        agent.idle_ = true;
        agent.leftAtArrival_ = left < NavAgent::kArrivalTolerance ? 0 : left;
      }
    }
  }

  Transform& transform = agent.transform();
  const Vector3 position = ToVector(crowdAgent.npos);
  // An agent that stands still causes no transform write.
  if (position.x != agent.placedAt_.x || position.y != agent.placedAt_.y ||
      position.z != agent.placedAt_.z) {
    transform.SetPosition(position);
    agent.placedAt_ = transform.position();
  }

  const Vector3 heading{crowdAgent.vel[0], 0, crowdAgent.vel[2]};
  // Both sides are squared, which saves a root. A heading near zero has no usable direction, so
  // the rotation is left alone.
  if (heading.x * heading.x + heading.z * heading.z <= kTurnSpeed * kTurnSpeed) return;
  const Vector3 facing = transform.rotation() * Vector3{0, 0, 1};
  const float target = Yaw(heading);
  // An object facing straight up or down has no horizontal direction. Taking the target as its
  // current yaw makes the turn 0.
  const float current = facing.x * facing.x + facing.z * facing.z > 1e-8f ? Yaw(facing) : target;
  // Wraps the difference to -180 ... 180 so the agent turns the short way: from -170 to 170 is
  // 340, which becomes -20. At 120 degrees per second and a step of 0.05 seconds, the clamp then
  // allows -6.
  float turn = std::remainder(target - current, 360.0f);
  const float most = agent.angularSpeed * deltaTime;
  turn = std::clamp(turn, -most, most);
  // Pitch and roll are set to 0, so a turning walker stands upright.
  if (turn != 0) transform.SetRotation(Quaternion::Euler(0, current + turn, 0));
}

NavMeshSystem::NavMeshSystem() : impl_(std::make_unique<Impl>()) {}

NavMeshSystem::~NavMeshSystem() = default;

void NavMeshSystem::Build(const NavMeshBuildSource& source, const NavMeshBuildSettings& settings) {
  // The new mesh, query and crowd are made in locals first. If one of them fails, the exception
  // leaves the old ones and their agents in service.
  auto mesh = BuildDetourMesh(source, settings);
  std::unique_ptr<dtNavMeshQuery, NavMeshFree> query(dtAllocNavMeshQuery());
  if (!query || dtStatusFailed(query->init(mesh.get(), kQueryNodes))) {
    throw std::runtime_error("Navigation mesh build failed: could not make the mesh query");
  }
  std::unique_ptr<dtCrowd, NavMeshFree> crowd(dtAllocCrowd());
  // An agentRadius of 0.5 gives 0.75 and so cells 2.25 wide, close to the 2.5 that a neighbour
  // query of 1.25 each way spans.
  const float gridRadius = std::max(settings.agentRadius * kGridRadii, 0.1f);
  if (!crowd || !crowd->init(settings.maxAgents, gridRadius, mesh.get())) {
    throw std::runtime_error("Navigation mesh build failed: could not make the crowd");
  }

  Impl& impl = *impl_;
  // Agents on the old mesh rejoin the new one where they stand and head on for where they were
  // going; the old slots die with the old crowd.
  struct Heading {
    bool going;
    Vector3 target;
  };
  // Entry i belongs to enabled[i], so the list must keep its order until the second loop has run.
  std::vector<Heading> headings;
  headings.reserve(impl.enabled.size());
  for (NavAgent* agent : impl.enabled) {
    const bool going = agent->crowdIndex_ >= 0 && !agent->idle_;
    // This reads the old crowd through the agent's old index, so it must come before the index is
    // cleared and the crowd replaced.
    headings.push_back({going, going ? ToVector(impl.CrowdAgent(*agent).targetPos) : Vector3{}});
    agent->crowdIndex_ = -1;
  }

  impl.settings = settings;
  // Stored answers hold polygon references of the old mesh and were searched with the old
  // sampleRange, so none may survive the swap.
  impl.snapAnswerCount = 0;
  impl.nextSnapAnswer = 0;
  // The old crowd and query point into the old mesh, so they are replaced, and thereby destroyed,
  // before it.
  impl.crowd = std::move(crowd);
  impl.query = std::move(query);
  impl.mesh = std::move(mesh);
  impl.slots.assign(settings.maxAgents, nullptr);
  impl.enabled.reserve(settings.maxAgents);
  for (std::size_t i = 0; i < impl.enabled.size(); ++i) {
    NavAgent& agent = *impl.enabled[i];
    if (!impl.Join(agent, agent.transform().position()) || !headings[i].going) continue;
    dtPolyRef ref = 0;
    float target[3];
    // Polygon references do not carry over between meshes, so the target is snapped again. If
    // nothing is near it, the agent stays idle where it joined.
    if (impl.Snap(headings[i].target, ref, target)) impl.Request(agent, ref, target);
  }
}

bool NavMeshSystem::built() const { return impl_->mesh != nullptr; }

bool NavMeshSystem::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance) const {
  // Written as a negation so that NaN is rejected as well.
  if (!(maxDistance >= 0)) {
    throw std::invalid_argument("NavMeshSystem::SamplePosition: maxDistance must be >= 0");
  }
  // Set before any return, so a failed call leaves infinities in `hit` and not an earlier result.
  hit = {{kInfinity, kInfinity, kInfinity}, kInfinity, false};
  if (!impl_->query) return false;
  const float center[3] = {source.x, source.y, source.z};
  const float extents[3] = {maxDistance, maxDistance, maxDistance};
  dtPolyRef ref = 0;
  float nearest[3];
  if (dtStatusFailed(impl_->query->findNearestPoly(center, extents, &impl_->filter, &ref, nearest)) ||
      ref == 0) {
    return false;
  }
  const float distance = Distance(center, nearest);
  // The search covers a box, whose corners lie farther away than its sides: for maxDistance 1 they
  // are about 1.73 off. The true distance is therefore checked too.
  if (distance > maxDistance) return false;
  hit = {ToVector(nearest), distance, true};
  return true;
}

int NavMeshSystem::agentCount() const {
  // Counts occupied slots, so enabled agents that are off the mesh are left out.
  return static_cast<int>(std::count_if(impl_->slots.begin(), impl_->slots.end(),
                                        [](const NavAgent* agent) { return agent != nullptr; }));
}

void NavMeshSystem::FrameStep() {
  const float deltaTime = Time::deltaTime();
  Impl& impl = *impl_;
  // While time stands still nothing is processed, and an object moved meanwhile is noticed at the
  // next step that has a positive delta.
  if (deltaTime <= 0 || !impl.crowd) return;
  for (NavAgent* agent : impl.enabled) {
    if (agent->crowdIndex_ < 0) continue;
    const Vector3 now = agent->transform().position();
    // Warp is reached only when the position differs. If it fails before giving up the slot, the
    // agent would still walk from its old place, so it is taken out below.
    if ((now.x != agent->placedAt_.x || now.y != agent->placedAt_.y ||
         now.z != agent->placedAt_.z) &&
        !impl.Warp(*agent, now)) {
      Log::Warning("NavAgent on '" + agent->gameObject().name +
                   "' was moved off the navigation mesh and left it");
      impl.LeaveCrowd(*agent);
    }
    // Tested again because the agent may just have lost its slot, and ApplySettings needs a valid
    // index.
    if (agent->crowdIndex_ >= 0) impl.ApplySettings(*agent);
  }
  const auto start = std::chrono::steady_clock::now();
  impl.crowd->update(deltaTime, nullptr);
  lastCrowdUpdateMicros_ =
      std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  // A separate loop, because the crowd moves its agents together in one update and the results
  // exist only after it.
  for (NavAgent* agent : impl.enabled) {
    if (agent->crowdIndex_ >= 0) impl.Settle(*agent, deltaTime);
  }
}

}  // namespace omnibus
