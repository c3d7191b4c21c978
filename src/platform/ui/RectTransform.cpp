#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

#include <algorithm>
#include "platform/camera/Screen.h"

namespace omnibus {

namespace {

/// Maps a point of one layout space to canvas units: offset + scale * point, per axis.
struct Affine {
  Vector2 offset{0, 0};
  Vector2 scale{1, 1};

  Vector2 Apply(Vector2 p) const { return {offset.x + scale.x * p.x, offset.y + scale.y * p.y}; }
  /// This map after scaling by `s` around `pivot` (the inner map runs first).
  Affine ScaledAround(Vector2 pivot, Vector2 s) const {
    // pivot + s * (p - pivot) = (pivot - s * pivot) + s * p, then this map.
    const Vector2 innerOffset{pivot.x - s.x * pivot.x, pivot.y - s.y * pivot.y};
    return {Apply(innerOffset), {scale.x * s.x, scale.y * s.y}};
  }
};

/// A widget's rectangle before its own scale, in the space its parent lays its children out in,
/// and the map from that space to the canvas.
struct Frame {
  UiRect rect;
  Vector2 pivotPoint;
  Affine toCanvas;
};

/// The root rectangle a widget lays out in; a widget off every canvas gets the reference
/// resolution's, so it still has a size.
UiRect CanvasRootRectOf(const GameObject& object) {
  if (const Canvas* canvas = CanvasOf(object)) return canvas->rootRect();
  const float scale = std::min(Screen::width() / 1080.0f, Screen::height() / 1920.0f);
  return {0, 0, Screen::width() / scale, Screen::height() / scale};
}

Vector2 ScaleOf(const GameObject& object) {
  const Vector3 s = object.transform().localScale;
  return {s.x, s.y};
}

/// The parent's RectTransform when the layout continues through it; nullptr when the widget lays
/// out in its canvas's root rectangle.
RectTransform* LayoutParent(const RectTransform& rt) {
  Transform* parent = rt.transform().parent();
  if (parent == nullptr) return nullptr;
  GameObject& parentObject = parent->gameObject();
  if (parentObject.GetComponent<Canvas>() != nullptr) return nullptr;
  return parentObject.GetComponent<RectTransform>();
}

Frame Resolve(const RectTransform& rt) {
  if (rt.gameObject().GetComponent<Canvas>() != nullptr) {
    const UiRect root = CanvasRootRectOf(rt.gameObject());
    return {root, root.Center(), {}};
  }
  UiRect parentRect;
  Affine parentMap;
  if (RectTransform* parent = LayoutParent(rt)) {
    const Frame p = Resolve(*parent);
    parentRect = p.rect;
    parentMap = p.toCanvas.ScaledAround(p.pivotPoint, ScaleOf(parent->gameObject()));
  } else {
    parentRect = CanvasRootRectOf(rt.gameObject());
  }
  const float minX = parentRect.x + parentRect.width * rt.anchorMin.x;
  const float minY = parentRect.y + parentRect.height * rt.anchorMin.y;
  const float spanX = parentRect.width * (rt.anchorMax.x - rt.anchorMin.x);
  const float spanY = parentRect.height * (rt.anchorMax.y - rt.anchorMin.y);
  const Vector2 size{spanX + rt.sizeDelta.x, spanY + rt.sizeDelta.y};
  const Vector2 position = rt.anchoredPosition();
  const Vector2 pivotPoint{minX + spanX * rt.pivot.x + position.x,
                           minY + spanY * rt.pivot.y + position.y};
  const UiRect rect{pivotPoint.x - rt.pivot.x * size.x, pivotPoint.y - rt.pivot.y * size.y, size.x,
                    size.y};
  return {rect, pivotPoint, parentMap};
}

}  // namespace

Vector2 RectTransform::anchoredPosition() const {
  const Vector3& p = transform().localPosition;
  return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
  Vector3& p = transform().localPosition;
  p.x = position.x;
  p.y = position.y;
}

void RectTransform::Place(Vector2 anchor, Vector2 size, Vector2 position) {
  anchorMin = anchor;
  anchorMax = anchor;
  pivot = {0.5f, 0.5f};
  sizeDelta = size;
  SetAnchoredPosition(position);
}

void RectTransform::Stretch(float margin) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  sizeDelta = {-2 * margin, -2 * margin};
  SetAnchoredPosition({0, 0});
}

UiRect RectTransform::canvasRect() const {
  const Frame f = Resolve(*this);
  if (gameObject().GetComponent<Canvas>() != nullptr) return f.rect;
  const Affine own = f.toCanvas.ScaledAround(f.pivotPoint, ScaleOf(gameObject()));
  const Vector2 a = own.Apply({f.rect.x, f.rect.y});
  const Vector2 b = own.Apply({f.rect.x + f.rect.width, f.rect.y + f.rect.height});
  // A negative scale mirrors the rectangle; keep the width and height positive.
  const float x = a.x < b.x ? a.x : b.x;
  const float y = a.y < b.y ? a.y : b.y;
  return {x, y, a.x < b.x ? b.x - a.x : a.x - b.x, a.y < b.y ? b.y - a.y : a.y - b.y};
}

Vector2 RectTransform::AnchoredPositionAt(Vector2 canvasPoint) const {
  const Vector2 position = anchoredPosition();
  if (gameObject().GetComponent<Canvas>() != nullptr) return position;
  // The own scale turns the rectangle around the pivot, so only the parents' map moves it.
  const Frame f = Resolve(*this);
  if (f.toCanvas.scale.x == 0 || f.toCanvas.scale.y == 0) return position;
  const Vector2 wanted{(canvasPoint.x - f.toCanvas.offset.x) / f.toCanvas.scale.x,
                       (canvasPoint.y - f.toCanvas.offset.y) / f.toCanvas.scale.y};
  return {position.x + wanted.x - f.pivotPoint.x, position.y + wanted.y - f.pivotPoint.y};
}

Vector2 RectTransform::canvasScale() const {
  Vector2 product{1, 1};
  if (gameObject().GetComponent<Canvas>() != nullptr) return product;
  for (const RectTransform* rt = this; rt != nullptr; rt = LayoutParent(*rt)) {
    const Vector2 s = ScaleOf(rt->gameObject());
    product = {product.x * s.x, product.y * s.y};
  }
  return product;
}

}  // namespace omnibus
