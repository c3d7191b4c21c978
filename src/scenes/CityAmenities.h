#pragma once
// The optional buildings of a city: two gas tanks and the bank, each with the empty concrete pad
// it is built on, the food stall, the billboard, the young trees and the garden decorations, and
// the burst each building is put up with.

#include "scenes/CityBuilder.h"

namespace omnibus::city {

/// Builds them on the lawns beside the station, in the state of a new game: the three pads
/// shown, every built model and every burst hidden, and hands them to parts.upgrades (built with
/// the station), which shows and hides them as the record has them. They carry
/// no colliders and stand on no navigation obstacle, so walkers pass as they did without them.
void BuildAmenities(CityParts& parts);

/// The built bank's BankCollect, with its collect button and pop-up on the canvas "Bank"
/// (Bank/CollectButton, Bank/PopUp with PopUpText) following the bank on the screen, and its
/// money burst BankMoneyParticle.
void BuildBankCollect(CityParts& parts, GameObject& bankBuilt);

}  // namespace omnibus::city
