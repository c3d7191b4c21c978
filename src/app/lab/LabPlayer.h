#pragma once
// The balance lab's player: plays the city on screen through its buttons and panels, as a player
// would, with the strategy's choice of purchases. Once a game second (and right after each of its
// clicks) it looks at the screen and makes at most one click: collect a panel's reward, take the
// level-up, claim a finished quest, buy the next city once the map's badge shows it affordable,
// or open the upgrade sheet, choose ×1 and buy. Every click is aimed and checked as a test
// script's is (ClickAim.h) and pressed through the input router for AutoTestRunner::kPressFrames
// frames. It reads the game to decide; it never changes it.

#include "app/lab/LabChoice.h"
#include "platform/events/Subscription.h"
#include "platform/core/Vector3.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace omnibus {

class BuyButton;
class GameObject;
class InputRouter;
class LabRecorder;
class World;

class LabPlayer {
 public:
  static constexpr double kDecisionSeconds = 1;   ///< Game seconds between looks while idle.
  static constexpr double kRetrySeconds = 0.25;   ///< After a click that could not be made.
  /// A click that could not be made for this long (game seconds) stops the lab: the game is stuck.
  static constexpr double kStuckSeconds = 120;

  /// Moves on from city to city up to the one at index `lastCity`. [Limit: 0 to 8]
  LabPlayer(LabStrategy strategy, int lastCity, LabRecorder& recorder);

  /// Call between frames: holds and releases the running press, and decides when it is time.
  void Step(World& world, InputRouter& router);

  /// Why the lab cannot go on (what it could not click, and why); empty while it plays.
  const std::string& stuck() const { return stuck_; }

 private:
  /// The widgets the player clicks and reads, found by name once per city scene.
  struct Widgets {
    GameObject* upgradeButton = nullptr;
    GameObject* upgradePanel = nullptr;
    GameObject* upgradePanelClose = nullptr;
    GameObject* bulkOne = nullptr;
    GameObject* levelUpButton = nullptr;
    GameObject* levelUpCollect = nullptr;
    GameObject* welcomeBackCollect = nullptr;
    GameObject* mapButton = nullptr;
    GameObject* mapBadge = nullptr;
    GameObject* questsButton = nullptr;
    GameObject* questBadge = nullptr;
    GameObject* claimButton = nullptr;
    std::array<BuyButton*, kLabItemCount> buy{};
  };

  /// One look at the screen; presses at most one widget.
  void Decide(World& world, InputRouter& router, double now);
  bool FindWidgets(World& world);
  /// The panel's ✕; nullptr when it has none.
  GameObject* CloseOf(World& world, std::string_view panel);
  /// The row the strategy waits for, if any.
  std::optional<LabItem> Choice();
  /// Aims at `target` and presses it; a click that cannot be made is retried shortly.
  void Click(World& world, InputRouter& router, GameObject* target, double now);
  void Wait(double now, double seconds);

  LabStrategy strategy_;
  int lastCity_;
  LabRecorder& recorder_;
  Subscription sceneLoaded_;
  bool found_ = false;       ///< widgets_ belong to the scene in play.
  double cityReadyAt_ = -1;  ///< When the scene in play settled; -1 until a city scene was built.
  Widgets widgets_;
  std::vector<LabOffer> offers_;  ///< Kept, so a look allocates nothing.
  int releaseIn_ = 0;             ///< Frames until the running press is released.
  Vector3 pressAt_;
  std::optional<LabItem> pressBuys_;  ///< The row whose purchase button the running press is on.
  double nextDecision_ = 0;
  double blockedSince_ = -1;      ///< Since when the wanted click could not be made; -1 when it could.
  std::string stuck_;
};

}  // namespace omnibus
