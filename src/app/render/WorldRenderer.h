#pragma once
// Draws the running scene: every active object with a Look, as seen through the camera, into an
// ImGui draw list. Back to front by layer and, within a layer, by depth; the shadows of whatever
// stands on the ground go down just before it. Keeps its lists from frame to frame, so a
// running city allocates nothing here.
//
// What lies flat and never moves (the sky, the ground, roads and markings, and the shadows of
// what stands still) is under everything else, so the window can keep it as a picture and paint
// it again only when it changes: DrawLayers hands it out apart, and only when it differs from
// last time.

#include "app/render/world/Scene.h"

#include <imgui.h>

#include <cstdint>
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

  /// Draws the same picture as `Draw` in two lists: the still part into `still`, but only when it
  /// differs from what the last call put there (true then: `still` is emptied and filled, and the
  /// caller shows it anew; otherwise the caller keeps showing what it last got), and the rest,
  /// to go over it, into `moving` every call. Camera, screen size and every still object's pose and Look are compared.
  /// [Limit: width, height > 0]
  bool DrawLayers(World& world, const Camera& camera, ImDrawList& still, ImDrawList& moving, float width,
                  float height);
  /// The next DrawLayers repaints `still` whatever it holds (its picture was lost or resized).
  void ForgetStill() { stillKnown_ = false; }
  /// How often DrawLayers has repainted the still part.
  long stillPaints() const { return stillPaints_; }

 private:
  void Gather(World& world, const world::View& view);
  /// A digest of everything the still part's picture depends on.
  std::uint64_t StillKey(const Camera& camera, float width, float height) const;
  void PaintStill(const world::Frame& frame) const;
  void PaintMoving(const world::Frame& frame) const;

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
  bool stillKnown_ = false;
  std::uint64_t stillKey_ = 0;
  long stillPaints_ = 0;
};

}  // namespace omnibus
