#pragma once
// Flat-shaded solids: faces given by world points, drawn only when they face the camera and lit
// by the sun, so a box shows its roof and the fronts the camera sees.

#include "app/render/world/Scene.h"

namespace omnibus::world {

/// The corners of a box, indexed by sign bits: 1 for +x, 2 for +y, 4 for +z.
struct BoxCorners {
  Vector3 at[8];
};

/// The corners of `item`'s Look box, shrunk or grown by the box-unit ranges given (-1...1 spans
/// the whole box), so parts of a shape can be laid out inside it.
BoxCorners BoxOf(const Item& item, float x0 = -1, float x1 = 1, float y0 = -1, float y1 = 1, float z0 = -1,
                 float z1 = 1);

/// Brightness factor for a face with outward `normal` (unit).
float SunShade(Vector3 normal);
/// True when the face a, b, c (counter-clockwise seen from outside) faces the camera.
bool FacesCamera(const Frame& frame, Vector3 a, Vector3 b, Vector3 c);
/// A flat face of 3 or 4 world points, counter-clockwise seen from outside, shaded by the sun.
/// Returns whether it faced the camera (and so was drawn).
bool PaintFace(const Frame& frame, const Vector3* points, int count, Colour colour);
/// The six faces of a box; the top in `top`, the walls in `sides`.
void PaintBox(const Frame& frame, const BoxCorners& box, Colour top, Colour sides);

/// Face `index` of a box (0 top, 1 bottom, 2 front -z, 3 back +z, 4 left -x, 5 right +x) as four
/// points, counter-clockwise seen from outside.
void BoxFace(const BoxCorners& box, int index, Vector3 out[4]);
/// A quad on the side of `item`'s box, in box units: x from x0 to x1 and y from y0 to y1 on the
/// wall at z = `wall` (-1 the front, 1 the back), lifted a hair off it. Drawn in `colour`,
/// unshaded, when that wall faces the camera; returns whether it did.
bool PaintOnWallZ(const Frame& frame, const Item& item, float wall, float x0, float x1, float y0, float y1,
                  Colour colour);
/// The same on the walls at x = `wall` (z runs along them).
bool PaintOnWallX(const Frame& frame, const Item& item, float wall, float z0, float z1, float y0, float y1,
                  Colour colour);

}  // namespace omnibus::world
