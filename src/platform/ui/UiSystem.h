#pragma once
// The pointer's way into the widgets. The host asks the UI first: a press that lands on a widget
// that catches the pointer (Graphic::raycastTarget) belongs to the UI until it is released, and
// the host must not feed it to the world's input (InputFeed), so a press on a widget never
// reaches the world. A click is a press and release on the same interactable button.

#include "platform/core/Vector3.h"
#include "platform/core/WorldSystem.h"
#include "platform/ui/RectTransform.h"

#include <string_view>
#include <vector>

namespace omnibus {

class Button;
class Canvas;
class GameObject;
class Slider;

class UiSystem : public WorldSystem {
 public:
  /// Every canvas of the World's active roots, back to front (sortingOrder, then creation order),
  /// into `canvases` (cleared first).
  void Canvases(std::vector<Canvas*>& canvases) const;
  /// The objects of `canvas`'s tree that are drawn, in drawing order (depth first, a parent
  /// before its children, siblings in order), into `objects` (cleared first). Objects inactive
  /// in the hierarchy or destroyed are left out with their subtrees.
  static void DrawOrder(Canvas& canvas, std::vector<GameObject*>& objects);

  /// The front-most object under `pixels` (origin bottom-left, y up) whose Graphic catches the
  /// pointer and is active in the hierarchy; nullptr when the point is over the world.
  GameObject* Pick(Vector3 pixels) const;
  bool IsOverUi(Vector3 pixels) const { return Pick(pixels) != nullptr; }

  /// A press at `pixels`; true when the UI took it (the host then keeps it from the world).
  bool PointerDown(Vector3 pixels);
  /// Drags a slider held since PointerDown.
  void PointerMove(Vector3 pixels);
  /// Ends the press; clicks the button it started on if the pointer is still over it. True when
  /// the press belonged to the UI.
  bool PointerUp(Vector3 pixels);
  /// The UI holds a press right now.
  bool Captured() const { return captured_; }
  /// Where the last click happened, in pixels (origin bottom-left, y up): the release point of a
  /// press, or the centre of the widget ClickByName clicked. Read by click listeners that care
  /// where on the widget the click landed: a finger's click is not where the mouse is.
  Vector3 clickPosition() const { return clickPosition_; }

  /// Clicks the first active object of this name that has a Button (World::Find order), as the
  /// window tests' "click NAME" does. False when there is none or it is not interactable.
  bool ClickByName(std::string_view name);

 private:
  Button* pressedButton_ = nullptr;
  Slider* draggedSlider_ = nullptr;
  GameObject* pressedObject_ = nullptr;
  bool captured_ = false;
  Vector3 clickPosition_;
};

}  // namespace omnibus
