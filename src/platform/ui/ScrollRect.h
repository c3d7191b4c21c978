#pragma once
// A scroll view: sits on the viewport object and moves its `content` (usually the viewport's
// only child, taller or wider than it) under the viewport. The mouse wheel scrolls it; a press
// inside it that moves further than UiSystem::kDragThreshold becomes a drag of the content (the
// button it started on is let go without a click), and the content keeps the drag's speed after
// the release, slowing down until it stops. The content never scrolls past its ends: along the
// axes it scrolls on, it always covers the viewport, or, when it is not larger than the
// viewport, lies wholly inside it and does not move. Scrolling runs on real time, so it works
// while the game is paused.
//
// Put a Graphic on the viewport (a clear Image will do) so that presses between the rows reach
// the scroll view, and a RectMask, so that the rows outside it are clipped away.

#include "platform/core/Behaviour.h"
#include "platform/ui/RectTransform.h"

namespace omnibus {

class ScrollRect : public Behaviour {
 public:
  /// Moved by its anchored position; must outlive the scroll view (or be cleared first).
  RectTransform* content = nullptr;
  bool vertical = true;
  bool horizontal = false;
  /// The share of its speed a fling keeps after one second; 0 stops at the release.
  /// [Limit: 0 to 1]
  float decelerationRate = 0.135f;
  /// How far one notch of the mouse wheel moves the content. Canvas units. [Limit: >= 0]
  float scrollSensitivity = 120;

  /// Moves the content at once so that `descendant`'s rectangle lies inside the viewport, as
  /// far as the content's ends allow; a descendant larger than the viewport shows its top or
  /// left end. Stops a fling.
  void ScrollIntoView(const RectTransform& descendant);
  /// Where the viewport is along the content, per axis: x 0 at the left end, 1 at the right
  /// end; y 0 at the bottom end, 1 at the top end; 0 along an axis the content does not scroll
  /// on. [Limit: 0 to 1]
  Vector2 normalizedPosition() const;
  /// Moves the content at once (only along the axes it scrolls on); stops a fling. Values are
  /// clamped to 0 to 1.
  void SetNormalizedPosition(Vector2 position);
  /// The fling's speed right now; 0 once it stopped. Canvas units per second.
  Vector2 velocity() const { return velocity_; }
  /// Held by a press that became a drag.
  bool dragging() const { return dragging_; }

  void Update() override;
  void OnDisable() override;

 private:
  friend class UiSystem;

  /// The content scrolls along x (0) or y (1): the axis is switched on and the content is
  /// longer than the viewport along it.
  bool Scrolls(int axis) const;
  /// Moves the content by `delta` canvas units along the axes it scrolls on, then keeps it
  /// within its ends; the distance it really moved.
  Vector2 ScrollBy(Vector2 delta);
  /// Moves the content back within its ends.
  void Clamp();
  void MoveContent(Vector2 canvasDelta);

  void BeginDrag();
  void EndDrag();
  void StopMovement() { velocity_ = {}; }

  Vector2 velocity_;
  Vector2 lastContentAt_;  ///< Canvas units, at the last frame of a drag.
  bool dragging_ = false;
};

}  // namespace omnibus
