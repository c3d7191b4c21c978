#pragma once
// The pointer's way into the widgets. The host asks the UI first: a press that lands on a widget
// that catches the pointer (Graphic::raycastTarget) belongs to the UI until it is released, and
// the host must not feed it to the world's input (InputFeed), so a press on a widget never
// reaches the world. A click is a press and release on the same interactable button; a press
// inside a scroll view that moves further than kDragThreshold drags the view instead and clicks
// nothing (ScrollRect.h).

#include "platform/core/Vector3.h"
#include "platform/core/WorldSystem.h"
#include "platform/ui/RectTransform.h"

#include <string_view>
#include <vector>

namespace omnibus {

class Button;
class Canvas;
class GameObject;
class ScrollRect;
class Slider;

/// An object of a canvas's tree with what the CanvasGroups and RectMasks on it and above it do
/// to it.
struct UiDrawItem {
  GameObject* object = nullptr;
  float alpha = 1;             ///< The product of the groups' alphas. [Limit: 0 to 1]
  bool interactable = true;    ///< Every group allows interaction.
  bool blocksRaycasts = true;  ///< Every group lets it catch the pointer.
  bool masked = false;         ///< Some mask clips it, to `clip`.
  UiRect clip;                 ///< The overlap of the masks' rectangles. Canvas units.
};

class UiSystem : public WorldSystem {
 public:
  /// How far a press inside a scroll view may move and still be a tap. Canvas units, so that
  /// it is the same share of the screen on every window.
  static constexpr float kDragThreshold = 24;

  /// Every canvas of the World's active roots, back to front (sortingOrder, then creation order),
  /// into `canvases` (cleared first).
  void Canvases(std::vector<Canvas*>& canvases) const;
  /// The objects of `canvas`'s tree that are drawn, in drawing order (depth first, a parent
  /// before its children, siblings in order), into `items` (cleared first; its storage is
  /// reused). Objects inactive in the hierarchy or destroyed are left out with their subtrees.
  static void DrawOrder(Canvas& canvas, std::vector<UiDrawItem>& items);

  /// The front-most object under `pixels` (origin bottom-left, y up) whose Graphic is enabled,
  /// catches the pointer, is not let through by a CanvasGroup and is not clipped away there by a
  /// RectMask; nullptr when the point is over the world.
  GameObject* Pick(Vector3 pixels) const;
  bool IsOverUi(Vector3 pixels) const { return Pick(pixels) != nullptr; }

  /// A press at `pixels`; true when the UI took it (the host then keeps it from the world).
  bool PointerDown(Vector3 pixels);
  /// Drags a slider or a scroll view held since PointerDown.
  void PointerMove(Vector3 pixels);
  /// Ends the press; clicks the button it started on if the pointer is still over it and the
  /// press did not become a drag. True when the press belonged to the UI.
  bool PointerUp(Vector3 pixels);
  /// The mouse wheel turned `notches` (positive away from the player, which shows the top or
  /// left end) with the pointer at `pixels`: the scroll view under it scrolls. True when the
  /// pointer is over the widgets, so that the world must not have the wheel.
  bool Wheel(float notches, Vector3 pixels);
  /// The UI holds a press right now.
  bool Captured() const { return captured_; }
  /// Where the last click happened, in pixels (origin bottom-left, y up): the release point of a
  /// press, or the centre of the widget ClickByName clicked. Read by click listeners that care
  /// where on the widget the click landed: a finger's click is not where the mouse is.
  Vector3 clickPosition() const { return clickPosition_; }

  /// Clicks the first active object of this name that has a Button (World::Find order), as the
  /// window tests' "click NAME" does, after scrolling it into view. False when there is none,
  /// it is not interactable (Button::IsInteractable), or its centre is clipped away by a mask.
  bool ClickByName(std::string_view name);

  /// Active in the hierarchy, not destroyed, and drawn: its Graphic is enabled and shows
  /// (alpha above 0 after its groups, not wholly clipped away by its masks). An object whose
  /// Graphic is switched off is not shown; one without a Graphic, or with one that shows nothing
  /// (a clear press catcher), is shown when one of its children is. An object off every canvas
  /// is shown while it is active and not destroyed.
  static bool IsShown(const GameObject& object);
  /// It has a Button that IsInteractable().
  static bool IsInteractable(const GameObject& object);
  /// Moves every scroll view around `object` at once, the nearest first, so that its rectangle
  /// lies inside them as far as their contents' ends allow.
  static void ScrollIntoView(const GameObject& object);

 private:
  friend class ScrollRect;
  /// The scroll view stops being active: a press dragging it ends without it.
  void Forget(const ScrollRect& scroll);

  Button* pressedButton_ = nullptr;
  Slider* draggedSlider_ = nullptr;
  /// The scroll view the press would drag (or drags, once `scrollDragging_`).
  ScrollRect* scroll_ = nullptr;
  bool scrollDragging_ = false;
  bool captured_ = false;
  Vector3 pressAt_;      ///< Pixels.
  Vector3 lastDragAt_;   ///< Pixels.
  Vector3 clickPosition_;
  // Reused by Pick, which the pointer calls on every move.
  mutable std::vector<Canvas*> pickCanvases_;
  mutable std::vector<UiDrawItem> pickItems_;
  // Canvases' working lists, kept from call to call for the same reason.
  mutable std::vector<GameObject*> canvasRoots_;
  mutable std::vector<Canvas*> rootCanvases_;
};

}  // namespace omnibus
