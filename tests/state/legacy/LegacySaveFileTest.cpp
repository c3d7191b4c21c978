/*
 * Feeds the legacy save reader good and damaged streams. Streams from the fixture are either
 * mapped and compared field by field, or broken by one switch and expected to raise an
 * ObjectStreamError whose text names the fault. Faults the fixture has no switch for, a member of
 * the wrong type and a record that refers to itself, are assembled by hand with the stream
 * builder.
 */
#include "state/legacy/LegacySaveFile.h"

#include "state/legacy/LegacyFixture.h"

#include <gtest/gtest.h>


namespace omnibus {
namespace {

using test::LegacyFixture;
using test::StreamBuilder;

// Returns the refusal's text, or "no error" when the stream was accepted, which matches none of
// the expected fragments and so fails with a readable message. Exceptions of another type pass
// through and fail the test.
std::string ErrorOf(const LegacyFixture& fixture) {
  try {
    ReadLegacySaveFile(fixture.Build());
  } catch (const ObjectStreamError& e) {
    return e.what();
  }
  return "no error";
}

TEST(LegacySaveReader, MapsEveryRecordByFieldNameInBothNamingForms) {
  for (bool backing : {false, true}) {
    LegacyFixture fixture;
    fixture.backingFields = backing;
    const GameDataModel data = ReadLegacySaveFile(fixture.Build());
    EXPECT_EQ(data.WorldName, "Default");
    EXPECT_EQ(data.ActiveCityIndex, 1);
    EXPECT_EQ(data.CurrentBalance, 1234.5);
    // The kind shares the stored number with the ticks, so this also shows that the top two bits
    // were stripped.
    EXPECT_EQ(data.TimeStamp.Ticks, 637'500'000'000'000'000);
    EXPECT_EQ(data.TimeStamp.Kind, DateTimeKind::Local);
    EXPECT_EQ(data.Player.Level, 7);
    EXPECT_EQ(data.Player.CurrentProgress, 0.25f);
    EXPECT_TRUE(data.Player.IsTutorialCompleted);
    EXPECT_TRUE(data.GameSettings.Music && data.GameSettings.Notifications);
    EXPECT_FALSE(data.GameSettings.SoundFx || data.GameSettings.HapticFeedBack);
    EXPECT_EQ(data.Boosts.ProfitBoostDuration, 90.f);
    ASSERT_EQ(data.Cities.size(), 2u);
    // The second city is checked because its index adds 1 to each base level. Reading city 0 twice
    // would give 10 here and not 11.
    const CityModel& city = data.Cities[1];
    EXPECT_EQ(city.Id, 1);
    EXPECT_EQ(city.Bus.Parameters.SpeedBaseVal, 4.5f);
    EXPECT_EQ(city.Bus.TicketLevel, 11);
    EXPECT_EQ(city.Bus.SpeedLevel, 21);
    EXPECT_EQ(city.Bus.CapacityLevel, 31);
    EXPECT_EQ(city.People.DensityLevel, 41);
    EXPECT_EQ(city.Station.StationBuildingType, 1);
    EXPECT_EQ(city.Station.StationBuildingTypeCosts, (std::vector<double>{500, 900}));
    EXPECT_EQ(city.Station.CurrentPeopleCountInStation, 51);
    EXPECT_EQ(city.Station.StationCapacityLevel, 61);
    EXPECT_TRUE(data.Cities[0].GasTank1.IsUnlocked);
    // The first gas tank is unlocked in city 0 only, so a flag taken from the wrong city or
    // building is noticed.
    EXPECT_FALSE(city.GasTank1.IsUnlocked || city.GasTank2.IsUnlocked);
    EXPECT_TRUE(city.Bank.IsUnlocked);
  }
}

TEST(LegacySaveReader, FieldsTheConversionNeverReadsMayBeAbsent) {
  LegacyFixture fixture;
  fixture.omit = {"WorldName", "Parameters", "StationBuildingTypeCosts", "Id"};
  const GameDataModel data = ReadLegacySaveFile(fixture.Build());
  EXPECT_EQ(data.WorldName, "");
  EXPECT_EQ(data.Cities[1].Bus.Parameters.SpeedBaseVal, 0.f);
  // The omitted "Parameters" stands just before this field. Its value still arrives, so members
  // are found by name and not by position.
  EXPECT_EQ(data.Cities[1].Bus.TicketLevel, 11);
}

TEST(LegacySaveReader, RefusesWhatCannotBeConverted) {
  struct Case {
    const char* name;
    LegacyFixture fixture;
    // A fragment looked for inside the full error text, so the wording around it may change
    // freely.
    const char* message;
  };
  // Makes a fixture that is valid except for one field, left out wherever it occurs.
  const auto without = [](std::string field) { LegacyFixture f; f.omit = {std::move(field)}; return f; };
  LegacyFixture tooMany;
  tooMany.cities = 10;
  // Raised along with the city count so that the ten records fit their array and only the limit of
  // nine cities is broken.
  tooMany.capacity = 16;
  LegacyFixture sizeBeyond;
  // One more than the four slots of the default array.
  sizeBeyond.size = 5;
  LegacyFixture negativeSize;
  negativeSize.size = -1;
  // In the row with a size of 3, the size itself is legal for four slots, but only slots 0 and 1
  // hold cities, so the fault is reported for slot 2.
  const std::vector<Case> cases = {
      {"more cities than the default data", tooMany, "at most 9 cities, found 10"},
      {"count beyond the item array", sizeBeyond, "\"_size\" to be 0 to 4 (its item array's length), found 5"},
      {"negative count", negativeSize, "found -1"},
      {"count inside the array but past the cities", [] { LegacyFixture f; f.size = 3; return f; }(),
       "city 2 to be a record, found null"},
      {"no player", without("Player"), "\"GameDataModel\" has no member \"Player\""},
      {"no bus", without("Bus"), "\"CityModel\" has no member \"Bus\""},
      {"no bank", without("Bank"), "no member \"Bank\""},
      {"no ticket level", without("TicketLevel"), "\"BusModel\" has no member \"TicketLevel\""},
      {"no station grade", without("StationBuildingType"), "no member \"StationBuildingType\""},
      {"no boost time", without("ProfitBoostDuration"), "no member \"ProfitBoostDuration\""},
      {"no settings flag", without("HapticFeedBack"), "no member \"HapticFeedBack\""},
      {"no time stamp", without("TimeStamp"), "no member \"TimeStamp\""},
      {"no city list", without("Cities"), "no member \"Cities\""},
  };
  for (const Case& c : cases) {
    EXPECT_NE(ErrorOf(c.fixture).find(c.message), std::string::npos) << c.name << ": " << ErrorOf(c.fixture);
  }
}

TEST(LegacySaveReader, RefusesAWrongFieldTypeAndAGraphThatLoops) {
  // This stream has none of the other members either. The expected text is about the type, so the
  // reader must report that before it complains of anything absent.
  StreamBuilder wrongType;
  wrongType.Header().Library(2, "Old").Class(1, "GameDataModel", {test::Prim("ActiveCityIndex", test::kDouble)}, 2)
      .F64(1).End();
  try {
    ReadLegacySaveFile(wrongType.bytes);
    // Reached only if the reader returns normally.
    ADD_FAILURE() << "a Double city index was taken";
  } catch (const ObjectStreamError& e) {
    EXPECT_NE(std::string(e.what()).find("\"ActiveCityIndex\" to be an Int32, found a Double"), std::string::npos) << e.what();
  }
  StreamBuilder loop;
  // The player member refers back to object 1, the root that contains it. A reader that simply
  // followed references would never finish.
  loop.Header().Library(2, "Old").Class(1, "GameDataModel", {test::Obj("Player")}, 2).Ref(1).End();
  EXPECT_THROW(ReadLegacySaveFile(loop.bytes), ObjectStreamError);
}

TEST(LegacySaveReader, EveryPrefixIsRefused) {
  const std::vector<std::uint8_t> valid = LegacyFixture().Build();
  // Cuts the stream at every byte, from empty up to one byte short of complete, so a loss in any
  // record, even in the end marker, has to be noticed.
  for (std::size_t length = 0; length < valid.size(); ++length) {
    EXPECT_THROW(ReadLegacySaveFile({valid.data(), length}), ObjectStreamError) << length << " bytes";
  }
}

}  // namespace
}  // namespace omnibus
