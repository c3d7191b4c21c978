/*
 * Keeps a price button in step with the balance and turns clicks into purchases. Enabling, a
 * balance or level event and a new price all lead to UpdateState, which asks the derived class
 * through CanBuyNow. Start binds the click, while the event subscriptions last only from OnEnable
 * to OnDisable. OnDestroy undoes what Start did.
 */
#include "progression/purchase/PurchaseButton.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/hooks/ProgressionHooks.h"
#include "progression/levels/PlayerLevelHandler.h"
#include "simulation/LiveCity.h"

namespace omnibus {

void PurchaseButton::SetHeader(const std::string& s) {
  if (HeaderText != nullptr) HeaderText->text = s;
}

bool PurchaseButton::IsLevelEnough() const {
  return PersistData::LiveGameData().Player.Level >= requiredLevelToActive;
}

void PurchaseButton::FindWidgets() {
  _image = gameObject().GetComponent<Image>();
  _button = gameObject().GetComponent<Button>();
}

void PurchaseButton::UpdateState() {
  FindWidgets();
  if (IsLevelDependentToShow) {
    if (!IsLevelEnough()) {
      _button->enabled = false;
      _image->enabled = false;
      _text->gameObject().SetActive(false);
      return;
    }
    _button->enabled = true;
    _image->enabled = true;
    _text->gameObject().SetActive(true);
    // With SpriteChange a level-gated button goes on to the picture choice at the end, so only the
    // Interactable case returns here.
    if (BehaviourWhenCanNotBuy == Behaviour::Interactable) {
      _button->interactable = CanBuyNow();
      _image->color = _button->interactable ? initialColor : kUnaffordableGrey;
      return;
    }
  } else if (BehaviourWhenCanNotBuy == Behaviour::Interactable) {
    _button->interactable = CanBuyNow();
    return;
  }
  // A picture-changing button stays clickable: an unaffordable click still answers with a sound.
  _image->sprite = CanBuyNow() ? AffordableSprite() : canNotBuySprite;
  _button->interactable = true;
}

void PurchaseButton::Clicked() {
  if (ProgressionHooks::sounds != nullptr) ProgressionHooks::sounds->PlaySound(ProgressionSound::ButtonClick);
  PlayPulse();
  Purchase();
}

void PurchaseButton::ShowPrice(std::string_view icon, std::string_view price) {
  std::string& text = _text->text;
  text.clear();
  if (showCoinSprite) text.append(icon);
  text.append(price);
  UpdateState();
}

void PurchaseButton::Start() {
  FindWidgets();
  clickedOn_ = _button;
  clickToken_ = _button->onClick.AddListener([this] { Clicked(); });
}

void PurchaseButton::OnEnable() {
  FindWidgets();
  initialColor = _image->color;
  balanceChanged_ = Subscription(GameHandler::OnUpdateBalance, [this] { UpdateState(); });
  if (IsLevelDependentToShow) {
    // The flag is read here, so switching it on later adds no level subscription until the next
    // enable.
    levelChanged_ = Subscription(PlayerLevelHandler::OnLevelChange, [this] { UpdateState(); });
  }
  UpdateState();
}

void PurchaseButton::OnDisable() {
  balanceChanged_.Reset();
  levelChanged_.Reset();
}

void PurchaseButton::OnDestroy() {
  // Looked up again: a button removed before this component is no longer there to be told.
  Button* button = gameObject().GetComponent<Button>();
  // The token belongs to the Button that issued it, so a different Button found now is left alone.
  // If Start never ran, clickedOn_ is null and nothing is removed.
  if (button != nullptr && button == clickedOn_) button->onClick.RemoveListener(clickToken_);
}

}  // namespace omnibus
