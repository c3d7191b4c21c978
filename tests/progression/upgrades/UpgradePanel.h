/*
 * Builds an inactive manager object, fills its fields with new buttons, texts, models and effects,
 * and only then activates it, so that the manager wakes with everything in place. A click travels
 * from the button through its buyMethod listener to the manager's action, and the effects this
 * plays write to the same hooks log as the rest of the game. The constructor ends by running one
 * frame and emptying that log, so a test's first Take holds only what the test itself caused.
 */
#pragma once
// The upgrades manager of a new game with every panel line, station building, pad, model and
// effect it can show, each buy button bound to its action as the scene binds it.

#include "progression/ProgressionGame.h"

#include "progression/purchase/BuyButton.h"
#include "progression/upgrades/UpgradesManager.h"

#include <array>
#include <deque>
#include <functional>
#include <string>

namespace omnibus::testing {

struct UpgradePanel : ProgressionGame {
  // A deque, because the manager keeps pointers to these effects: adding at the end leaves
  // existing elements where they are, while a vector could move them.
  std::deque<LoggedEffect> effects;
  UpgradesManager* manager = nullptr;

  UpgradePanel() {
    // Large enough for the first purchases of each line, and below 2^53, so whole amounts are
    // still held exactly when tests compare the balance after a purchase.
    economy.SetBalance(1e15);
    GameObject& object = world.CreateGameObject("UpgradesManager", nullptr, false);
    UpgradesManager& m = object.AddComponent<UpgradesManager>();
    manager = &m;
    // Each row holds the address of a manager field, the object's name and the action, so a new
    // line on the panel needs one row here.
    const struct {
      BuyButton** field;
      const char* name;
      void (UpgradesManager::*action)();
    } lines[] = {
        {&m.StationCapacityBuyButton, "StationCapacityBuyButton", &UpgradesManager::UpgradeStationCapacity},
        {&m.BusTicketBuyButton, "BusTicketBuyButton", &UpgradesManager::UpgradeBusTicket},
        {&m.BusSpeedBuyButton, "BusSpeedBuyButton", &UpgradesManager::UpgradeBusSpeed},
        {&m.BusCapacityBuyButton, "BusCapacityBuyButton", &UpgradesManager::UpgradeBusCapacity},
        {&m.PeopleDensityBuyButton, "PeopleDensityBuyButton", &UpgradesManager::UpgradePeopleDensity},
        {&m.QueueCapacityBuyButton, "QueueCapacityBuyButton", &UpgradesManager::UpgradeQueueCapacity},
        {&m.PeopleSpeedBuyButton, "PeopleSpeedBuyButton", &UpgradesManager::UpgradePeopleSpeed},
        {&m.NextStationBuyButton, "NextStationBuyButton", &UpgradesManager::BuyNextStationBuilding},
        {&m.BankBuyButton, "BankBuyButton", &UpgradesManager::UnlockBank},
        {&m.GasTankBuyButton, "GasTankBuyButton", &UpgradesManager::UnlockGasTank},
        {&m.FoodStallBuyButton, "FoodStallBuyButton", &UpgradesManager::UnlockFoodStall},
        {&m.BillboardBuyButton, "BillboardBuyButton", &UpgradesManager::UnlockBillboard},
        {&m.TreesBuyButton, "TreesBuyButton", &UpgradesManager::UnlockTrees},
        {&m.DecorationsBuyButton, "DecorationsBuyButton", &UpgradesManager::UnlockDecorations},
    };
    for (const auto& line : lines) {
      *line.field = &MakeButton<BuyButton>(line.name, [&m, action = line.action](BuyButton& b) {
        // The action is captured by value because the table ends with the constructor, while the
        // listener lives on with the button. The manager can be captured by reference, as m refers
        // to the component itself and not to a local.
        b.buyMethod.AddListener([&m, action] { (m.*action)(); });
      });
    }
    for (Text** field : {&m.StationCapacityValueText, &m.BusTicketValueText, &m.BusSpeedValueText,
                         &m.BusCapacityValueText, &m.PeopleDensityValueText, &m.QueueCapacityValueText,
                         &m.PeopleSpeedValueText}) {
      *field = &world.CreateGameObject("ValueText").AddComponent<Text>();
    }
    // All six start hidden and are named from 1, so index 0 is StationBuilding1. Which one shows
    // is left to the manager.
    const std::array<GameObject**, 6> buildings = {&m.StationBuilding1, &m.StationBuilding2, &m.StationBuilding3,
                                                   &m.StationBuilding4, &m.StationBuilding5, &m.StationBuilding6};
    for (std::size_t i = 0; i < buildings.size(); ++i) {
      *buildings[i] = &world.CreateGameObject("StationBuilding" + std::to_string(i + 1), nullptr, false);
    }
    m.StationUpgradeParticle = &Effect("StationUpgradeParticle");
    // A pad starts as in a new game, with its concrete visible and the finished building hidden;
    // building swaps the two.
    const struct {
      GameObject** concrete;
      GameObject** built;
      PlayableEffect** effect;
      const char* name;
    } pads[] = {{&m.GasTank1Concrete, &m.GasTank1Built, &m.GasTank1Effect, "GasTank1"},
                {&m.GasTank2Concrete, &m.GasTank2Built, &m.GasTank2Effect, "GasTank2"},
                {&m.BankConcrete, &m.BankBuilt, &m.BankEffect, "Bank"}};
    for (const auto& pad : pads) {
      *pad.concrete = &world.CreateGameObject(std::string(pad.name) + "Concrete");
      *pad.built = &world.CreateGameObject(std::string(pad.name) + "Built", nullptr, false);
      *pad.effect = &Effect(std::string(pad.name) + "Effect");
    }
    m.FoodStall = &world.CreateGameObject("FoodStall", nullptr, false);
    m.FoodStallEffect = &Effect("FoodStallEffect");
    m.Billboard = &world.CreateGameObject("Billboard", nullptr, false);
    m.BillboardEffect = &Effect("BillboardEffect");
    m.Trees = &world.CreateGameObject("Trees", nullptr, false);
    m.Decorations = &world.CreateGameObject("Decorations", nullptr, false);
    object.SetActive(true);
    // Lets the manager's start run, so that prices, texts and models are set. What this logs is
    // then thrown away.
    Frames(1);
    hooks.Take();
  }

  LoggedEffect& Effect(std::string name) { return effects.emplace_back(hooks, std::move(name)); }

  // Reads the object's own flag, not whether its parents are active too.
  static bool Shown(const BuyButton* button) { return button->gameObject().activeSelf(); }
  static bool Shown(const GameObject* object) { return object->activeSelf(); }
};

}  // namespace omnibus::testing
