#pragma once
// The walkable ground of a scene as a navigation mesh, and the crowd that walks on it.
//
// Scene content describes its ground and its obstacles in a NavMeshBuildSource and calls
// World::current().system<NavMeshSystem>().Build(...) when the scene is built. From then on every
// enabled NavAgent (NavAgent.h) walks on that mesh, and once per frame (after every Update) the
// system advances them all by Time::deltaTime() and writes their positions and rotations back to
// their transforms. Nothing in a frame allocates once the mesh is built and the agents have
// joined.

#include "platform/core/Vector3.h"
#include "platform/core/WorldSystem.h"

#include <memory>
#include <vector>

namespace omnibus {

class NavAgent;

/// An upright box turned about the vertical axis: a patch of ground or an obstacle.
struct NavMeshBox {
  Vector3 center;         ///< World units.
  Vector3 size;           ///< Full edge lengths along the box's own axes. [Limit: each >= 0]
  float yawDegrees = 0;   ///< Turn about +y, as Quaternion::Euler(0, yawDegrees, 0).
};

/// What a scene can walk on and what it cannot walk through.
struct NavMeshBuildSource {
  /// Walkable triangles in world units: three indices into `vertices` per triangle, wound so
  /// that (v1 - v0) x (v2 - v0) points up. Triangles steeper than the settings' maxSlope are
  /// not walkable.
  std::vector<Vector3> vertices;
  std::vector<int> indices;  ///< [Limit: a multiple of 3, each in [0, vertices.size())]
  /// Cut out of the walkable ground, together with a margin of the agent radius around them:
  /// the floor under a box (up to agentHeight below its bottom) is not walkable.
  std::vector<NavMeshBox> obstacles;

  /// Adds the top face of `box` to the walkable triangles.
  void AddGround(const NavMeshBox& box);
  void AddObstacle(const NavMeshBox& box);
};

/// How the mesh is sampled and which walkers it is made for. The defaults suit agents of the
/// default NavAgent size on flat town ground.
struct NavMeshBuildSettings {
  float agentRadius = 0.5f;   ///< Walkers keep this far from edges and obstacles. World units. [Limit: >= 0]
  float agentHeight = 2;      ///< Headroom a walker needs. World units. [Limit: > 0]
  float agentClimb = 0.4f;    ///< Highest step a walker takes. World units. [Limit: >= 0]
  float maxSlope = 45;        ///< Steepest walkable ground. Degrees. [Limit: 0 to 90]
  float cellSize = 0.25f;     ///< Horizontal sampling step; finer is slower to build. World units. [Limit: > 0]
  float cellHeight = 0.1f;    ///< Vertical sampling step. World units. [Limit: > 0]
  /// Most agents in the crowd at once; agents enabled beyond it stay off the mesh (with a
  /// warning). [Limit: 1 to 1024]
  int maxAgents = 256;
  /// How far around a requested point (a destination, an agent's placement) the nearest mesh
  /// point is looked for, horizontally and vertically. World units. [Limit: > 0]
  float sampleRange = 4;
};

/// The result of NavMeshSystem::SamplePosition.
struct NavMeshHit {
  Vector3 position;      ///< The nearest point on the mesh; all infinity when nothing was found.
  float distance = 0;    ///< From the source point to `position`; infinity when nothing was found.
  bool hit = false;      ///< A point was found within the distance asked for.
};

class NavMeshSystem : public WorldSystem {
 public:
  NavMeshSystem();
  ~NavMeshSystem() override;

  /// Replaces the mesh (and the crowd) with one built from `source`; every enabled agent joins
  /// the new crowd at its current position and keeps heading for its destination. Takes about a
  /// tenth of a second for 120 x 120 units of town at the default cell size: call it when a
  /// scene loads, not during play.
  /// Throws std::invalid_argument for settings out of their limits or indices out of range,
  /// std::runtime_error when the source yields no walkable ground.
  void Build(const NavMeshBuildSource& source, const NavMeshBuildSettings& settings);
  /// A mesh has been built.
  bool built() const;

  /// The point of the mesh nearest to `source`, if one lies within `maxDistance` of it
  /// (straight-line distance). False (and `hit` filled as documented) without a mesh or
  /// when none is that close. [Limit: maxDistance >= 0]
  bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance) const;

  /// Agents walking in the crowd now (enabled and placed on the mesh).
  int agentCount() const;
  /// Wall time the crowd's own update took in the last FrameStep that moved agents, without the
  /// settings, placements and write-backs around it: the floor of a frame's walking cost.
  /// Microseconds.
  double lastCrowdUpdateMicros() const { return lastCrowdUpdateMicros_; }

  /// Advances the crowd by Time::deltaTime() (nothing at all when that is 0): applies each
  /// agent's settings and placement first, then moves every agent, then writes the positions
  /// and rotations back to the transforms.
  void FrameStep() override;

 private:
  friend class NavAgent;
  struct Impl;
  std::unique_ptr<Impl> impl_;
  double lastCrowdUpdateMicros_ = 0;
};

}  // namespace omnibus
