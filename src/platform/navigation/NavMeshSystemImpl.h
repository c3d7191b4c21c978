#pragma once
// Inside the navigation system: the Detour mesh, its query and the crowd, and the bookkeeping
// that ties crowd slots to NavAgents. Only the navigation sources include this (it pulls in
// Detour); the game sees NavMesh.h and NavAgent.h.

#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavMesh.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <vector>

namespace omnibus {

struct NavMeshFree {
  void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
  void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
  void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
};

/// Runs Recast over `source` and returns the finished Detour mesh (see NavMeshSystem::Build for
/// what it throws).
std::unique_ptr<dtNavMesh, NavMeshFree> BuildDetourMesh(const NavMeshBuildSource& source,
                                                        const NavMeshBuildSettings& settings);

struct NavMeshSystem::Impl {
  NavMeshBuildSettings settings;
  std::unique_ptr<dtNavMesh, NavMeshFree> mesh;
  std::unique_ptr<dtNavMeshQuery, NavMeshFree> query;
  std::unique_ptr<dtCrowd, NavMeshFree> crowd;
  dtQueryFilter filter;                ///< Every walkable polygon.
  std::vector<NavAgent*> enabled;      ///< Enabled agents, in the order they were enabled.
  std::vector<NavAgent*> slots;        ///< By crowd index; nullptr for a free slot.

  /// The mesh point nearest `point` within settings.sampleRange on each axis.
  bool Snap(Vector3 point, dtPolyRef& ref, float nearest[3]) const;
  /// The last few answers of Snap, which depends on nothing but the point while the mesh stands:
  /// a crowd waiting for the same spot asks for it again every frame. Emptied by a new mesh.
  struct SnapAnswer {
    Vector3 point;
    dtPolyRef ref;
    float nearest[3];
    bool found;
  };
  static constexpr std::size_t kSnapAnswers = 4;
  mutable SnapAnswer snapAnswers[kSnapAnswers] = {};
  mutable std::size_t snapAnswerCount = 0;
  mutable std::size_t nextSnapAnswer = 0;
  /// Puts an enabled agent into the crowd at the mesh point nearest `where`, idle there.
  bool Join(NavAgent& agent, Vector3 where);
  /// Takes the agent out of the crowd (it stays enabled).
  void LeaveCrowd(NavAgent& agent);
  /// Moves an agent at once, keeping a destination it had not reached.
  bool Warp(NavAgent& agent, Vector3 where);
  void Request(NavAgent& agent, dtPolyRef ref, const float position[3]);
  /// Hands changed speed, acceleration, size or stopped state to the crowd.
  void ApplySettings(NavAgent& agent);
  /// Arrival, failure and the written-back pose, after a crowd update.
  void Settle(NavAgent& agent, float deltaTime);

  const dtCrowdAgent& CrowdAgent(const NavAgent& agent) const {
    return *crowd->getEditableAgent(agent.crowdIndex_);
  }
  dtCrowdAgent& EditableAgent(const NavAgent& agent) {
    return *crowd->getEditableAgent(agent.crowdIndex_);
  }
};

/// Length of the agent's path from where it stands: through its known corners, then straight on
/// to the end of the corridor when the corners stop short of it.
float PathDistance(const dtCrowdAgent& agent, bool* endKnown);

inline Vector3 ToVector(const float* v) { return {v[0], v[1], v[2]}; }

}  // namespace omnibus
