#pragma once
// Where a script's click on a widget or a world object presses, and why a player could not
// make it when they could not.

#include "platform/core/Vector3.h"

#include <string>

namespace omnibus {

class GameObject;
class World;

/// Where a click on `target` presses, or why a player could not click it.
struct ClickAim {
  Vector3 pixels;     ///< Engine screen pixels (origin bottom-left, y up).
  std::string fault;  ///< Empty when the click can go ahead: "hidden: ...", "covered by ...", ...
};

/// Aims at the centre of a widget (after scrolling it into view, as a player drags a list before
/// tapping a row of it), or at the middle of a world object as the main camera sees it, and
/// checks that the object is shown and that the press lands on it and works it.
ClickAim AimClick(World& world, GameObject& target);
/// As AimClick on a slider, pressing at `fraction` (0 … 1) of its width from its left end
/// instead of at its centre.
ClickAim AimSlide(World& world, GameObject& target, float fraction);

}  // namespace omnibus
