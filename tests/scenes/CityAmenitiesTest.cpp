// The optional buildings of a new game: the pads laid, nothing built yet, nothing in the way.

#include "CityPlay.h"

#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "rewards/ads/AdHandler.h"
#include "scenes/CityLooks.h"
#include "scenes/Look.h"
#include "scenes/StationParts.h"
#include "simulation/queue/QueueManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace omnibus::testing {
namespace {

// Shown or hidden, anywhere in the scene (World::Find sees only what is shown).
GameObject* Named(World& world, const std::string& name) {
  std::vector<GameObject*> roots;
  world.GetRootObjects(roots);
  std::vector<Transform*> stack;
  for (GameObject* root : roots) stack.push_back(&root->transform());
  // Depth first with an explicit stack, testing each node's own name when it is popped. The
  // children pushed last come off first, so if two objects shared a name the later sibling would
  // win; the tests therefore rely on names being unique in the scene.
  while (!stack.empty()) {
    Transform* at = stack.back();
    stack.pop_back();
    if (at->gameObject().name == name) return &at->gameObject();
    for (std::size_t i = 0; i < at->childCount(); ++i) stack.push_back(&at->GetChild(i));
  }
  // Callers assert on null before using the result, or look up a name that the same test has
  // already found.
  return nullptr;
}

TEST(CityAmenities, ANewGameShowsThePadsAndNothingBuiltInEveryCity) {
  struct Expected {
    const char* name;
    bool shown;
  };
  constexpr Expected kNewGame[] = {
      {"GasTank1Concrete", true}, {"GasTank2Concrete", true}, {"BankConcrete", true},
      {"GasTank1Built", false},   {"GasTank2Built", false},   {"BankBuilt", false},
      {"FoodStall", false},       {"Billboard", false},       {"Trees", false},
      {"Decorations", false},     {"GasTank1Effect", false},  {"GasTank2Effect", false},
      {"BankEffect", false},      {"FoodStallEffect", false}, {"BillboardEffect", false}};
  for (int city = 0; city < static_cast<int>(kCityCount); ++city) {
    // Each city gets a new game of its own. The run and its data folder go at the end of the loop
    // body, before the next city sets the folder override again.
    CityRunSettings settings = Seeded(1);
    settings.city = city;
    CityPlay play(settings);
    play.Seconds(1);
    World& world = play.run->world();
    for (const Expected& expected : kNewGame) {
      GameObject* object = Named(world, expected.name);
      ASSERT_NE(object, nullptr) << expected.name << " in city " << city;
      EXPECT_EQ(object->activeSelf(), expected.shown) << expected.name << " in city " << city;
      // Checked for the hidden buildings as well as the pads, so a building cannot bring a
      // collider into the scene before it has been built.
      EXPECT_TRUE(object->GetComponentsInChildren<Collider>(true).empty()) << expected.name << " in city " << city;
    }
    // No null check on the object is needed here: the loop above has already asserted that every
    // name in the table exists, and a failed ASSERT leaves the test.
    const Look* bank = Named(world, "BankBuilt")->GetComponent<Look>();
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->shape, LookShape::Bank);
    EXPECT_EQ(Named(world, "GasTank1Effect")->GetComponent<Look>()->shape, LookShape::Sparkle);
  }
}

TEST(CityAmenities, TheBanksFrontReadsInTheEditionsLanguage) {
  struct Case {
    AdHandler::PublishVersion edition;
    const char* front;
  };
  for (const Case c : {Case{AdHandler::PublishVersion::Global, "BANK"}, Case{AdHandler::PublishVersion::Orvale, "银行"}}) {
    const AdHandler::PublishVersion before = AdHandler::CurrentVersion();
    AdHandler::SetCurrentVersion(c.edition);
    CityPlay play(Seeded(1));
    // The edition is shared by the whole process, so it is put back as soon as the city is built.
    // The label is read after that, which means it must have been chosen during construction.
    AdHandler::SetCurrentVersion(before);
    EXPECT_EQ(Named(play.run->world(), "BankBuilt")->GetComponent<Look>()->label, c.front);
  }
}

TEST(CityAmenities, ASavedCityShowsWhatItHasBuiltAndItsGrade) {
  CityRunSettings settings = Seeded(1);
  settings.adjust = [](NewGameDataModel& data) {
    NewCityModel& city = data.Cities[0];
    city.Bank.IsUnlocked = true;
    city.GasTank1.IsUnlocked = true;
    city.Trees.IsUnlocked = true;
    // Type 4 has to show StationBuilding4 and hide StationBuilding1. GasTank2 and Decorations stay
    // locked, so the table below also proves that unlocking one building leaves its neighbours
    // alone.
    city.Station.StationBuildingType = 4;
  };
  CityPlay play(settings);
  play.Seconds(0.1);
  World& world = play.run->world();
  struct Expected {
    const char* name;
    bool shown;
  };
  // A pad and its building swap places: the unlocked GasTank1 shows only the building, the locked
  // GasTank2 only the pad. BankEffect stays hidden because a bank that was already built when the
  // city loads gets no burst.
  constexpr Expected kSaved[] = {{"BankConcrete", false},  {"BankBuilt", true},         {"GasTank1Concrete", false},
                                 {"GasTank1Built", true},  {"GasTank2Concrete", true},  {"GasTank2Built", false},
                                 {"Trees", true},          {"Decorations", false},      {"StationBuilding4", true},
                                 {"StationBuilding1", false}, {"BankEffect", false}};
  for (const Expected& expected : kSaved) {
    GameObject* object = Named(world, expected.name);
    ASSERT_NE(object, nullptr) << expected.name;
    EXPECT_EQ(object->activeSelf(), expected.shown) << expected.name;
  }
  // Passengers use the doors of the building shown.
  EXPECT_EQ(QueueManager::instance->StationPosition->parent()->gameObject().name, "StationBuilding4");
}

TEST(CityAmenities, ABuildBurstPlaysOnceAndHidesItself) {
  CityPlay play(Seeded(1));
  GameObject* effect = Named(play.run->world(), "BankEffect");
  ASSERT_NE(effect, nullptr);
  BurstEffect* burst = effect->GetComponent<BurstEffect>();
  ASSERT_NE(burst, nullptr);
  burst->Play();
  // Two readings bracket the length of the burst: still showing after 0.5 s, gone by 1.5 s.
  // Nothing here hides the object, so it must switch itself off.
  play.Seconds(0.5);
  EXPECT_TRUE(effect->activeSelf());
  play.Seconds(1);
  EXPECT_FALSE(effect->activeSelf());
}

}  // namespace
}  // namespace omnibus::testing
