/*
 * Opens the link under the pointer when a text label is clicked. Awake prepares the label and
 * Start listens to the button on the same object; the handler takes the click position from the UI
 * system, converts it to canvas units and asks the text which link lies there.
 */
#include "shell/widgets/HyperLinkText.h"

#include "platform/browser/Browser.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

#include <stdexcept>

namespace omnibus {

void HyperLinkText::Awake() {
  pRichText = gameObject().GetComponent<Text>();
  if (pRichText == nullptr) throw std::logic_error("HyperLinkText on \"" + gameObject().name + "\" needs a Text");
  // The label must catch the pointer for its button to hear the tap.
  pRichText->raycastTarget = true;
}

void HyperLinkText::Start() {
  Button* button = gameObject().GetComponent<Button>();
  if (button == nullptr) throw std::logic_error("HyperLinkText on \"" + gameObject().name + "\" needs a Button");
  button->onClick.AddListener([this] { OnPointerClick(World::current().system<UiSystem>().clickPosition()); });
}

void HyperLinkText::OnPointerClick(Vector3 pixels) {
  Log::Info("Mouse Click");
  const Canvas* canvas = nullptr;
  // Climbs from the label's own object through its parents and stops at the nearest Canvas.
  for (Transform* at = &transform(); at != nullptr && canvas == nullptr; at = at->parent()) {
    canvas = at->gameObject().GetComponent<Canvas>();
  }
  if (canvas == nullptr) throw std::logic_error("HyperLinkText on \"" + gameObject().name + "\" is not under a Canvas");
  const std::string link = pRichText->LinkAt(canvas->ScreenToCanvas({pixels.x, pixels.y}));
  // A tap on the label outside a link ends here.
  if (link.empty()) return;
  Log::Info("Link Click");
  Browser::OpenURL(link);
}

}  // namespace omnibus
