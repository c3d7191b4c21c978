/*
 * Finds the city being played, checking the index on each call; an empty city list throws even for
 * index 0.
 */
#include "state/model/NewGameDataModel.h"

#include <stdexcept>
#include <string>

namespace omnibus {

// Casting const away is allowed because this object is itself not const. The reference dangles
// once Cities reallocates.
NewCityModel& NewGameDataModel::ActiveCity() {
  return const_cast<NewCityModel&>(static_cast<const NewGameDataModel&>(*this).ActiveCity());
}

const NewCityModel& NewGameDataModel::ActiveCity() const {
  if (ActiveCityIndex < 0 || static_cast<std::size_t>(ActiveCityIndex) >= Cities.size()) {
    throw std::logic_error("ActiveCityIndex " + std::to_string(ActiveCityIndex) + " is not an index into " +
                           std::to_string(Cities.size()) + " cities");
  }
  return Cities[static_cast<std::size_t>(ActiveCityIndex)];
}

}  // namespace omnibus
