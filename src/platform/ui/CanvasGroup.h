#pragma once
// Fades and locks a whole subtree of widgets at once: a panel sliding out, a screen waiting for
// its data. Groups nest: alphas multiply, and every group above a widget must allow a press.

#include "platform/core/Component.h"

namespace omnibus {

class GameObject;

class CanvasGroup : public Component {
 public:
  /// Multiplies the alpha of everything drawn on this object and below it. [Limit: 0 to 1]
  float alpha = 1;
  /// Off: the buttons and sliders below ignore presses (which still stop at them) and are not
  /// drawn pressed; they keep their colours, so a fading panel does not flash grey.
  bool interactable = true;
  /// Off: the widgets below let the pointer through to what lies behind them, the world included.
  bool blocksRaycasts = true;
};

/// Every CanvasGroup on `object` and its ancestors is interactable (true when there is none).
bool GroupsAllowInteraction(const GameObject& object);

}  // namespace omnibus
