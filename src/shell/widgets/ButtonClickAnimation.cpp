/*
 * Remembers the object's scale in Start and runs a short scale punch on each button click.
 */
#include "shell/widgets/ButtonClickAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"

#include <stdexcept>

namespace omnibus {

void ButtonClickAnimation::Start() {
  Button* button = gameObject().GetComponent<Button>();
  if (button == nullptr) throw std::logic_error("ButtonClickAnimation on \"" + gameObject().name + "\" needs a Button");
  button->onClick.AddListener([this] { Squash(); });
  initialScale = transform().localScale;
}

void ButtonClickAnimation::Squash() {
  // A punch still running is cancelled before the scale is restored, or it could go on changing
  // the restored value.
  Tween::Cancel(gameObject());
  transform().localScale = initialScale;
  Tween::PunchScale(gameObject(), initialScale * kSquash, kSeconds);
}

}  // namespace omnibus
