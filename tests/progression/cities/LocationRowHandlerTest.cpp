// The map rows' pictures in a city scene: what a script cannot read, the tint of each picture.

#include "scenes/CityPlay.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "progression/cities/LocationRowHandler.h"
#include "shell/main/GameUI.h"

#include <gtest/gtest.h>

#include <string>

namespace omnibus::testing {
namespace {

TEST(LocationRow, CitiesUpToThePlayedOneShowTheirPicturesInColourAndLaterOnesGreyed) {
  CityRunSettings settings;
  settings.city = 2;
  CityPlay play(settings);
  play.Seconds(0.5);
  GameUI::instance->OpenDialogPanel(GameUI::State::MapPanel);
  play.Seconds(0.1);
  for (int id = 0; id < 9; ++id) {
    GameObject* row = play.run->world().Find("LocationRow" + std::to_string(id));
    ASSERT_NE(row, nullptr) << id;
    const Colour white{1, 1, 1, 1};
    const Colour tint = row->GetComponent<LocationRowHandler>()->icon->color;
    EXPECT_EQ(tint, id <= 2 ? white : LocationRowHandler::kForSaleGrey) << "row " << id;
  }
}

}  // namespace
}  // namespace omnibus::testing
