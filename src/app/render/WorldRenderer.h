#pragma once
// Draws the running scene: every active object with a Look, as seen through the camera, into an
// ImGui draw list. Back to front by layer and, within a layer, by depth; the shadows of whatever
// stands on the ground go down just before it. Keeps its lists from frame to frame, so a
// running city allocates nothing here.

#include "app/render/world/Scene.h"

#include <imgui.h>

#include <vector>

namespace omnibus {

class Camera;
class World;

class WorldRenderer {
 public:
  /// Draws the sky, then every active Look of `world` as seen through `camera`, into `list`
  /// (ImGui pixel coordinates: origin top-left, y down) for a screen of width x height pixels.
  /// Text uses ImGui's current font. [Limit: width, height > 0]
  void Draw(World& world, const Camera& camera, ImDrawList& list, float width, float height);

 private:
  void Gather(World& world, const world::View& view);

  std::vector<GameObject*> roots_;
  /// Objects still to visit, with the scale their parents give them.
  struct Visit {
    GameObject* object;
    Vector3 parentScale;
  };
  std::vector<Visit> stack_;
  std::vector<world::Item> items_;
  Colour sky_;
  /// The town's ground this frame (the first Ground slab), whose top hides the sky; none if its
  /// `look` is null.
  world::Item ground_;
};

}  // namespace omnibus
