#pragma once
// What a shape painter is handed: one object with its Look and world pose, and the frame it is
// drawn in (the list, the view, the font, the clock).

#include "app/render/world/View.h"
#include "platform/core/Colour.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

#include <imgui.h>

namespace omnibus {

class GameObject;
class Look;

namespace world {

/// Which part of a shape a painter draws: buildings keep most of themselves still, and the window
/// keeps that part as a picture while a flag or a clock's hands go on moving over it.
enum class Part { Whole, Still, Moving };

/// The frame every painter draws into.
struct Frame {
  ImDrawList& list;
  const View& view;
  ImFont* font;     ///< The game's font; text is skipped without one.
  float time;       ///< Game seconds, for motion that follows the game's pace.
  float realTime;   ///< Real seconds, for motion that keeps going when the game is paused.
  Part part = Part::Whole;
  bool still() const { return part != Part::Moving; }
  bool moving() const { return part != Part::Still; }
  /// Light falling on the town (unit, pointing towards the sun): fronts catch some, roofs most.
  static constexpr Vector3 kSun{-0.36f, 0.82f, -0.45f};
};

/// One drawable object, posed for this frame.
struct Item {
  const Look* look = nullptr;
  GameObject* object = nullptr;
  Vector3 position;    ///< World position of the object.
  Quaternion rotation; ///< World rotation.
  Vector3 scale{1, 1, 1};  ///< Product of the local scales up the parents.
  float depth = 0;     ///< View depth of the shape's foot; larger is farther.
  int order = 0;       ///< Visit order this frame, to keep equal depths steady.

  /// A point of the object's local space (the Look's size and offset are in it), in the world.
  Vector3 World(Vector3 local) const {
    return position + rotation * Vector3{local.x * scale.x, local.y * scale.y, local.z * scale.z};
  }
  /// The centre of the Look's box, in the world.
  Vector3 Centre() const;
  /// A point of the Look's box given in box units: -1 to 1 on each axis from its centre.
  Vector3 Box(float u, float v, float w) const;
  /// Full extents of the Look's box in world units (scale included).
  Vector3 Extent() const;
};

}  // namespace world
}  // namespace omnibus
