#pragma once
// A rich-text label whose '<link="address">' parts open in the browser when tapped.

#include "platform/core/Behaviour.h"
#include "platform/core/Vector3.h"

namespace omnibus {

class Text;

/// Needs a Text and a Button on its own object, under a Canvas. The label's screen-space
/// canvas turns pointer pixels into its own units, so no camera is involved.
class HyperLinkText : public Behaviour {
 public:
  Text* pRichText = nullptr;  ///< The label on the same object.

  void Awake() override;
  /// Listens to the button: a click is a tap where it landed (UiSystem::clickPosition), the
  /// finger's point for a finger.
  void Start() override;

  /// A tap at `pixels` (origin bottom-left, y up): logs "Mouse Click", then, over a link,
  /// "Link Click" and opens the link's identifier as a web address.
  void OnPointerClick(Vector3 pixels);
};

}  // namespace omnibus
