/*
 * Builds a rounded rectangle as one small mesh and hands it to ImGui in a single reservation.
 * FillSoftRect walks the four corners, laying an inner ring in full colour and an outer ring in
 * clear, fills each corner with a fan, joins the rings into the fading rim and covers the rest
 * with five rectangles. These parts meet without overlapping, so a translucent colour is not
 * painted twice. Mesh collects everything in fixed arrays first, because the exact counts are
 * known only at the end.
 */
#include "app/render/SoftRect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace omnibus {
namespace {

constexpr int kMaxSteps = 16;  ///< Segments per corner at most.
// Each corner has one point more than segments, as both ends of its arc are kept: 4 * 17 = 68.
constexpr int kMaxPath = 4 * (kMaxSteps + 1);
constexpr int kMaxQuads = 5 * 16;  ///< Five parts of the cross, each cut into at most 16.

// The array sizes are worst cases and the adding methods do not check them. Vertices: two rings,
// four per quad, four corner centres. Indices: two rim triangles per path point, one fan triangle
// per corner segment, two triangles per quad.
struct Mesh {
  ImVec2 at[2 * kMaxPath + 4 * kMaxQuads + 4];
  ImU32 colour[2 * kMaxPath + 4 * kMaxQuads + 4];
  ImDrawIdx index[6 * kMaxPath + 3 * 4 * kMaxSteps + 6 * kMaxQuads];
  int vertices = 0;
  int indices = 0;

  int Vertex(ImVec2 p, ImU32 c) {
    at[vertices] = p;
    colour[vertices] = c;
    return vertices++;
  }
  void Triangle(int a, int b, int c) {
    index[indices++] = static_cast<ImDrawIdx>(a);
    index[indices++] = static_cast<ImDrawIdx>(b);
    index[indices++] = static_cast<ImDrawIdx>(c);
  }
  void Quad(PixelRect r, ImU32 c) {
    if (r.max.x <= r.min.x || r.max.y <= r.min.y) return;
    const int a = Vertex(r.min, c);
    const int b = Vertex({r.max.x, r.min.y}, c);
    const int d = Vertex(r.max, c);
    const int e = Vertex({r.min.x, r.max.y}, c);
    Triangle(a, b, d);
    Triangle(a, d, e);
  }
  /// `r` less whatever of it the hidden rectangles cover, each cut into up to four pieces.
  void QuadOutside(PixelRect r, ImU32 c, const PixelRect* hidden, int count) {
    // Each hidden rectangle can turn a piece into four, so two of them give at most 1, 4, then 16
    // pieces.
    PixelRect pieces[16] = {r};
    int n = 1;
    for (int k = 0; k < count; ++k) {
      const PixelRect h = hidden[k];
      PixelRect next[16];
      int m = 0;
      for (int i = 0; i < n; ++i) {
        const PixelRect p = pieces[i];
        const float x0 = std::max(p.min.x, h.min.x);
        const float x1 = std::min(p.max.x, h.max.x);
        const float y0 = std::max(p.min.y, h.min.y);
        const float y1 = std::min(p.max.y, h.max.y);
        if (x0 >= x1 || y0 >= y1) {
          next[m++] = p;
          continue;
        }
        // Full-width bands above and below the overlap, then what is left and right of it at its
        // height. A 100 by 100 piece with 20..80 by 30..70 hidden leaves two bands of 100 by 30
        // and two sides of 20 by 40.
        const PixelRect cut[4] = {{p.min, {p.max.x, y0}}, {{p.min.x, y1}, p.max}, {{p.min.x, y0}, {x0, y1}}, {{x1, y0}, {p.max.x, y1}}};
        for (const PixelRect& piece : cut) {
          if (piece.max.x > piece.min.x && piece.max.y > piece.min.y && m < 16) next[m++] = piece;
        }
      }
      std::copy(next, next + m, pieces);
      n = m;
    }
    for (int i = 0; i < n; ++i) Quad(pieces[i], c);
  }
  void Emit(ImDrawList& list) const {
    list.PrimReserve(indices, vertices);
    const ImVec2 uv = ImGui::GetFontTexUvWhitePixel();
    // Read after PrimReserve, which may restart the numbering when 16-bit indices run out, and
    // before PrimWriteVtx, which advances it.
    const auto base = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
    for (int i = 0; i < vertices; ++i) list.PrimWriteVtx(at[i], uv, colour[i]);
    for (int i = 0; i < indices; ++i) list.PrimWriteIdx(static_cast<ImDrawIdx>(base + index[i]));
  }
};

}  // namespace

void FillSoftRect(ImDrawList& list, ImVec2 min, ImVec2 max, float radius, ImU32 colour, float rim,
                  const PixelRect* hidden, int hiddenCount) {
  if (max.x <= min.x || max.y <= min.y || (colour & IM_COL32_A_MASK) == 0) return;
  // At most half the shorter side, so corners cannot overlap: 100 by 40 with radius 30 gets 20.
  const float r = std::clamp(radius, 0.0f, std::min(max.x - min.x, max.y - min.y) * 0.5f);
  const int steps = std::clamp(list._CalcCircleAutoSegmentCount(r + rim) / 4, 2, kMaxSteps);
  // Same colour with zero alpha, so the rim fades without shifting towards black.
  const ImU32 clear = colour & ~IM_COL32_A_MASK;
  Mesh mesh;

  // Corners clockwise on screen from the top left; each arc turns a quarter from `start`.
  const ImVec2 centres[4] = {{min.x + r, min.y + r}, {max.x - r, min.y + r}, {max.x - r, max.y - r}, {min.x + r, max.y - r}};
  const ImVec2 starts[4] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
  int inner[kMaxPath];
  int outer[kMaxPath];
  int path = 0;
  for (int k = 0; k < 4; ++k) {
    // Starts at pi, pointing left; as y runs down, growing angles turn clockwise on screen.
    const float a0 = std::numbers::pi_v<float> * (1 + 0.5f * static_cast<float>(k));
    // With square corners the fan would have no area, so it is left out; the outer ring still
    // rounds the rim.
    const int centre = r > 0 ? mesh.Vertex(centres[k], colour) : -1;
    for (int s = 0; s <= steps; ++s) {
      // The ends exactly on the axes, so the arcs meet the straight parts without a crack.
      ImVec2 d = starts[k];
      if (s == steps) d = starts[(k + 1) % 4];
      if (s > 0 && s < steps) {
        const float a = a0 + 0.5f * std::numbers::pi_v<float> * static_cast<float>(s) / static_cast<float>(steps);
        d = {std::cos(a), std::sin(a)};
      }
      inner[path] = mesh.Vertex({centres[k].x + d.x * r, centres[k].y + d.y * r}, colour);
      outer[path] = mesh.Vertex({centres[k].x + d.x * (r + rim), centres[k].y + d.y * (r + rim)}, clear);
      if (centre >= 0 && s > 0) mesh.Triangle(centre, inner[path - 1], inner[path]);
      ++path;
    }
  }
  for (int i = 0; i < path; ++i) {
    // Wraps round to close the ring. The step from one corner's last point to the next corner's
    // first makes the rim of a straight side.
    const int j = (i + 1) % path;
    mesh.Triangle(inner[i], inner[j], outer[j]);
    mesh.Triangle(inner[i], outer[j], outer[i]);
  }
  // More than two would overflow the pieces QuadOutside can hold.
  hiddenCount = hidden != nullptr ? std::clamp(hiddenCount, 0, 2) : 0;
  const PixelRect cross[5] = {{centres[0], centres[2]},
                              {{min.x + r, min.y}, {max.x - r, min.y + r}},
                              {{min.x + r, max.y - r}, {max.x - r, max.y}},
                              {{min.x, min.y + r}, {min.x + r, max.y - r}},
                              {{max.x - r, min.y + r}, {max.x, max.y - r}}};
  for (const PixelRect& part : cross) mesh.QuadOutside(part, colour, hidden, hiddenCount);
  mesh.Emit(list);
}

void FillRoundedRect(ImDrawList& list, ImVec2 min, ImVec2 max, float radius, ImU32 colour) {
  // Below this, taking half a pixel off the radius would make it negative.
  if (radius < 0.5f) {
    list.AddRectFilled(min, max, colour);
    return;
  }
  // ImGui's smoothing: a one-pixel fade centred on the edge.
  FillSoftRect(list, {min.x + 0.5f, min.y + 0.5f}, {max.x - 0.5f, max.y - 0.5f}, radius - 0.5f, colour, 1.0f);
}

}  // namespace omnibus
