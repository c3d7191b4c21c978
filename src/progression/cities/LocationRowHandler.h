#pragma once
// One row of the map panel: a city the player has left (sold), the city being played, or a city
// for sale at its unlock cost. Ownership follows from the active city index alone: every city
// before it counts as sold, so a player who skips ahead leaves the skipped cities behind too.
// Buying a city is a fresh start there: the balance, the level bar and the quest chain begin
// again, while the level, the gems, the boosts and every city's records carry over; the game
// then goes back through the loading screen, which opens the new city's scene.

#include "platform/core/Behaviour.h"
#include "platform/core/Colour.h"

#include <cstdint>
#include <string>

namespace omnibus {

class BuyButton;
class GameObject;
class Image;
class Text;

/// Needs the persistence singleton and the economy core whenever it is enabled or buys. Every
/// scene reference must be set before the row is first enabled.
class LocationRowHandler : public Behaviour {
 public:
  /// The picture's tint on a city still for sale.
  static constexpr Colour kForSaleGrey{0.5f, 0.5f, 0.5f, 1};

  /// The city's index in the game's city list. [Limit: 0 to the number of cities - 1]
  std::int32_t Id = 0;
  GameObject* SoldBadge = nullptr;  ///< Shown on the cities the player has left.
  Image* icon = nullptr;            ///< The city's picture.
  Text* NameText = nullptr;
  Text* EarningsText = nullptr;  ///< "Earnings: x3^Id" (empty for the first city).
  /// Shown only on cities for sale; its buyMethod is bound to BuyLocation.
  BuyButton* _buyButton = nullptr;

  /// The earnings label of city `id`, in English or (`chinese`) Chinese: the city's ticket
  /// factor 3^id, empty for the first city.
  static std::string EarningsLabel(int id, bool chinese);

  /// Redraws the row: sold, current or for sale, the name, the earnings factor and the price.
  void OnEnable() override;
  /// The purchase: the button has already taken the price. Makes city Id the active one, starts
  /// the balance, the level bar and the quest chain again, reports the move and reloads the
  /// game through the loading screen (the city scene saves as it is left).
  void BuyLocation();
};

}  // namespace omnibus
