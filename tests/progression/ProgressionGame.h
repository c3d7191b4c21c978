#pragma once
// A new game with what the progression talks to stood in for: the sounds, pulses, quest refreshes
// and the level-up panel are written into one log in the order they happen; purchase buttons are
// built as the screen builds them (an Image, a Button and a price label on one object).

#include "platform/TempFolder.h"
#include "platform/analytics/AnalyticsSinks.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/hooks/ProgressionHooks.h"
#include "progression/purchase/PurchaseButton.h"
#include "simulation/hooks/SimulationHooks.h"
#include "state/LiveGame.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace omnibus::testing {

struct HookLog final : ProgressionSoundPlayer, PurchasePulses, QuestEventListener, LevelUpPanel {
  std::vector<std::string> events;

  HookLog() {
    ProgressionHooks::sounds = this;
    ProgressionHooks::haptics = this;
    ProgressionHooks::levelUpPanel = this;
    SimulationHooks::quests = this;
  }
  ~HookLog() {
    ProgressionHooks::sounds = nullptr;
    ProgressionHooks::haptics = nullptr;
    ProgressionHooks::levelUpPanel = nullptr;
    SimulationHooks::quests = nullptr;
  }
  HookLog(const HookLog&) = delete;
  HookLog& operator=(const HookLog&) = delete;

  void PlaySound(ProgressionSound sound) override {
    constexpr const char* kNames[] = {"ButtonClick", "LevelUp", "Unlock", "Build"};
    events.push_back(std::string("sound ") + kNames[static_cast<int>(sound)]);
  }
  void Selection() override { events.push_back("pulse selection"); }
  void Success() override { events.push_back("pulse success"); }
  void OnQuestRelatedEvent() override { events.push_back("quest"); }
  void ShowLevelUpPanel() override { events.push_back("level-up panel"); }

  long Count(const std::string& event) const { return std::count(events.begin(), events.end(), event); }
  /// The events since the last Take, and a fresh start.
  std::vector<std::string> Take() { return std::exchange(events, {}); }
};

/// An effect that writes "effect NAME" into the log each time it plays.
struct LoggedEffect final : PlayableEffect {
  LoggedEffect(HookLog& inLog, std::string inName) : log(inLog), name(std::move(inName)) {}
  HookLog& log;
  std::string name;
  void Play() override { log.events.push_back("effect " + name); }
};

/// The analytics lines of a game, written to a folder of their own while it lives.
struct AnalyticsLines {
  test::TempFolder folder;
  AnalyticsLines() { Analytics::Open(folder.Path()); }
  ~AnalyticsLines() { Analytics::Close(); }

  std::vector<nlohmann::json> Read() const {
    std::vector<nlohmann::json> lines;
    std::ifstream in(folder.Path() / Analytics::kFileName);
    for (std::string line; std::getline(in, line);) {
      nlohmann::json event = nlohmann::json::parse(line);
      event.erase("time");
      lines.push_back(std::move(event));
    }
    return lines;
  }
};

struct ProgressionGame : LiveGame {
  HookLog hooks;

  ProgressionGame() { PlayerPrefs::UseDefault(); }
  ~ProgressionGame() { PlayerPrefs::UseDefault(); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Frame(1.0 / 60);
  }
  void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60))); }

  /// A purchase button named `name` with its price label; `configure` runs before it is enabled.
  template <class T>
  T& MakeButton(const std::string& name, const std::function<void(T&)>& configure = {}) {
    GameObject& object = world.CreateGameObject(name, nullptr, false);
    object.AddComponent<Image>().color = kButtonColour;
    object.AddComponent<Button>();
    Text& label = world.CreateGameObject(name + "Price", &object.transform()).AddComponent<Text>();
    T& button = object.AddComponent<T>();
    button._text = &label;
    if (configure) configure(button);
    object.SetActive(true);
    return button;
  }

  /// A click as the player makes it: only an active, interactable button takes it.
  static bool Click(PurchaseButton& button) { return button.gameObject().GetComponent<Button>()->Click(); }

  static constexpr Colour kButtonColour{0.3f, 0.8f, 0.4f, 1};
};

}  // namespace omnibus::testing
