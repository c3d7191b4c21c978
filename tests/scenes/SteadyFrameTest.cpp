// A busy city's frames, once the city has settled, ask the heap for nothing: every list, text
// and delayed call reuses what the earlier frames made.

#include "CityPlay.h"
#include "platform/memory/HeapCount.h"

#include "platform/core/World.h"
#include "platform/ui/UiSystem.h"
#include "progression/upgrades/BulkPurchase.h"
#include "shell/main/GameUI.h"
#include "shell/main/UpgradePanelHandler.h"
#include "state/money/MoneyFormat.h"
#include "state/persistence/PersistData.h"

#include <gtest/gtest.h>

#include <string>

namespace omnibus::testing {
namespace {

TEST(SteadyFrame, ABusyCityAllocatesNothingWithTheUpgradeSheetOrTheStatisticsOpenInAnyNotation) {
  const struct {
    const char* name;
    bool sheetOpen;
    BulkPurchase::Amount bulk;
    const char* panel = nullptr;  ///< A settings panel kept open, its figures live.
    NumberNotation notation = NumberNotation::Letters;
  } cases[] = {
      {"sheet closed", false, BulkPurchase::Amount::One},
      {"sheet open and scrolled", true, BulkPurchase::Amount::One},
      // Every balance change prices the most levels each line could buy.
      {"sheet open, buying the most", true, BulkPurchase::Amount::Max},
      {"statistics open", false, BulkPurchase::Amount::One, "StatisticsPanel"},
      {"sheet open in powers of ten", true, BulkPurchase::Amount::Max, nullptr, NumberNotation::Engineering},
      {"statistics open in powers of ten", false, BulkPurchase::Amount::One, "StatisticsPanel",
       NumberNotation::Scientific},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CityPlay city(BusyCity());
    World& world = city.run->world();
    // The autosave writes a file: a frame of its own, not a steady one.
    PersistData::instance->CancelInvoke("Save");
    // Texts longer than a string holds in place.
    LiveEconomy().SetBalance(123456789);
    LiveEconomy().CurrentGemBalance = 1234567;
    BulkPurchase::Select(c.bulk);
    MoneyFormat::SetNotation(c.notation);
    if (c.panel != nullptr) {
      // As its button in the settings opens it: in the settings' place.
      Transform& panels = GameUI::instance->DialogPanels->transform();
      for (std::size_t i = 0; i < panels.childCount(); ++i) {
        GameObject& panel = panels.GetChild(i).gameObject();
        panel.SetActive(panel.name == c.panel);
      }
      ASSERT_TRUE(world.Find(c.panel)->activeInHierarchy());
    }
    if (c.sheetOpen) world.Find("MainScreen")->GetComponent<UpgradePanelHandler>()->Open();
    const auto frame = [&](long i) {
      if (c.sheetOpen) world.system<UiSystem>().Wheel(i % 60 < 30 ? -1.0f : 1.0f, {270, 400, 0});
      city.run->Frame();
    };
    const auto rushHourAndGoldenBus = [] {
      CrowdManager::instance->StartRushHour();
      BusManager::instance->isGoldenBusInQueue = true;
    };
    // The crowd gathered, every bus sent at least once and every list grown, through two more
    // rush hours.
    for (long i = 0; i < 60 * 60; ++i) {
      if (i % (60 * 20) == 60 * 19) rushHourAndGoldenBus();
      frame(i);
    }

    rushHourAndGoldenBus();
    long allocations = 0;
    long allocatingFrames = 0;
    std::string sites;
    {
      HeapTrace trace;
      for (long i = 0; i < 60 * 20; ++i) {
        const long before = trace.Allocations();
        frame(i);
        if (trace.Allocations() != before) ++allocatingFrames;
      }
      allocations = trace.Allocations();
      if (allocations != 0) sites = trace.Sites();
    }
    BulkPurchase::Select(BulkPurchase::Amount::One);
    MoneyFormat::SetNotation(NumberNotation::Letters);
    EXPECT_EQ(allocations, 0) << allocatingFrames << " of 1200 frames allocated, from:\n" << sites;
  }
}

}  // namespace
}  // namespace omnibus::testing
