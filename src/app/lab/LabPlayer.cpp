/*
 * Plays a city by pressing the game's own widgets, one click per decision. Each step either counts
 * down a held press and releases it, or, once the waiting time is over, looks at the screen afresh
 * and decides on the next click. Rewards, quest claims and the move to the next city come before
 * purchases, which are chosen from offers built out of the sheet's visible rows. Nothing remembers
 * a plan of several clicks: every decision reads the open panel again and takes the next step from
 * there. A reason written to stuck_ stops the player.
 */
#include "app/lab/LabPlayer.h"

#include "app/autotest/AutoTestRunner.h"
#include "app/autotest/ClickAim.h"
#include "app/autotest/ObjectPath.h"
#include "app/lab/LabRecorder.h"
#include "app/window/InputRouter.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/SceneManager.h"
#include "progression/purchase/BuyButton.h"
#include "progression/upgrades/BulkPurchase.h"
#include "shell/main/GameUI.h"
#include "state/economy/GameHandler.h"
#include "state/persistence/PersistData.h"

#include <limits>

namespace omnibus {
namespace {

/// Game seconds a new city scene is left to settle before the first look: its upgrade sheet
/// writes its prices when it starts.
constexpr double kSettleSeconds = 1.5;

bool Live(const GameObject* object) { return object != nullptr && !object->IsDestroyed(); }

// The null and destroyed checks come first, so a widget that is gone counts as not shown.
bool Shown(const GameObject* object) { return Live(object) && object->activeInHierarchy(); }

/// The screen of a city is up: its economy, its game state and its main screen.
bool CityOnScreen() {
  // Build index 0 is no city: city 0 has index 1, city 1 has index 2, and so on.
  return GameUI::instance != nullptr && !GameUI::instance->IsDestroyed() && GameHandler::instance != nullptr &&
         !GameHandler::instance->IsDestroyed() && PersistData::instance != nullptr &&
         !PersistData::instance->IsDestroyed() && SceneManager::GetActiveScene().buildIndex >= 1;
}

/// The offer of buying `rows` together, the cheapest of them first.
LabOffer Together(std::span<const LabOffer* const> rows, double gain) {
  // Needs at least one row. Rows priced 50 and 30 become one offer of 2 rows with total 80, whose
  // item and price are those of the row at 30; on equal prices the earlier row stays first.
  LabOffer offer = *rows.front();
  offer.rows = static_cast<int>(rows.size());
  offer.total = 0;
  for (const LabOffer* row : rows) {
    offer.total += row->price;
    if (row->price < offer.price) {
      offer.item = row->item;
      offer.price = row->price;
    }
  }
  offer.gain = gain;
  return offer;
}

/// Levels of one line looked ahead for one that adds income.
constexpr int kLevelsAhead = 10;

/// Adds to the single rows at the front of `offers` the purchases that add income only
/// together: a row that adds nothing alone with one or two others, or with its own next levels.
void AddBundles(std::vector<LabOffer>& offers, const NewCityModel& city) {
  // Fixed before anything is appended, so bundles are not bundled again. It must not exceed
  // kLabItemCount, the size of the arrays below that are filled or indexed by single rows.
  const std::size_t singles = offers.size();
  std::array<std::size_t, kLabItemCount> idle{};  // the singles that add nothing alone
  std::size_t idleCount = 0;
  for (std::size_t i = 0; i < singles; ++i) {
    if (!(offers[i].gain > 0)) idle[idleCount++] = i;
  }
  for (std::size_t a = 0; a < idleCount; ++a) {
    const LabOffer& row = offers[idle[a]];
    if (const std::optional<LevelRun> run = NextEarningLevels(row.item, city, kLevelsAhead)) {
      offers.push_back({row.item, row.price, run->levels, run->total, run->gain});
    }
  }
  std::array<std::array<bool, kLabItemCount>, kLabItemCount> pairEarns{};
  for (std::size_t a = 0; a < idleCount; ++a) {
    for (std::size_t j = 0; j < singles; ++j) {
      // The partner may be a row that earns alone. Say it costs 40 and gains 2, a payback of 20 s,
      // and the idle row costs 60. If the pair still gains 2, it takes 50 s and loses to the
      // partner alone; if it gains 6, it takes under 17 s and wins.
      const std::size_t i = idle[a];
      // A pair of two idle rows is tried once.
      if (j == i || (!(offers[j].gain > 0) && j < i)) continue;
      const std::array<LabItem, 2> items = {offers[i].item, offers[j].item};
      const double gain = IncomeGain(items, city);
      if (!(gain > 0)) continue;
      pairEarns[i][j] = pairEarns[j][i] = true;
      const std::array<const LabOffer*, 2> rows = {&offers[i], &offers[j]};
      offers.push_back(Together(rows, gain));
    }
  }
  for (std::size_t a = 0; a < idleCount; ++a) {
    for (std::size_t b = a + 1; b < idleCount; ++b) {
      for (std::size_t c = b + 1; c < idleCount; ++c) {
        const std::size_t i = idle[a], j = idle[b], k = idle[c];
        // Three rows are tried only when no two of them earn together, since such a pair is
        // already on offer by itself.
        if (pairEarns[i][j] || pairEarns[i][k] || pairEarns[j][k]) continue;
        const std::array<LabItem, 3> items = {offers[i].item, offers[j].item, offers[k].item};
        const double gain = IncomeGain(items, city);
        if (!(gain > 0)) continue;
        const std::array<const LabOffer*, 3> rows = {&offers[i], &offers[j], &offers[k]};
        offers.push_back(Together(rows, gain));
      }
    }
  }
}

}  // namespace

LabPlayer::LabPlayer(LabStrategy strategy, int lastCity, LabRecorder& recorder)
    : strategy_(strategy),
      lastCity_(lastCity),
      recorder_(recorder),
      sceneLoaded_(SceneManager::sceneLoaded, [this] {
        // The widgets found so far may belong to a scene that is gone, so a load forces a new
        // settling time and a new lookup; -1 means that no settling time has been set yet.
        found_ = false;
        cityReadyAt_ = -1;
      }) {
  // Every single row, its next levels, and at most every pair and three of them.
  offers_.reserve(kLabItemCount * kLabItemCount * kLabItemCount + kLabItemCount);
}

void LabPlayer::Step(World& world, InputRouter& router) {
  if (!stuck_.empty()) return;
  // Comes before the time check, so a held press is released whatever the next decision time is.
  // The countdown is in calls: a value of 3 gives two calls that return here and a release on the
  // third.
  if (releaseIn_ > 0) {
    if (--releaseIn_ > 0) return;
    {
      LabRecorder::OwnClick own(recorder_);
      router.MouseButton(0, false, pressAt_);
    }
    // Set only when the press was on a row's purchase button, and reported only after the release,
    // which completes the click.
    if (pressBuys_) recorder_.Purchased(*pressBuys_);
    // The click's answer (a panel opened, a price changed) is there for the next look.
    nextDecision_ = 0;
    return;
  }
  const double now = world.clock().time();
  if (now < nextDecision_) return;
  Decide(world, router, now);
}

void LabPlayer::Wait(double now, double seconds) { nextDecision_ = now + seconds; }

// Looks up every widget before any is used. The first one missing is kept as the reason in stuck_,
// and widgets_ is replaced only when all were found, so later code can use its pointers without
// null checks.
bool LabPlayer::FindWidgets(World& world) {
  std::string error;
  const auto find = [&](std::string_view name, bool required) -> GameObject* {
    GameObject* object = ResolvePath(world, name, error);
    if (object == nullptr && required && stuck_.empty()) stuck_ = std::string(name) + ": " + error;
    return object;
  };
  Widgets w;
  w.upgradeButton = find("UpgradeButton", true);
  w.upgradePanel = find("UpgradePanel", true);
  w.upgradePanelClose = find("UpgradePanelClose", true);
  w.bulkOne = find("BulkX1", true);
  w.levelUpButton = find("LevelUpButton", true);
  w.levelUpCollect = find("LevelUpCollect", true);
  w.welcomeBackCollect = find("WelcomeBackCollect", true);
  w.mapButton = find("MapButton", true);
  w.mapBadge = find("MapNotification", true);
  w.questsButton = find("QuestsButton", true);
  w.questBadge = find("QuestsButton/NotificationBadge", true);
  w.claimButton = find("QuestsPanel/ClaimButton", true);
  for (std::size_t i = 0; i < kLabItemCount; ++i) {
    GameObject* button = find(std::string(LabItemName(static_cast<LabItem>(i))) + "BuyButton", true);
    w.buy[i] = button != nullptr ? button->GetComponent<BuyButton>() : nullptr;
    if (button != nullptr && w.buy[i] == nullptr && stuck_.empty()) {
      stuck_ = button->name + ": not a purchase button";
    }
  }
  if (!stuck_.empty()) return false;
  widgets_ = w;
  found_ = true;
  return true;
}

GameObject* LabPlayer::CloseOf(World& world, std::string_view panel) {
  std::string error;
  return ResolvePath(world, std::string(panel) + "Close", error);
}

// Returns only the item to buy first, even when the offer chosen is a bundle. The rest of the
// bundle is not remembered; the next decision builds the offers again from the city as it then
// stands.
std::optional<LabItem> LabPlayer::Choice() {
  const NewGameDataModel& data = PersistData::instance->GameData;
  const NewCityModel& city = data.ActiveCity();
  offers_.clear();
  for (std::size_t i = 0; i < kLabItemCount; ++i) {
    const BuyButton* button = widgets_.buy[i];
    // A capped line or a finished building has its button hidden for good.
    if (!button->gameObject().activeSelf()) continue;
    const auto item = static_cast<LabItem>(i);
    const double price = button->_amount;
    // Cheapest compares prices alone, so it is spared the income formula here and the bundles
    // below.
    offers_.push_back({item, price, 1, price, strategy_ == LabStrategy::Cheapest ? 0.0 : IncomeGain(item, city)});
  }
  if (strategy_ != LabStrategy::Cheapest) AddBundles(offers_, city);
  const GameHandler& economy = *GameHandler::instance;
  LabWallet wallet;
  wallet.balance = economy.CurrentBalance;
  wallet.income = economy.ProfitPerSecond();
  const std::size_t next = static_cast<std::size_t>(data.ActiveCityIndex) + 1;
  // Without a next city within lastCity_ the goal is infinite, so any offer with a finite payback
  // is worth buying.
  wallet.goal = next < data.Cities.size() && static_cast<int>(next) <= lastCity_
                    ? data.Cities[next].UnlockCost
                    : std::numeric_limits<double>::infinity();
  // Empty when the quest waits for something no row sells, and the choice then goes by payback.
  if (strategy_ == LabStrategy::Quests) wallet.questItem = ItemForQuest(PlayerPrefs::GetInt("ActiveQuest", 0));
  const std::optional<std::size_t> chosen = Choose(strategy_, offers_, wallet);
  if (!chosen) return std::nullopt;
  return offers_[*chosen].item;
}

// Leaves after at most one click, so a goal several widgets away takes several decisions. To claim
// a quest with the sheet open, the first closes the sheet, the second opens the quests panel and
// the third presses the claim button.
void LabPlayer::Decide(World& world, InputRouter& router, double now) {
  if (!found_) {
    if (!CityOnScreen()) {
      // A loading screen: it gives way to the city on its own.
      if (blockedSince_ < 0) blockedSince_ = now;
      if (now - blockedSince_ > kStuckSeconds) stuck_ = "the loading screen did not give way to a city";
      return Wait(now, kRetrySeconds);
    }
    // Set once per scene, so later looks count towards the same moment instead of starting the
    // wait again.
    if (cityReadyAt_ < 0) cityReadyAt_ = now + kSettleSeconds;
    if (now < cityReadyAt_) return Wait(now, cityReadyAt_ - now);
    if (!FindWidgets(world)) return;
    blockedSince_ = -1;
  }
  const Widgets& w = widgets_;
  const GameUI::State state = GameUI::instance->CurrentState;
  const std::string_view open = GameUI::StateName(state);
  // Panels that pay something are collected first; they have no ✕.
  if (state == GameUI::State::WelcomeBackPanel) return Click(world, router, w.welcomeBackCollect, now);
  if (state == GameUI::State::LevelUpPanel) return Click(world, router, w.levelUpCollect, now);

  // Read from the panel itself, apart from the state: a purchase below needs the state Main and
  // the sheet open at the same time.
  const bool sheetOpen = w.upgradePanel->activeSelf();
  const NewGameDataModel& data = PersistData::instance->GameData;
  const int next = data.ActiveCityIndex + 1;
  const bool levelUp = Shown(w.levelUpButton);
  const bool claim = Shown(w.questBadge);
  const bool move = next <= lastCity_ && static_cast<std::size_t>(next) < data.Cities.size() && Shown(w.mapBadge);
  if (levelUp || claim || move) {
    // The sheet's backdrop covers the main screen.
    if (sheetOpen) return Click(world, router, w.upgradePanelClose, now);
    if (levelUp) {
      if (state != GameUI::State::Main) return Click(world, router, CloseOf(world, open), now);
      return Click(world, router, w.levelUpButton, now);
    }
    if (claim) {
      if (state == GameUI::State::QuestsPanel) return Click(world, router, w.claimButton, now);
      if (state != GameUI::State::Main) return Click(world, router, CloseOf(world, open), now);
      return Click(world, router, w.questsButton, now);
    }
    if (state == GameUI::State::MapPanel) {
      // Found when the panel is open: the map's rows are looked up only when a city is bought.
      std::string error;
      // With city 0 active this is "LocationRow1/BuyButton". If it is not found, Click gets a null
      // target and tries again later.
      return Click(world, router, ResolvePath(world, "LocationRow" + std::to_string(next) + "/BuyButton", error),
                   now);
    }
    if (state != GameUI::State::Main) return Click(world, router, CloseOf(world, open), now);
    return Click(world, router, w.mapButton, now);
  }

  const std::optional<LabItem> item = Choice();
  BuyButton* wanted = item ? widgets_.buy[static_cast<std::size_t>(*item)] : nullptr;
  if (wanted == nullptr || !GameHandler::instance->CanBuy(wanted->_amount)) {
    // Waiting for money is not being stuck, so the time of failed clicks starts over.
    blockedSince_ = -1;
    return Wait(now, kDecisionSeconds);
  }
  if (state != GameUI::State::Main) return Click(world, router, CloseOf(world, open), now);
  if (!sheetOpen) return Click(world, router, w.upgradeButton, now);
  // The offers count each row as one purchase, so the bulk amount must be One before a row is
  // pressed.
  if (BulkPurchase::selected != BulkPurchase::Amount::One) return Click(world, router, w.bulkOne, now);
  Click(world, router, &wanted->gameObject(), now);
  // Click clears pressBuys_ and may fail to press. The countdown was at zero on the way in, so a
  // positive value proves that this press happened.
  if (releaseIn_ > 0) pressBuys_ = item;
}

void LabPlayer::Click(World& world, InputRouter& router, GameObject* target, double now) {
  pressBuys_.reset();
  std::string fault = "no such widget";
  if (target != nullptr) {
    const ClickAim aim = AimClick(world, *target);
    if (aim.fault.empty()) {
      // Kept for the release, so that both halves of the click land on the same point even if the
      // widget moves in between.
      pressAt_ = aim.pixels;
      router.MouseButton(0, true, pressAt_);
      releaseIn_ = AutoTestRunner::kPressFrames;
      blockedSince_ = -1;
      return;
    }
    fault = aim.fault;
  }
  // Holds the time of the first failure since the last press that worked. Failures on different
  // widgets add up to the same stretch, and one successful press ends it.
  if (blockedSince_ < 0) blockedSince_ = now;
  if (now - blockedSince_ > kStuckSeconds) {
    const std::string what = target != nullptr ? FullPath(*target) : "a widget that is not there (a ✕, a map row)";
    stuck_ = "could not click " + what + " for " + std::to_string(static_cast<int>(kStuckSeconds)) +
             " game seconds: " + fault;
  }
  Wait(now, kRetrySeconds);
}

}  // namespace omnibus
