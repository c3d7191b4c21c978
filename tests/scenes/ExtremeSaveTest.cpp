// A save the reader accepts always starts the game, however far its values are from play.

#include "platform/TempFolder.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/storage/DataFolder.h"
#include "platform/ui/Text.h"
#include "scenes/CityRun.h"
#include "state/persistence/SaveFiles.h"
#include "state/tuning/DefaultGameData.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace omnibus {
namespace {

std::string TextOf(World& world, const char* name) {
  GameObject* object = world.Find(name);
  return object != nullptr ? object->GetComponent<Text>()->text : "(no " + std::string(name) + ")";
}

TEST(ExtremeSave, TheCityStartsAndItsTextsShowTheNearestSaneValue) {
  const struct {
    const char* name;
    std::function<void(NewGameDataModel&)> edit;
    const char* widget;
    const char* text;
  } cases[] = {
      // A boost no countdown can hold: kept at the boost's cap of eight hours, 40 s of which
      // have passed.
      {"boost", [](NewGameDataModel& d) { d.Boosts.ProfitBoostDuration = 1e12f; }, "ProfitBoostMainTimer", "07:59:20"},
      // A ticket worth more than any double: the income shows the largest amount there is.
      {"ticket", [](NewGameDataModel& d) { d.Cities[0].Bus.TicketLevel = 10000; }, "ProfitPerSecondText",
       "+179.7OMG/min"},
  };
  for (const auto& c : cases) {
    test::TempFolder folder;
    DataFolder::SetOverride(folder.Path());
    NewGameDataModel saved = CreateDefaultGameData();
    c.edit(saved);
    const DateTime savedAt = DateTime::FromCivil(2026, 1, 1, 12, 0, 0, 0, DateTimeKind::Local);
    WriteCurrentSave(folder.Path() / "userData" / "default_1.5.dat",
                     EncodeCurrentSave(WriteDataToDictionary(saved), savedAt));
    {
      CityRun run({});
      ASSERT_NO_THROW(run.Frames(60 * 40)) << c.name;
      EXPECT_EQ(TextOf(run.world(), c.widget), c.text) << c.name;
    }
    DataFolder::SetOverride({});
  }
}

}  // namespace
}  // namespace omnibus
