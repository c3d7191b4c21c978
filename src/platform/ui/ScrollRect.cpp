/*
 * Scrolls by comparing rectangles in canvas units, working out a shift and writing it to the
 * content's anchored position. ScrollBy limits a requested shift to the content's ends and reports
 * the distance really covered. Between BeginDrag and EndDrag, Update only measures how fast the
 * content moves; afterwards it spends that speed as a fling. Both phases share one velocity, so
 * jumps to a given position clear it first.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/core/World.h"
#include "platform/time/Time.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace omnibus {

namespace {

/// Slower than this a fling has stopped. Canvas units per second.
constexpr float kStopSpeed = 1;
/// How quickly the measured speed of a drag follows the finger: the share per second.
constexpr float kSpeedFollow = 10;

float Low(const UiRect& r, int axis) { return axis == 0 ? r.x : r.y; }
float Length(const UiRect& r, int axis) { return axis == 0 ? r.width : r.height; }
float& On(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Along(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

/// How far the content must move along `axis` to be within its ends: covering the viewport
/// when it is longer, inside it otherwise.
float ClampOffset(const UiRect& view, const UiRect& content, int axis) {
  const float v0 = Low(view, axis);
  const float v1 = v0 + Length(view, axis);
  const float c0 = Low(content, axis);
  const float c1 = c0 + Length(content, axis);
  const bool longer = c1 - c0 > v1 - v0;
  // For a viewport from 0 to 100, content from 20 to 270 gives -20 and content from -200 to 50
  // gives 50, each closing a gap. Shorter content from 80 to 120 gives -20, which brings it back
  // inside.
  if (longer ? c0 > v0 : c0 < v0) return v0 - c0;
  if (longer ? c1 < v1 : c1 > v1) return v1 - c1;
  return 0;
}

}  // namespace

bool ScrollRect::Scrolls(int axis) const {
  if (content == nullptr || !(axis == 0 ? horizontal : vertical)) return false;
  const auto* view = gameObject().GetComponent<RectTransform>();
  return view != nullptr && Length(content->canvasRect(), axis) > Length(view->canvasRect(), axis);
}

// Needs content to be set, which the callers check. Under parents scaled by 0.5, a canvas shift of
// 10 becomes 20 layout units; the content's own scale does not affect its position and is left
// out.
void ScrollRect::MoveContent(Vector2 canvasDelta) {
  // The anchored position is in the parent's layout units, which the parents' scales stretch.
  Vector2 scale{1, 1};
  if (const Transform* parent = content->transform().parent()) {
    if (const auto* rt = parent->gameObject().GetComponent<RectTransform>()) scale = rt->canvasScale();
  }
  if (scale.x == 0 || scale.y == 0) return;
  const Vector2 at = content->anchoredPosition();
  content->SetAnchoredPosition({at.x + canvasDelta.x / scale.x, at.y + canvasDelta.y / scale.y});
}

void ScrollRect::Clamp() {
  const auto* view = gameObject().GetComponent<RectTransform>();
  if (content == nullptr || view == nullptr) return;
  const UiRect v = view->canvasRect();
  const UiRect c = content->canvasRect();
  // Tests the axis switches rather than Scrolls, so content shorter than the viewport is also
  // pulled inside.
  const Vector2 offset{horizontal ? ClampOffset(v, c, 0) : 0, vertical ? ClampOffset(v, c, 1) : 0};
  if (offset.x != 0 || offset.y != 0) MoveContent(offset);
}

Vector2 ScrollRect::ScrollBy(Vector2 delta) {
  if (content == nullptr) return {};
  const UiRect before = content->canvasRect();
  MoveContent({Scrolls(0) ? delta.x : 0, Scrolls(1) ? delta.y : 0});
  Clamp();
  const UiRect after = content->canvasRect();
  return {after.x - before.x, after.y - before.y};
}

void ScrollRect::ScrollIntoView(const RectTransform& descendant) {
  StopMovement();
  const auto* view = gameObject().GetComponent<RectTransform>();
  if (content == nullptr || view == nullptr) return;
  const UiRect v = view->canvasRect();
  const UiRect d = descendant.canvasRect();
  Vector2 shift;
  for (int axis = 0; axis < 2; ++axis) {
    const float v0 = Low(v, axis);
    const float v1 = v0 + Length(v, axis);
    const float d0 = Low(d, axis);
    const float d1 = d0 + Length(d, axis);
    if (d1 - d0 > v1 - v0) {
      On(shift, axis) = axis == 0 ? v0 - d0 : v1 - d1;
    } else if (d0 < v0) {
      On(shift, axis) = v0 - d0;
    } else if (d1 > v1) {
      On(shift, axis) = v1 - d1;
    }
  }
  ScrollBy(shift);
}

Vector2 ScrollRect::normalizedPosition() const {
  Vector2 position;
  const auto* view = gameObject().GetComponent<RectTransform>();
  if (view == nullptr) return position;
  for (int axis = 0; axis < 2; ++axis) {
    if (!Scrolls(axis)) continue;
    const UiRect v = view->canvasRect();
    const UiRect c = content->canvasRect();
    // Scrolls has ensured that content is set and longer than the viewport, so the divisor is
    // above zero. A viewport of 100 at 0 over content of 300 at -50 gives 50 / 200 = 0.25.
    On(position, axis) = std::clamp((Low(v, axis) - Low(c, axis)) / (Length(c, axis) - Length(v, axis)), 0.0f, 1.0f);
  }
  return position;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
  StopMovement();
  const auto* view = gameObject().GetComponent<RectTransform>();
  if (view == nullptr) return;
  Vector2 shift;
  for (int axis = 0; axis < 2; ++axis) {
    if (!Scrolls(axis)) continue;
    const UiRect v = view->canvasRect();
    const UiRect c = content->canvasRect();
    const float wanted = Low(v, axis) - std::clamp(Along(position, axis), 0.0f, 1.0f) * (Length(c, axis) - Length(v, axis));
    On(shift, axis) = wanted - Low(c, axis);
  }
  ScrollBy(shift);
}

void ScrollRect::BeginDrag() {
  dragging_ = true;
  velocity_ = {};
  if (content != nullptr) lastContentAt_ = {content->canvasRect().x, content->canvasRect().y};
}

void ScrollRect::EndDrag() {
  dragging_ = false;
  if (!(decelerationRate > 0)) velocity_ = {};
}

void ScrollRect::Update() {
  if (content == nullptr) return;
  const float dt = Time::unscaledDeltaTime();
  if (dragging_) {
    if (dt <= 0) return;
    const UiRect c = content->canvasRect();
    // A frame of 0.02 seconds moves the measured speed a fifth of the way to the new sample; from
    // 0.1 seconds on the sample is taken whole, without overshooting it.
    const float follow = std::min(1.0f, dt * kSpeedFollow);
    velocity_.x += ((c.x - lastContentAt_.x) / dt - velocity_.x) * follow;
    velocity_.y += ((c.y - lastContentAt_.y) / dt - velocity_.y) * follow;
    lastContentAt_ = {c.x, c.y};
    return;
  }
  if ((velocity_.x != 0 || velocity_.y != 0) && dt > 0) {
    const Vector2 wanted{velocity_.x * dt, velocity_.y * dt};
    const Vector2 moved = ScrollBy(wanted);
    // Raising the rate to the power of the frame time makes the slowdown independent of the frame
    // rate: 0.135 leaves about 0.37 of the speed after half a second.
    const float keep = std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
    for (int axis = 0; axis < 2; ++axis) {
      float& speed = On(velocity_, axis);
      // Held back by an end (or an axis that does not scroll): the fling is over there.
      const bool blocked = std::fabs(Along(moved, axis)) < std::fabs(Along(wanted, axis)) * 0.5f;
      speed = blocked ? 0 : speed * keep;
      if (std::fabs(speed) < kStopSpeed) speed = 0;
    }
  }
  // Runs without a fling too, so content that was resized or moved is brought back within its
  // ends; a drag returns before this.
  Clamp();
}

// Ends any drag or fling, so neither carries on when the view is enabled again.
void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {};
  gameObject().world().system<UiSystem>().Forget(*this);
}

}  // namespace omnibus
