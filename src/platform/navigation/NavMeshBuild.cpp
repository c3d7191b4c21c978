// From walkable triangles to a Detour mesh: one solo tile, watershed regions, polygons of up to
// six sides, with the obstacles cut out before the agent radius is eroded so walkers keep clear
// of them as they do of edges.

#include "platform/core/Quaternion.h"
#include "platform/log/Log.h"
#include "platform/navigation/NavMeshSystemImpl.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

namespace omnibus {
namespace {

/// Recast reports problems through its context; they belong in the platform log.
class BuildLog : public rcContext {
 public:
  // The base constructor switches logging and timing on together; timing goes off again because
  // nothing here reads it.
  BuildLog() : rcContext(true) { enableTimer(false); }

 protected:
  void doLog(const rcLogCategory category, const char* message, const int length) override {
    // The text is taken by its given length. Progress messages match neither branch below and are
    // dropped.
    const std::string line = "Navigation mesh build: " + std::string(message, length);
    if (category == RC_LOG_ERROR) {
      Log::Error(line);
    } else if (category == RC_LOG_WARNING) {
      Log::Warning(line);
    }
  }
};

// Makes a Recast free function part of the deleter's type, so the pointers carry no extra state
// and each finished stage is released when a later step throws.
template <class T, void (*Free)(T*)>
struct RecastFree {
  void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RecastFree<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield, RecastFree<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, RecastFree<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RecastFree<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail =
    std::unique_ptr<rcPolyMeshDetail, RecastFree<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

/// Polygon flag every walkable polygon carries; Detour's default filter needs one set.
constexpr unsigned short kWalkFlag = 1;

// For build steps that fail at run time; bad arguments throw std::invalid_argument instead.
// Callers put the null test first, so a failed allocation short-circuits before it is
// dereferenced.
void Require(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("Navigation mesh build failed: ") + what);
}

void CheckSettings(const NavMeshBuildSettings& s) {
  auto check = [](bool ok, const char* message) {
    if (!ok) throw std::invalid_argument(message);
  };
  check(std::isfinite(s.agentRadius) && s.agentRadius >= 0,
        "NavMeshBuildSettings::agentRadius must be finite and >= 0");
  check(std::isfinite(s.agentHeight) && s.agentHeight > 0,
        "NavMeshBuildSettings::agentHeight must be finite and > 0");
  check(std::isfinite(s.agentClimb) && s.agentClimb >= 0,
        "NavMeshBuildSettings::agentClimb must be finite and >= 0");
  // NaN fails both comparisons and infinity fails the upper one, so this range needs no isfinite
  // test.
  check(s.maxSlope >= 0 && s.maxSlope <= 90, "NavMeshBuildSettings::maxSlope must be 0 to 90 degrees");
  check(std::isfinite(s.cellSize) && s.cellSize > 0, "NavMeshBuildSettings::cellSize must be > 0");
  check(std::isfinite(s.cellHeight) && s.cellHeight > 0,
        "NavMeshBuildSettings::cellHeight must be > 0");
  check(s.maxAgents >= 1 && s.maxAgents <= 1024, "NavMeshBuildSettings::maxAgents must be 1 to 1024");
  check(std::isfinite(s.sampleRange) && s.sampleRange > 0,
        "NavMeshBuildSettings::sampleRange must be > 0");
}

/// The four corners of a box's footprint at height y, turned by its yaw, in winding order.
std::array<Vector3, 4> Footprint(const NavMeshBox& box, float y) {
  const Quaternion turn = Quaternion::Euler(0, box.yawDegrees, 0);
  const float hx = box.size.x * 0.5f;
  const float hz = box.size.z * 0.5f;
  // With size x 4, size z 2, no yaw and a centre at x 10, z 5, the (x, z) corners are (8, 4), (8,
  // 6), (12, 6), (12, 4).
  const std::array<Vector3, 4> local{Vector3{-hx, 0, -hz}, Vector3{-hx, 0, hz}, Vector3{hx, 0, hz},
                                     Vector3{hx, 0, -hz}};
  std::array<Vector3, 4> corners;
  for (std::size_t i = 0; i < 4; ++i) {
    const Vector3 p = turn * local[i];
    corners[i] = {box.center.x + p.x, y, box.center.z + p.z};
  }
  return corners;
}

}  // namespace

void NavMeshBuildSource::AddGround(const NavMeshBox& box) {
  // Taken before the corners are appended, so the new indices point past whatever the source
  // already holds.
  const int first = static_cast<int>(vertices.size());
  for (const Vector3& corner : Footprint(box, box.center.y + box.size.y * 0.5f)) {
    vertices.push_back(corner);
  }
  // Both triangles share the diagonal from corner 0 to corner 2 and keep the upward winding that
  // walkable ground needs. With four vertices already present this adds 4, 5, 6 and 4, 6, 7.
  for (const int i : {0, 1, 2, 0, 2, 3}) indices.push_back(first + i);
}

void NavMeshBuildSource::AddObstacle(const NavMeshBox& box) { obstacles.push_back(box); }

std::unique_ptr<dtNavMesh, NavMeshFree> BuildDetourMesh(const NavMeshBuildSource& source,
                                                        const NavMeshBuildSettings& settings) {
  // Comes first because the cell sizes are divisors further down.
  CheckSettings(settings);
  if (source.indices.size() % 3 != 0) {
    throw std::invalid_argument("NavMeshBuildSource::indices must hold three indices per triangle");
  }
  const int vertexCount = static_cast<int>(source.vertices.size());
  // Recast looks vertices up by these indices without checking them, so a stray one has to be
  // stopped here.
  for (const int index : source.indices) {
    if (index < 0 || index >= vertexCount) {
      throw std::invalid_argument("NavMeshBuildSource::indices: index " + std::to_string(index) +
                                  " is outside the " + std::to_string(vertexCount) + " vertices");
    }
  }
  const int triangleCount = static_cast<int>(source.indices.size() / 3);
  if (triangleCount == 0) {
    throw std::runtime_error("Navigation mesh build: the source has no walkable triangles");
  }

  // Recast reads vertices as one packed run of three floats each.
  std::vector<float> vertices;
  vertices.reserve(source.vertices.size() * 3);
  for (const Vector3& v : source.vertices) vertices.insert(vertices.end(), {v.x, v.y, v.z});

  rcConfig cfg{};
  cfg.cs = settings.cellSize;
  cfg.ch = settings.cellHeight;
  cfg.walkableSlopeAngle = settings.maxSlope;
  // Limits become whole cells, rounded to the cautious side: height and radius up, climb down. A
  // radius of 0.6 at cell size 0.25 takes 3 cells, and a climb of 0.35 at cell height 0.1 allows
  // 3.
  cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
  // Twelve world units expressed in cells, 48 at the default cell size.
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Region areas count cells, so their ground size follows the cell size: at 0.25, 64 cells are 4
  // square units and 400 cells are 25. Isolated regions below the first are dropped; those below
  // the second are merged into neighbours where possible.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = cfg.cs * 6;
  cfg.detailSampleMaxError = cfg.ch;
  rcCalcBounds(vertices.data(), vertexCount, cfg.bmin, cfg.bmax);
  cfg.bmax[1] += settings.agentHeight;  // headroom above the highest ground
  // Recast rounds surfaces up to the next cell boundary; starting the grid just under the lowest
  // ground keeps flat ground at its own height instead of a cell above it.
  cfg.bmin[1] -= cfg.ch * 0.999f;
  // Height here is the number of cells along z, not a vertical measure. Ground of 120 x 120 at
  // cell size 0.25 gives 480 x 480.
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  BuildLog log;
  Heightfield solid(rcAllocHeightfield());
  Require(solid && rcCreateHeightfield(&log, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch),
          "could not make the heightfield (is the ground too large for the cell size?)");
  // Everything starts unwalkable, and marking raises only triangles whose upward normal is within
  // the slope limit. Ground wound the wrong way therefore stays unwalkable.
  std::vector<unsigned char> areas(triangleCount, RC_NULL_AREA);
  rcMarkWalkableTriangles(&log, cfg.walkableSlopeAngle, vertices.data(), vertexCount,
                          source.indices.data(), triangleCount, areas.data());
  // Unwalkable triangles are rasterized as well, so they can still take headroom from ground
  // beneath them.
  Require(rcRasterizeTriangles(&log, vertices.data(), vertexCount, source.indices.data(),
                               areas.data(), triangleCount, *solid, cfg.walkableClimb),
          "could not rasterize the ground");
  // This filter can make a span walkable again when it is a small step above walkable ground,
  // while the next two only take spans away. Run after them, it could bring back ledges they had
  // removed.
  rcFilterLowHangingWalkableObstacles(&log, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&log, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&log, cfg.walkableHeight, *solid);

  CompactHeightfield compact(rcAllocCompactHeightfield());
  Require(compact && rcBuildCompactHeightfield(&log, cfg.walkableHeight, cfg.walkableClimb,
                                               *solid, *compact),
          "could not compact the heightfield");
  // Later stages read only the compact form, so the larger grid's memory is given back early.
  solid.reset();
  for (const NavMeshBox& box : source.obstacles) {
    float footprint[12];
    int k = 0;
    for (const Vector3& corner : Footprint(box, 0)) {
      // Marking uses only x and z of these corners; the vertical range is passed separately, which
      // is why the footprint is made at height 0.
      footprint[k++] = corner.x;
      footprint[k++] = corner.y;
      footprint[k++] = corner.z;
    }
    // With agent height 2, a box from 3 to 5 blocks floor between 1 and 5, so ground at 0 under it
    // stays walkable.
    const float bottom = box.center.y - box.size.y * 0.5f;
    const float top = box.center.y + box.size.y * 0.5f;
    // Floor up to a head's height below the box is blocked too: a walker would hit it.
    rcMarkConvexPolyArea(&log, footprint, 4, bottom - settings.agentHeight, top, RC_NULL_AREA,
                         *compact);
  }
  // Pulls the walkable area in from every border, so the finished mesh describes where an agent's
  // centre may be, not its outline.
  Require(rcErodeWalkableArea(&log, cfg.walkableRadius, *compact), "could not erode the agent radius");
  // The watershed split into regions floods outward from the cells farthest from a border, so
  // these distances must exist first.
  Require(rcBuildDistanceField(&log, *compact), "could not build the distance field");
  // The border size is 0 because a single tile has no neighbours to line up with.
  Require(rcBuildRegions(&log, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea),
          "could not build regions");

  ContourSet contours(rcAllocContourSet());
  Require(contours && rcBuildContours(&log, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen,
                                      *contours),
          "could not trace contours");
  PolyMesh polys(rcAllocPolyMesh());
  Require(polys && rcBuildPolyMesh(&log, *contours, cfg.maxVertsPerPoly, *polys),
          "could not build polygons");
  // Steep, wrongly wound or fully covered ground can get this far without a failed step, so an
  // empty result is caught by its count.
  if (polys->npolys == 0) {
    throw std::runtime_error(
        "Navigation mesh build: no walkable ground is left (check the ground's winding, its "
        "slope and the obstacles covering it)");
  }
  PolyMeshDetail detail(rcAllocPolyMeshDetail());
  // Surface heights are sampled from the compact heightfield, which therefore has to live until
  // this point.
  Require(detail && rcBuildPolyMeshDetail(&log, *polys, *compact, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *detail),
          "could not build the detail mesh");

  // Recast leaves the flags at zero for the caller, and they must be set before the mesh data is
  // packed.
  for (int i = 0; i < polys->npolys; ++i) {
    polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
  }
  // Only borrows the arrays of the polygon and detail meshes; both must outlive the packing call,
  // which copies them into its own buffer.
  dtNavMeshCreateParams params{};
  params.verts = polys->verts;
  params.vertCount = polys->nverts;
  params.polys = polys->polys;
  params.polyAreas = polys->areas;
  params.polyFlags = polys->flags;
  params.polyCount = polys->npolys;
  params.nvp = polys->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  // World units here, unlike the cell counts in the Recast configuration.
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = settings.agentClimb;
  rcVcopy(params.bmin, polys->bmin);
  rcVcopy(params.bmax, polys->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  // The bounding volume tree speeds up finding polygons near a point.
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int dataSize = 0;
  Require(dtCreateNavMeshData(&params, &data, &dataSize),
          "could not pack the mesh (too many vertices for one tile: raise the cell size)");
  std::unique_ptr<dtNavMesh, NavMeshFree> mesh(dtAllocNavMesh());
  // On success the mesh owns the buffer and frees it with the tile. On failure ownership has not
  // passed, so it is freed here before Require throws.
  if (!mesh || dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);
    Require(false, "could not initialise the Detour mesh");
  }
  return mesh;
}

}  // namespace omnibus
