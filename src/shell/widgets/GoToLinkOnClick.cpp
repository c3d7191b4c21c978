/*
 * Awake finds the button and Start attaches the click handler that opens the address.
 */
#include "shell/widgets/GoToLinkOnClick.h"

#include "platform/browser/Browser.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

#include <stdexcept>

namespace omnibus {

void GoToLinkOnClick::Awake() {
  _button = gameObject().GetComponent<Button>();
  if (_button == nullptr) throw std::logic_error("GoToLinkOnClick on \"" + gameObject().name + "\" needs a Button");
}

void GoToLinkOnClick::Start() {
  // URL is read at click time, so a later change to it takes effect.
  _button->onClick.AddListener([this] { Browser::OpenURL(URL); });
}

}  // namespace omnibus
