#pragma once
// The speech bubble the tutorial talks through: a resizable card whose one corner points at a
// point of the world, a message in it that jolts as it appears, and a place off screen where it
// waits between messages.
//
// The object stands at a world point: the bubble's centre, one world unit beyond the bubble's
// half-size away from the point it points at (sizes are canvas units, 100 to a world unit). It
// carries its own canvas, on which Frame, the bubble's rectangle, is kept where the pointed-at
// point shows on screen, shifted by that offset at 100 canvas units per world unit, whatever
// the camera's zoom: so the pointer's tip always stops just short of what it points at.

#include "platform/core/Behaviour.h"
#include "platform/core/Vector3.h"
#include "progression/tutorial/SpeechBubble.h"

#include <string>

namespace omnibus {

class Image;
class RectTransform;
class Text;

class DialogHandler : public Behaviour, public SpeechBubble {
 public:
  using Corner = BubbleCorner;

  static constexpr float kCanvasUnitsPerWorldUnit = 100;
  /// Between the pointed-at point and the bubble's corner, along x and along y. World units.
  static constexpr float kMargin = 1;
  /// The message's punch: towards this scale and back, over kPunchSeconds of game time.
  static constexpr float kPunchScale = 0.8f;
  static constexpr float kPunchSeconds = 0.2f;

  // Configured in the scene.
  Vector3 offScreenPos;  ///< Where the bubble is parked. World units.
  Text* MessageText = nullptr;
  Image* Background = nullptr;  ///< Not changed by code.
  Image* Shadow = nullptr;      ///< Not changed by code.
  /// Each corner's pointer and its shadow; exactly one pair is shown once a message is.
  GameObject* CornerTL = nullptr;
  GameObject* CornerTLShadow = nullptr;
  GameObject* CornerTR = nullptr;
  GameObject* CornerTRShadow = nullptr;
  GameObject* CornerBL = nullptr;
  GameObject* CornerBLShadow = nullptr;
  GameObject* CornerBR = nullptr;
  GameObject* CornerBRShadow = nullptr;
  /// The bubble's rectangle (canvas units), under this object's canvas, with a WorldAnchor that
  /// keeps it on screen where the message was shown.
  RectTransform* Frame = nullptr;

  /// Moves the bubble to `position` plus (±a, ±c, 0), a = (newWidth / 2 + 100) / 100 and
  /// c = (newHeight / 2 + 100) / 100 world units, to the side `corner` says, and shows only that
  /// corner's pointer; a value outside the four corners leaves the place and the pointers as
  /// they were. Then sizes the rectangle, sets the message and punches it from scale 1.
  /// Throws std::logic_error when a configured reference is missing.
  void ShowMessage(Vector3 position, const std::string& message, Corner corner, float newWidth,
                   float newHeight) override;
  /// Moves the bubble to offScreenPos.
  void SendItOffScreen() override;
  GameObject& BubbleObject() override { return gameObject(); }
};

}  // namespace omnibus
