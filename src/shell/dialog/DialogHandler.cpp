/*
 * Places the tutorial's bubble beside a world point, shows the pointer of one corner and puts the
 * message in. ShowMessage moves this object first, then gives the frame's WorldAnchor the matching
 * offsets, and sizes the frame and restarts the text's punch last. SendItOffScreen moves only the
 * object itself.
 */
#include "shell/dialog/DialogHandler.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/WorldAnchor.h"

#include <array>
#include <stdexcept>

namespace omnibus {

namespace {

// The two objects of one corner; either may be null and is then skipped.
struct Pointer {
  GameObject* tip;
  GameObject* shadow;
};

}  // namespace

void DialogHandler::ShowMessage(Vector3 position, const std::string& message, Corner corner, float newWidth,
                                float newHeight) {
  if (MessageText == nullptr || Frame == nullptr) {
    throw std::logic_error("DialogHandler on \"" + gameObject().name + "\" needs its MessageText and Frame set");
  }
  // Half the size plus the margin, in world units: a width of 400 gives (200 + 100) / 100 = 3.
  const float a = (newWidth * 0.5f + kMargin * kCanvasUnitsPerWorldUnit) / kCanvasUnitsPerWorldUnit;
  const float c = (newHeight * 0.5f + kMargin * kCanvasUnitsPerWorldUnit) / kCanvasUnitsPerWorldUnit;
  // The order must follow the numeric values of Corner, because the pair to show is picked by
  // casting the corner to an index.
  const std::array<Pointer, 4> pointers = {{{CornerTL, CornerTLShadow},
                                            {CornerTR, CornerTRShadow},
                                            {CornerBL, CornerBLShadow},
                                            {CornerBR, CornerBRShadow}}};
  float x = 0, y = 0;
  bool placed = true;
  switch (corner) {
    // The named corner is the one nearest the point, so for TopLeft the bubble sits to the right
    // of it and below.
    case Corner::TopLeft: x = a; y = -c; break;
    case Corner::TopRight: x = -a; y = -c; break;
    case Corner::BottomLeft: x = a; y = c; break;
    case Corner::BottomRight: x = -a; y = c; break;
    default: placed = false; break;
  }
  if (placed) {
    transform().SetPosition(position + Vector3{x, y, 0});
    const auto shown = static_cast<std::size_t>(corner);
    for (std::size_t i = 0; i < pointers.size(); ++i) {
      for (GameObject* part : {pointers[i].tip, pointers[i].shadow}) {
        if (part != nullptr) part->SetActive(i == shown);
      }
    }
    // The frame follows the pointed-at point and keeps the offset on the canvas, so the pointer
    // reaches the point at any zoom.
    if (auto* anchor = Frame->gameObject().GetComponent<WorldAnchor>()) {
      // The world offset cancels the shift given to this object, and the canvas offset puts it
      // back in canvas units: x = 3 becomes -3 world units and +300 canvas units.
      anchor->target = &transform();
      anchor->worldOffset = {-x, -y, 0};
      anchor->canvasOffset = {x * kCanvasUnitsPerWorldUnit, y * kCanvasUnitsPerWorldUnit};
      if (anchor->isActiveAndEnabled()) anchor->Place();
    }
  }
  Frame->sizeDelta = {newWidth, newHeight};

  MessageText->text = message;
  GameObject& text = MessageText->gameObject();
  // A punch still running from the last message would fight the new one for the scale.
  Tween::Cancel(text);
  // A cancelled punch may have stopped midway, so the scale is restored for the new one to start
  // at full size.
  text.transform().localScale = {1, 1, 1};
  Tween::PunchScale(text, {kPunchScale, kPunchScale, kPunchScale}, kPunchSeconds);
}

void DialogHandler::SendItOffScreen() { transform().SetPosition(offScreenPos); }

}  // namespace omnibus
