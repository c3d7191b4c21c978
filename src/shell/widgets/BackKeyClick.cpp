/*
 * Looks up the Button on its own object when it awakes, then polls the Escape key in Update and
 * clicks the button on a press.
 */
#include "shell/widgets/BackKeyClick.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"

#include <stdexcept>

namespace omnibus {

void BackKeyClick::Awake() {
  _button = gameObject().GetComponent<Button>();
  if (_button == nullptr) throw std::logic_error("BackKeyClick on \"" + gameObject().name + "\" needs a Button");
}

void BackKeyClick::Update() {
  if (Input::GetKeyDown(KeyCode::Escape)) _button->Click();
}

}  // namespace omnibus
