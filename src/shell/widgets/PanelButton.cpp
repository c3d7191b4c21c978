/*
 * Attaches a click handler that opens the chosen panel through the shared GameUI.
 */
#include "shell/widgets/PanelButton.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

#include <stdexcept>

namespace omnibus {

void PanelButton::Start() {
  _button = gameObject().GetComponent<Button>();
  if (_button == nullptr) throw std::logic_error("PanelButton on \"" + gameObject().name + "\" needs a Button");
  _button->onClick.AddListener([this] {
    // The instance is looked up on each click, and a click without one does nothing.
    if (GameUI::instance != nullptr) GameUI::instance->OpenDialogPanel(openPanel);
  });
}

}  // namespace omnibus
