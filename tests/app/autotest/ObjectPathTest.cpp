/*
 * Checks how a slash-separated path picks one object out of the world, and what the error says
 * when it picks none or several. ResolvePath returns the object with an empty error, or null with
 * a message that lists candidates by their full paths. Both tests use the same small scene, in
 * which the names ClaimButton and Close occur more than once.
 */
#include "app/autotest/ObjectPath.h"

#include "platform/core/World.h"

#include <gtest/gtest.h>

namespace omnibus {
namespace {

/// Quests/Card/ClaimButton, Shop/ClaimButton, Quests/Close, Settings (inactive)/Close, and a
/// Shop/Close being destroyed.
struct Scene {
  // The world comes first and parents come before their children, because each initialiser uses
  // the members above it.
  World world;
  GameObject& quests = world.CreateGameObject("Quests");
  GameObject& card = world.CreateGameObject("Card", &quests.transform());
  GameObject& questClaim = world.CreateGameObject("ClaimButton", &card.transform());
  GameObject& shop = world.CreateGameObject("Shop");
  GameObject& shopClaim = world.CreateGameObject("ClaimButton", &shop.transform());
  GameObject& questClose = world.CreateGameObject("Close", &quests.transform());
  GameObject& settings = world.CreateGameObject("Settings", nullptr, false);
  GameObject& settingsClose = world.CreateGameObject("Close", &settings.transform());
  GameObject& shopClose = world.CreateGameObject("Close", &shop.transform());

  // No test runs a frame after this, so the object is looked up while its destruction is still
  // pending.
  Scene() { Destroy(shopClose); }
};

// A path may leave out ancestors, so Quests/ClaimButton finds the button inside Card, but those it
// names must be in order and on the same branch.
TEST(ObjectPath, NamesAnObjectByAnyChainOfItsAncestorsNames) {
  Scene scene;
  const struct {
    const char* path;
    GameObject* named;
  } cases[] = {
      {"Quests/ClaimButton", &scene.questClaim},
      {"Card/ClaimButton", &scene.questClaim},
      {"Quests/Card/ClaimButton", &scene.questClaim},
      {"Shop/ClaimButton", &scene.shopClaim},
      {"Settings/Close", &scene.settingsClose},  // inactive objects count
      {"Quests/Close", &scene.questClose},
      {"Card", &scene.card},
      {"Card/Quests/ClaimButton", nullptr},  // ancestors are read from the root down
      {"Shop/Close", nullptr},               // being destroyed
      {"Quests/Shop/ClaimButton", nullptr},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(ResolvePath(scene.world, c.path, error), c.named) << c.path << ": " << error;
    // The error must be empty exactly when an object is found, so callers can test either one.
    EXPECT_EQ(error.empty(), c.named != nullptr) << c.path;
  }
  EXPECT_EQ(FullPath(scene.questClaim), "Quests/Card/ClaimButton");
}

// Close counts 2 objects, not 3: the one under the inactive Settings is listed and the one being
// destroyed is not. An unknown path whose last name exists lists the objects of that name, and a
// misspelt name lists similar ones.
TEST(ObjectPath, AnAmbiguousOrUnknownNameListsTheCandidates) {
  Scene scene;
  const struct {
    const char* path;
    const char* error;
  } cases[] = {
      {"ClaimButton", "\"ClaimButton\" names 2 objects: Quests/Card/ClaimButton, Shop/ClaimButton; name one by a path"},
      {"Close", "\"Close\" names 2 objects: Quests/Close, Settings/Close;"},
      {"Settings/ClaimButton", "no object named \"Settings/ClaimButton\"; objects named \"ClaimButton\": "
                               "Quests/Card/ClaimButton, Shop/ClaimButton"},
      {"ClaimButon", "no object named \"ClaimButon\"; similar names: Quests/Card/ClaimButton, Shop/ClaimButton"},
      {"Nothing", "no object named \"Nothing\""},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(ResolvePath(scene.world, c.path, error), nullptr) << c.path;
    // Compares only the start of the message, so an expected text may stop early, as the one for
    // Close does.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.path << ": " << error;
  }
}

}  // namespace
}  // namespace omnibus
