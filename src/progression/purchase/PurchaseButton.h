#pragma once
// What the money and the gem purchase buttons share: a price text, an affordable look that
// follows the balance (and, for a level-gated button, the player level), and a click that plays
// the button sound and a pulse, takes the price and then runs the bound action. The owner of the
// button only sets the price; the bound actions never touch the balance.

#include "platform/core/Behaviour.h"
#include "platform/core/Colour.h"
#include "platform/events/Subscription.h"
#include "platform/ui/Button.h"
#include "platform/ui/VectorSprite.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace omnibus {

class Image;
class Text;

/// Sits on a screen button beside its Image and Button, which it looks up again when needed.
/// Needs the economy core (and, for a level-gated button, the persistence singleton) whenever
/// it refreshes or is clicked.
class PurchaseButton : public Behaviour {
 public:
  /// How an unaffordable price is shown.
  enum class Behaviour : std::int32_t {
    SpriteChange = 0,  ///< The unaffordable picture; the button stays clickable.
    Interactable = 1,  ///< The button is not interactable (and greyed when level-gated).
  };

  /// The grey of an unaffordable level-gated button.
  static constexpr Colour kUnaffordableGrey{0.5f, 0.5f, 0.5f, 1};

  Text* _text = nullptr;  ///< The price text. [Limit: set before the button is enabled]
  Behaviour BehaviourWhenCanNotBuy = Behaviour::SpriteChange;
  VectorSprite canNotBuySprite = VectorSprite::None;
  /// Puts one more icon in front of the price text.
  bool showCoinSprite = false;
  /// Usable only from requiredLevelToActive; below it the button and its image are switched off
  /// and the price text is hidden.
  bool IsLevelDependentToShow = false;
  /// What a purchase does, run after the price was taken.
  ClickEvent buyMethod;
  Text* HeaderText = nullptr;  ///< Written by SetHeader; may be empty.
  Image* _image = nullptr;     ///< The Image on the same object, looked up again on each refresh.
  Button* _button = nullptr;   ///< The Button on the same object, looked up again on each refresh.
  /// 0 until SetRequiredLevel is called. Player level.
  std::int32_t requiredLevelToActive = 0;
  /// The image's colour when the component was last enabled.
  Colour initialColor;

  void SetHeader(const std::string& s);
  void SetRequiredLevel(int level) { requiredLevelToActive = level; }
  /// The player's level reaches requiredLevelToActive.
  bool IsLevelEnough() const;
  /// Shows whether the price is affordable now (see the class comment).
  void UpdateState();
  /// The click: the button sound, the pulse, then the purchase (or only a refresh when the price
  /// is not affordable).
  void Clicked();

  /// Adds Clicked to the button's listeners, once.
  void Start() override;
  /// Captures initialColor, follows the balance (and the level when level-gated), refreshes.
  void OnEnable() override;
  void OnDisable() override;
  /// Takes Clicked off the button, which may stay on screen without this component.
  void OnDestroy() override;

 protected:
  PurchaseButton() = default;

  virtual bool CanBuyNow() const = 0;
  virtual VectorSprite AffordableSprite() const = 0;
  virtual void PlayPulse() = 0;
  /// Step three of a click: takes the price and runs buyMethod if affordable, else refreshes.
  virtual void Purchase() = 0;
  /// Writes `price` into the price text, with `icon` in front when showCoinSprite, then refreshes.
  /// The text's storage is reused, so a price refreshed on every balance change allocates nothing.
  void ShowPrice(std::string_view icon, std::string_view price);

 private:
  void FindWidgets();

  Subscription balanceChanged_;
  Subscription levelChanged_;
  /// The button Start added Clicked to, and that listener.
  Button* clickedOn_ = nullptr;
  ClickEvent::Token clickToken_ = 0;
};

}  // namespace omnibus
