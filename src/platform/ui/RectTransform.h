#pragma once
// Where a widget sits on its canvas: anchors in the parent's rectangle, a pivot, a size and a
// position, as plain numbers in canvas units (the canvas's reference pixels, origin bottom-left,
// y up). The anchored position is the object's transform().localPosition (x, y), and its scale
// is transform().localScale (x, y), so the move and scale tweens work on widgets unchanged.

#include "platform/core/Component.h"

namespace omnibus {

struct Vector2 {
  float x = 0;
  float y = 0;

  friend constexpr bool operator==(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
};

/// An axis-aligned rectangle: canvas units or pixels as the caller says, origin bottom-left, y up.
struct UiRect {
  float x = 0;       ///< Left edge.
  float y = 0;       ///< Bottom edge.
  float width = 0;
  float height = 0;

  /// Edges included.
  bool Contains(Vector2 point) const {
    return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
  }
  Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  /// The two share some area (touching edges do not count).
  bool Overlaps(const UiRect& o) const {
    return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
  }
  /// The overlap of the two; zero width or height when they do not overlap.
  UiRect Intersect(const UiRect& o) const {
    const float left = x > o.x ? x : o.x;
    const float bottom = y > o.y ? y : o.y;
    const float right = x + width < o.x + o.width ? x + width : o.x + o.width;
    const float top = y + height < o.y + o.height ? y + height : o.y + o.height;
    return {left, bottom, right > left ? right - left : 0, top > bottom ? top - bottom : 0};
  }
};

class RectTransform : public Component {
 public:
  /// Fractions of the parent's rectangle. [Limit: 0 to 1, anchorMin <= anchorMax]
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  /// The point of this rectangle that the anchored position places, as a fraction of its size.
  Vector2 pivot{0.5f, 0.5f};
  /// Size minus the anchors' span: the size itself when both anchors are one point. Canvas units.
  Vector2 sizeDelta{100, 100};

  /// transform().localPosition's x and y: the pivot's offset from the anchor point. Canvas units.
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 position);

  /// Anchors the rectangle's centre (the pivot becomes 0.5, 0.5) to one point of the parent (x, y
  /// fractions), `position` canvas units away from it, with this size.
  void Place(Vector2 anchor, Vector2 size, Vector2 position = {});
  /// Fills the parent, inset by `margin` canvas units on every side.
  void Stretch(float margin = 0);

  /// This rectangle on the canvas after the layout and scale of every ancestor (a widget
  /// without a RectTransform ancestor lays out in its canvas's root rectangle). Canvas units.
  UiRect canvasRect() const;
  /// The product of this object's and its ancestors' scales up to the canvas (x and y).
  Vector2 canvasScale() const;
  /// The anchored position that puts this rectangle's pivot on `canvasPoint` (canvas units),
  /// with its ancestors laid out as they are now; the current one when an ancestor's scale is 0.
  Vector2 AnchoredPositionAt(Vector2 canvasPoint) const;
};

}  // namespace omnibus
