#include "state/LiveGame.h"

#include <gtest/gtest.h>

namespace omnibus {
namespace {

TEST(PersistDataSingleton, ALaterObjectDestroysItselfAndTheFirstKeepsTheTree) {
  testing::LiveGame game;
  GameObject& second = game.world.CreateGameObject("PersistData (2)");
  second.AddComponent<PersistData>();
  EXPECT_TRUE(second.IsDestroyed());
  EXPECT_EQ(PersistData::instance, &game.persist);
  EXPECT_EQ(&PersistData::LiveGameData(), &game.data);
  game.world.Frame(1.0 / 60);
  EXPECT_EQ(PersistData::instance, &game.persist);
}

TEST(PersistDataSingleton, WithoutALiveInstanceNothingCanBeComputed) {
  NewGameDataModel data = CreateDefaultGameData();
  {
    testing::LiveGame game;
    Destroy(game.persist.gameObject());
    game.world.Frame(1.0 / 60);
    EXPECT_EQ(PersistData::instance, nullptr);
    EXPECT_THROW((void)data.Cities[0].Bus.TicketCurrentProfit(), std::logic_error);
  }
  EXPECT_THROW(PersistData::LiveGameData(), std::logic_error);
}

}  // namespace
}  // namespace omnibus
