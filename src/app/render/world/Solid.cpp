/*
 * Turns box-unit ranges into world corners, then into screen polygons that are drawn only when
 * their winding shows the outer side. Corner order therefore carries the meaning: the face table
 * and the wall helpers list points so that the cross product of successive edges points outwards,
 * and the same order serves both culling and sunlight. Nothing here sorts by depth, so later calls
 * paint over earlier ones and callers must draw from back to front.
 */
#include "app/render/world/Solid.h"

#include "app/render/world/Ink.h"

#include <algorithm>
#include <cmath>

namespace omnibus::world {
namespace {

Vector3 Cross(Vector3 a, Vector3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Counter-clockwise seen from outside, by corner index.
constexpr int kFaces[6][4] = {{2, 6, 7, 3}, {0, 1, 5, 4}, {0, 2, 3, 1}, {4, 5, 7, 6}, {0, 4, 6, 2}, {1, 3, 7, 5}};

}  // namespace

BoxCorners BoxOf(const Item& item, float x0, float x1, float y0, float y1, float z0, float z1) {
  BoxCorners box;
  for (int i = 0; i < 8; ++i) {
    box.at[i] = item.Box(i & 1 ? x1 : x0, i & 2 ? y1 : y0, i & 4 ? z1 : z0);
  }
  return box;
}

// Faces turned from the sun stay at 0.64. A level roof gets 0.64 + 0.4 * 0.82 = 0.968, and an
// unrotated front wall 0.64 + 0.4 * 0.45 = 0.82.
float SunShade(Vector3 normal) { return 0.64f + 0.4f * std::max(0.0f, Dot(normal, Frame::kSun)); }

bool FacesCamera(const Frame& frame, Vector3 a, Vector3 b, Vector3 c) {
  const ImVec2 p = frame.view.Screen(a);
  const ImVec2 q = frame.view.Screen(b);
  const ImVec2 r = frame.view.Screen(c);
  return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x) > 0.01f;
}

// Needs at least 3 points, since the normal reads the first three. The sum is twice the signed
// screen area: negative for a face turned away, near zero for one seen edge-on, and both are
// skipped. The normal comes from the world points, so the shade does not change as the camera
// moves.
bool PaintFace(const Frame& frame, const Vector3* points, int count, Colour colour) {
  ImVec2 screen[4];
  count = std::min(count, 4);
  float area = 0;
  for (int i = 0; i < count; ++i) screen[i] = frame.view.Screen(points[i]);
  for (int i = 0; i < count; ++i) {
    const ImVec2 a = screen[i];
    const ImVec2 b = screen[(i + 1) % count];
    area += a.x * b.y - b.x * a.y;
  }
  if (area <= 0.05f) return false;
  const Vector3 normal = Cross(points[1] - points[0], points[2] - points[1]).Normalized();
  frame.list.AddConvexPolyFilled(screen, count, Pack(Shade(colour, SunShade(normal))));
  return true;
}

void PaintBox(const Frame& frame, const BoxCorners& box, Colour top, Colour sides) {
  for (int face = 0; face < 6; ++face) {
    Vector3 points[4];
    BoxFace(box, face, points);
    PaintFace(frame, points, 4, face == 0 ? top : sides);
  }
}

void BoxFace(const BoxCorners& box, int index, Vector3 out[4]) {
  for (int i = 0; i < 4; ++i) out[i] = box.at[kFaces[index][i]];
}

namespace {

// Same winding test as PaintFace but without the sun, so glass, lights and stripes keep exactly
// the colour given.
bool PaintFlat(const Frame& frame, const Vector3 (&points)[4], Colour colour) {
  ImVec2 screen[4];
  float area = 0;
  for (int i = 0; i < 4; ++i) screen[i] = frame.view.Screen(points[i]);
  for (int i = 0; i < 4; ++i) area += screen[i].x * screen[(i + 1) % 4].y - screen[(i + 1) % 4].x * screen[i].y;
  if (area <= 0.05f) return false;
  frame.list.AddConvexPolyFilled(screen, 4, Pack(colour));
  return true;
}

}  // namespace

// Ranges must run from low to high: swapping one pair reverses the winding, and the panel would
// vanish from the wall that faces the camera. That is why Body::End passes -b1 before -b0 when it
// mirrors an axis.
bool PaintOnWallZ(const Frame& frame, const Item& item, float wall, float x0, float x1, float y0, float y1,
                  Colour colour) {
  const float z = wall * 1.002f;
  // Counter-clockwise seen from outside: the front wall is seen from -z, the back from +z.
  if (wall < 0) {
    const Vector3 points[4] = {item.Box(x0, y0, z), item.Box(x0, y1, z), item.Box(x1, y1, z), item.Box(x1, y0, z)};
    return PaintFlat(frame, points, colour);
  }
  const Vector3 points[4] = {item.Box(x0, y0, z), item.Box(x1, y0, z), item.Box(x1, y1, z), item.Box(x0, y1, z)};
  return PaintFlat(frame, points, colour);
}

bool PaintOnWallX(const Frame& frame, const Item& item, float wall, float z0, float z1, float y0, float y1,
                  Colour colour) {
  const float x = wall * 1.002f;
  if (wall < 0) {
    const Vector3 points[4] = {item.Box(x, y0, z0), item.Box(x, y0, z1), item.Box(x, y1, z1), item.Box(x, y1, z0)};
    return PaintFlat(frame, points, colour);
  }
  const Vector3 points[4] = {item.Box(x, y0, z0), item.Box(x, y1, z0), item.Box(x, y1, z1), item.Box(x, y0, z1)};
  return PaintFlat(frame, points, colour);
}

}  // namespace omnibus::world
