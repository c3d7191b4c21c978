#pragma once
// Draws the running scene: every active object with a Look, as seen through the camera, into an
// ImGui draw list. Back to front by layer and, within a layer, by depth; the shadows of whatever
// stands on the ground go down just before it. Keeps its lists from frame to frame, so a
// running city allocates nothing here.
//
// What lies flat and never moves (the sky, the ground, roads and markings, and the shadows of
// what stands still) is under everything else, so the window can keep it as a picture and paint
// it again only when it changes: DrawLayers hands it out apart, and only when it differs from
// last time. What stands still (buildings, landmarks, benches, lamps) cannot go under the rest,
// since walkers and buses pass behind it; DrawLayers paints each one's still part into a piece
// of a second picture, the sheet, and shows the piece in its place among the moving things,
// with its moving part (a flag, a clock's hands) over it.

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

  /// The picture the still parts of standing things are kept in, as the window holds it.
  struct Sheet {
    ImTextureID texture = nullptr;
    /// ImGui points, as many texels to a point as the screen has pixels; rows bottom to top, as
    /// GL keeps them.
    ImVec2 size;
    /// Draw callbacks that switch blending to the sheet's premultiplied colours and back.
    ImDrawCallback premultiplied = nullptr;
    ImDrawCallback straight = nullptr;
  };

  /// Draws the same picture as `Draw` in three lists: the still part into `still` and the still
  /// parts of standing things into `kept` (laid out on `sheet`, ImGui points from its top-left),
  /// but only when they differ from what the last call put there (true then: both are emptied and
  /// filled, and the caller paints them anew; otherwise the caller keeps what it last got), and
  /// the rest, to go over `still` and show pieces of the sheet, into `moving` every call. Camera,
  /// screen size and every still object's pose and Look are compared. What does not fit on the
  /// sheet is painted whole into `moving`. [Limit: width, height > 0; sheet.size > 0]
  bool DrawLayers(World& world, const Camera& camera, ImDrawList& still, ImDrawList& kept, const Sheet& sheet,
                  ImDrawList& moving, float width, float height);
  /// The next DrawLayers repaints `still` and `kept` whatever they hold (a picture was lost or resized).
  void ForgetStill() { stillKnown_ = false; }
  /// How often DrawLayers has repainted the still part.
  long stillPaints() const { return stillPaints_; }

 private:
  void Gather(World& world, const world::View& view);
  /// A digest of everything the still part's picture depends on.
  std::uint64_t StillKey(const Camera& camera, float width, float height) const;
  void PaintStill(const world::Frame& frame) const;
  /// Paints every kept shape's still part into `frame.list`, each moved to a piece of `sheet`.
  void PaintKept(const world::Frame& frame, const Sheet& sheet, float width, float height);
  /// Paints what goes over the still part; kept shapes as their pieces of `sheet` when given one.
  void PaintMoving(const world::Frame& frame, const Sheet* sheet) const;

  /// Where one kept shape's still part is on the sheet and on the screen (ImGui points).
  struct Piece {
    const Look* look;
    ImVec2 screenMin, screenMax;
    ImVec2 uvMin, uvMax;
    bool onSheet;  ///< False: it did not fit, and is painted whole every frame.
  };
  /// This paint's pieces, by Look.
  std::vector<Piece> pieces_;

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
