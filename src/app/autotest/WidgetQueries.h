#pragma once
// What a script asks of a widget or a world object before it acts as the player would: is it
// shown, would a click work it, and where does the press go.

#include "platform/core/Vector3.h"

#include <string>

namespace omnibus {

class GameObject;
class World;

/// Active in the hierarchy, not being destroyed, and drawn.
bool IsShown(const GameObject& object);

/// It has a button, a click on it would work that button.
bool IsInteractable(GameObject& object);

/// Moves every scroll view above `object` so that it lies inside their viewports, as a player
/// drags a list before tapping a row of it.
void ScrollIntoView(GameObject& object);

/// Where a click on `target` presses, or why a player could not click it.
struct ClickAim {
  Vector3 pixels;     ///< Engine screen pixels (origin bottom-left, y up).
  std::string fault;  ///< Empty when the click can go ahead: "hidden: ...", "covered by ...", ...
};

/// Aims at the centre of a widget (after scrolling it into view), or at the middle of a world
/// object as the main camera sees it, and checks that the press lands on it and works it.
ClickAim AimClick(World& world, GameObject& target);

}  // namespace omnibus
