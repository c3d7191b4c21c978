/*
 * Plays a list of script commands against a running game. Each call of Step first settles what an
 * earlier command left open, a held press or a wait, and then runs commands until one needs time
 * to pass. Run carries out one command and its return value tells Step whether to go on at once.
 * Results go out through Print as name=value lines, and Fail records a message and ends the
 * script. It does not throw, so callers must return by themselves after it.
 */
#include "app/autotest/AutoTestRunner.h"

#include "app/StateTreePath.h"
#include "app/autotest/ObjectPath.h"
#include "app/autotest/ClickAim.h"
#include "app/window/InputRouter.h"
#include "platform/ads/RewardedVideoAd.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/clock/DateTime.h"
#include "platform/clock/LocalClock.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "state/economy/GameHandler.h"
#include "state/money/NumberText.h"
#include "state/persistence/PersistData.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <ostream>

namespace omnibus {
namespace {

const char* Bool(bool value) { return value ? "true" : "false"; }

// A destroyed economy counts as none even while the instance pointer is still set; callers then
// work on the tree alone.
GameHandler* LiveEconomy() {
  GameHandler* economy = GameHandler::instance;
  return economy != nullptr && !economy->IsDestroyed() ? economy : nullptr;
}

// A game without cities counts as not loaded, so ReadState and SetState fail with a message
// instead of using a tree that is not filled yet.
PersistData* LiveGame() {
  PersistData* game = PersistData::instance;
  return game != nullptr && !game->IsDestroyed() && !game->GameData.Cities.empty() ? game : nullptr;
}

/// The label of `object`: its own Text, or the one Text among its children.
Text* LabelOf(GameObject& object, std::string& error) {
  if (auto* own = object.GetComponent<Text>()) return own;
  const std::vector<Text*> below = object.GetComponentsInChildren<Text>(true);
  if (below.size() == 1) return below.front();
  if (below.empty()) {
    error = "no text on it or below it";
  } else {
    error = "no text of its own, and " + std::to_string(below.size()) + " below it:";
    for (const Text* text : below) error += " " + FullPath(text->gameObject());
  }
  return nullptr;
}

// The sum is made and clamped as a double before the cast, since a double outside the range of
// int64 has no defined conversion. The clamp works both ways because an offset may be negative.
std::int64_t ShiftedTicks(std::int64_t ticks, double seconds) {
  const double shifted = static_cast<double>(ticks) + seconds * static_cast<double>(DateTime::kTicksPerSecond);
  const double most = static_cast<double>(DateTime::kMaxTicks);
  return static_cast<std::int64_t>(std::clamp(shifted, -most, most));
}

bool ParseInt(const std::string& text, int& value) {
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (first != last && *first == '+') ++first;
  const auto result = std::from_chars(first, last, value);
  // All of the text must be used up: "12x" reads as 12 but is refused because the end was not
  // reached. The caller must ignore value when this returns false.
  return first != last && result.ec == std::errc() && result.ptr == last;
}

bool ParseFloat(const std::string& text, float& value) {
  double number = 0;
  if (!ParseNumber(text, number) || std::fabs(number) > double(std::numeric_limits<float>::max())) return false;
  value = static_cast<float>(number);
  return true;
}

}  // namespace

// The host and the stream are kept by reference, so both must outlive the runner.
AutoTestRunner::AutoTestRunner(std::vector<AutoTestCommand> commands, AutoTestHost& host, std::ostream& out)
    : commands_(std::move(commands)), host_(host), out_(out) {}

void AutoTestRunner::Fail(const AutoTestCommand& command, const std::string& what) {
  failure_ = "autotest line " + std::to_string(command.line) + ": " + VerbName(command.verb) +
             (command.name.empty() ? "" : " " + command.name) + ": " + what;
  status_ = 1;
  finished_ = true;
}

void AutoTestRunner::Print(const std::string& name, const std::string& value) {
  // Flushing each line lets a program reading the output see a result at once, and keeps it if the
  // game ends abruptly later.
  out_ << name << '=' << value << '\n' << std::flush;
}

void AutoTestRunner::Step() {
  // No command runs while a screenshot name is pending, so later commands cannot change what the
  // picture shows.
  if (finished_ || !screenshot_.empty()) return;
  if (releaseIn_ > 0) {
    // With a count of 3 the next two calls of Step return here and the third releases. That same
    // call then goes on to the following commands.
    if (--releaseIn_ > 0) return;
    if (heldKey_) {
      host_.Key(*heldKey_, false);
      heldKey_.reset();
    } else {
      // The release uses the point saved at the press, even if the target has moved in between.
      host_.router().MouseButton(0, false, pressAt_);
    }
  }
  // A negative waitUntil_ means that no wait is pending, which is why it is set back to -1 once
  // the time is reached.
  if (waitUntil_ >= 0) {
    if (!host_.world().clock().Reached(waitUntil_)) return;
    waitUntil_ = -1;
  }
  while (!finished_ && next_ < commands_.size()) {
    // The index moves on before the command runs, so a command that ends this Step is not repeated
    // by the next one.
    const AutoTestCommand& command = commands_[next_++];
    if (!Run(command)) return;
  }
  // A script ending in a click does not finish at the press: Run returns false and Step leaves
  // above. A later call sends the release, finds no commands left and finishes here.
  if (next_ >= commands_.size() && releaseIn_ == 0 && waitUntil_ < 0 && screenshot_.empty()) finished_ = true;
}

// A null result means Fail has already been called, so callers only have to return.
GameObject* AutoTestRunner::Resolve(const AutoTestCommand& command) {
  std::string error;
  GameObject* object = ResolvePath(host_.world(), command.name, error);
  if (object == nullptr) Fail(command, error);
  return object;
}

// Returns true when the next command may run in the same Step, and false when this one needs later
// calls to complete or ends the script. After a failure the value does not matter, because Step's
// loop also checks finished_.
bool AutoTestRunner::Run(const AutoTestCommand& command) {
  switch (command.verb) {
    case AutoTestVerb::Click:
    case AutoTestVerb::Slide:
      Click(command);
      return finished_;
    case AutoTestVerb::Tap:
      // The script counts y down from the top while the router is given y counted up from the
      // bottom: in a window 720 high, y 100 becomes 620.
      pressAt_ = {command.x, host_.windowHeight() - command.y, 0};
      host_.router().MouseButton(0, true, pressAt_);
      releaseIn_ = kPressFrames;
      return false;
    case AutoTestVerb::Key:
      host_.Key(command.key, true);
      // A held key makes Step release the key rather than the mouse button. One countdown is
      // enough for both, since no command runs until the press is over.
      heldKey_ = command.key;
      releaseIn_ = kPressFrames;
      return false;
    case AutoTestVerb::Focus:
      host_.Focus(command.flag);
      return true;
    case AutoTestVerb::Clock:
      // The shift is added to the offset in force, so two shifts of 60 seconds move the clock by
      // 120.
      LocalClock::SetOffsetTicks(ShiftedTicks(LocalClock::OffsetTicks(), command.seconds));
      return true;
    case AutoTestVerb::Restart:
      host_.Restart();
      return true;
    case AutoTestVerb::Wait:
      // The wait is measured on the World's clock, not on LocalClock, so a Clock command does not
      // shorten it.
      waitUntil_ = host_.world().clock().time() + command.seconds;
      return false;
    case AutoTestVerb::Resize:
      host_.Resize(static_cast<int>(command.x), static_cast<int>(command.y));
      return true;
    case AutoTestVerb::Ad:
      host_.world().system<RewardedVideoProvider>().SetNextEnding(command.ending);
      return true;
    case AutoTestVerb::Screenshot:
      if (!host_.TakesScreenshots()) {
        Fail(command, "screenshot needs the window (this run is headless)");
        return true;
      }
      screenshot_ = command.name;
      return false;
    case AutoTestVerb::Quit:
      finished_ = true;
      return false;
    case AutoTestVerb::State:
      ReadState(command);
      return true;
    case AutoTestVerb::Scene: {
      const Scene scene = SceneManager::GetActiveScene();
      Print("scene", std::to_string(scene.buildIndex) + " " + scene.name);
      return true;
    }
    case AutoTestVerb::Set:
      SetState(command);
      return true;
    case AutoTestVerb::Pref:
      ReadPref(command);
      return true;
    case AutoTestVerb::SetPref:
      WritePref(command);
      return true;
    case AutoTestVerb::Text:
    case AutoTestVerb::Expect:
      ReadText(command);
      return true;
    case AutoTestVerb::Clipboard:
      Print("clipboard", EscapeLineBreaks(Clipboard::GetText()));
      return true;
    case AutoTestVerb::SetClipboard:
      if (!Clipboard::SetText(command.text)) Fail(command, "the clipboard refused the text");
      return true;
    case AutoTestVerb::Shown:
    case AutoTestVerb::ExpectShown:
    case AutoTestVerb::Interactable: {
      GameObject* object = Resolve(command);
      if (object == nullptr) return true;
      if (command.verb == AutoTestVerb::Interactable) {
        Print(command.name, Bool(UiSystem::IsInteractable(*object)));
      } else if (command.verb == AutoTestVerb::Shown) {
        Print(command.name, Bool(UiSystem::IsShown(*object)));
      } else if (UiSystem::IsShown(*object) != command.flag) {
        // There are only two values and they differ, so what was seen is the opposite of what was
        // wanted.
        Fail(command, std::string("wanted ") + Bool(command.flag) + ", saw " + Bool(!command.flag));
      }
      return true;
    }
  }
  return true;
}

// Sends only the press; Step sends the release after kPressFrames calls. When the aim reports a
// fault the command fails before anything reaches the router.
void AutoTestRunner::Click(const AutoTestCommand& command) {
  GameObject* target = Resolve(command);
  if (target == nullptr) return;
  const ClickAim aim = command.verb == AutoTestVerb::Slide ? AimSlide(host_.world(), *target, command.x)
                                                          : AimClick(host_.world(), *target);
  if (!aim.fault.empty()) {
    Fail(command, aim.fault);
    return;
  }
  pressAt_ = aim.pixels;
  host_.router().MouseButton(0, true, pressAt_);
  releaseIn_ = kPressFrames;
}

void AutoTestRunner::ReadText(const AutoTestCommand& command) {
  GameObject* object = Resolve(command);
  if (object == nullptr) return;
  std::string error;
  const Text* label = LabelOf(*object, error);
  if (label == nullptr) {
    Fail(command, error);
  } else if (command.verb == AutoTestVerb::Text) {
    Print(command.name, EscapeLineBreaks(label->text));
  } else if (label->text != command.text && PlainText(label->text) != command.text) {
    Fail(command, "wanted \"" + EscapeLineBreaks(command.text) + "\", saw \"" + EscapeLineBreaks(label->text) + "\"");
  }
}

void AutoTestRunner::ReadState(const AutoTestCommand& command) {
  PersistData* game = LiveGame();
  if (game == nullptr) {
    Fail(command, "no game is loaded yet (the loading screen shows until a city is)");
    return;
  }
  // The economy core holds the balances while the game plays; the tree has them as of the last save.
  GameHandler* economy = LiveEconomy();
  if (economy != nullptr && command.name == "CurrentBalance") return Print(command.name, RoundTripText(economy->CurrentBalance));
  if (economy != nullptr && command.name == "CurrentGemBalance") {
    return Print(command.name, std::to_string(economy->CurrentGemBalance));
  }
  // Other names end up here, and so do the two balances when there is no live economy.
  try {
    Print(command.name, EscapeLineBreaks(GetTreeValue(game->GameData, command.name)));
  } catch (const TreePathError& e) {
    Fail(command, e.what());
  }
}

void AutoTestRunner::SetState(const AutoTestCommand& command) {
  PersistData* game = LiveGame();
  if (game == nullptr) {
    Fail(command, "no game is loaded yet (the loading screen shows until a city is)");
    return;
  }
  NewGameDataModel& data = game->GameData;
  try {
    SetTreeValue(data, command.name, command.text);
  } catch (const TreePathError& e) {
    // The error names the path first; the failure names it already.
    const std::string what = e.what();
    const std::string named = command.name + ": ";
    // SetTreeValue's message for a bad value starts with "path: ", which is cut off here. The one
    // for an unknown path starts with a quote mark instead and is kept whole.
    Fail(command, what.starts_with(named) ? what.substr(named.size()) : what);
    return;
  }
  // ReadState takes the balances from the live economy, so a balance written only to the tree
  // would not show up there. The values passed on are the ones just parsed into the tree.
  if (GameHandler* economy = LiveEconomy()) {
    if (command.name == "CurrentBalance") economy->SetBalance(data.CurrentBalance);
    if (command.name == "CurrentGemBalance") economy->SetGemBalance(data.CurrentGemBalance);
  }
}

void AutoTestRunner::ReadPref(const AutoTestCommand& command) {
  switch (PlayerPrefs::KindOf(command.name)) {
    case PreferenceStore::Kind::None: {
      std::string held;
      // The failure lists the keys that exist, so a misspelt name can be spotted from the message
      // alone.
      for (const std::string& key : PlayerPrefs::Keys()) held += " " + key;
      Fail(command, "no preference of that key; the keys held:" + held);
      return;
    }
    case PreferenceStore::Kind::Int:
      return Print(command.name, std::to_string(PlayerPrefs::GetInt(command.name)));
    case PreferenceStore::Kind::Float:
      return Print(command.name, RoundTripText(PlayerPrefs::GetFloat(command.name)));
    case PreferenceStore::Kind::String:
      return Print(command.name, EscapeLineBreaks(PlayerPrefs::GetString(command.name)));
  }
}

void AutoTestRunner::WritePref(const AutoTestCommand& command) {
  PrefType type = command.prefType;
  // Without a named type the value keeps the type already stored under the key. A new key has none
  // to take over, so the script must name one.
  if (type == PrefType::AsStored) {
    const PreferenceStore::Kind held = PlayerPrefs::KindOf(command.name);
    if (held == PreferenceStore::Kind::None) {
      Fail(command, "no preference of that key yet; name the type to write: " + command.name + ":int=, " +
                        command.name + ":float= or " + command.name + ":string=");
      return;
    }
    // The None case has returned above, so the last branch stands for String alone.
    type = held == PreferenceStore::Kind::Int     ? PrefType::Int
           : held == PreferenceStore::Kind::Float ? PrefType::Float
                                                  : PrefType::String;
  }
  const std::string& text = command.text;
  if (type == PrefType::Int) {
    int value = 0;
    // The text is checked in full before the store is touched, so a refused value leaves the
    // preference as it was.
    if (!ParseInt(text, value)) {
      return Fail(command, "\"" + text + "\" is not a whole number from -2147483648 to 2147483647");
    }
    PlayerPrefs::SetInt(command.name, value);
  } else if (type == PrefType::Float) {
    float value = 0;
    if (!ParseFloat(text, value)) {
      return Fail(command, "\"" + text + "\" is not a finite number that fits a float");
    }
    PlayerPrefs::SetFloat(command.name, value);
  } else {
    PlayerPrefs::SetString(command.name, text);
  }
}

}  // namespace omnibus
