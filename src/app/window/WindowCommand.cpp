/*
 * Takes the game from its command line to a running window. AddGameOptions binds the options to a
 * GameOptions, which must outlive the parse because CLI11 writes into its fields. ApplyGameOptions
 * then sets the edition and adverts for the whole process, and PlayInWindow reads the script,
 * opens the session and hands both to the window.
 */
#include "app/window/WindowCommand.h"

#include "app/AdsOption.h"
#include "app/Command.h"
#include "app/GameSession.h"
#include "rewards/ads/AdHandler.h"

#include <iostream>
#include <optional>

namespace omnibus {

void AddGameOptions(CLI::App& app, GameOptions& options) {
  // take_last lets a later --edition override an earlier one, where CLI11 would otherwise reject
  // the repeat.
  app.add_option("--edition", options.edition, "The edition: global (English) or orvale (Chinese)")
      ->check(CLI::IsMember({"global", "orvale"}))
      ->take_last();
  app.add_option("--ads", options.ads,
                 "How adverts behave: fill=F (chance a load fills, default 1), show-fail=P (chance a show fails, "
                 "default 0), latency=S (real seconds to fill, default 1), length=S (real seconds of a video, "
                 "default 5); overrides the \"ads\" section of config.json")
      ->type_name("SETTING=NUMBER,...")
      ->take_last();
  // Parsing only checks that the file exists; its content is read in PlayInWindow.
  app.add_option("--autotest", options.window.autotestFile,
                 "Play this test script in the window (see README: click, slide, tap, key, focus, clock, restart, wait, "
                 "resize, ad, screenshot, quit, state, scene, set, pref, text, shown, interactable, expect, expect-shown)")
      ->check(CLI::ExistingFile);
  app.add_option("--mixer-log", options.window.mixerLog, "Write a line for every sound played and every volume change");
  app.add_flag("--fullscreen", options.window.fullscreen, "Start in full screen (F11 switches)");
}

void ApplyGameOptions(const GameOptions& options) {
  // Any value but "orvale" gives Global, so the IsMember check above is what stops a misspelt
  // edition from passing unnoticed.
  AdHandler::SetCurrentVersion(options.edition == "orvale" ? AdHandler::PublishVersion::Orvale
                                                           : AdHandler::PublishVersion::Global);
  AdsOption::Use(options.ads.empty() ? AdsOption::Settings{} : AdsOption::Parse(options.ads));
}

int PlayInWindow(const GameOptions& options) {
  // A bad script is refused before anything opens.
  std::optional<std::vector<AutoTestCommand>> script;
  if (!options.window.autotestFile.empty()) {
    try {
      script = ReadAutoTestScript(options.window.autotestFile);
    } catch (const AutoTestScriptError& e) {
      // A mistake in the script becomes a UsageError, the type that bad advert settings raise too.
      throw UsageError(e.what());
    }
  }
  // The optional lets the session be built inside the try and still be alive after it. Only
  // DataFolderBusy is handled here; other exceptions go on to the caller.
  std::optional<GameSession> session;
  try {
    session.emplace();
  } catch (const DataFolderBusy& busy) {
    std::cerr << "omnibus: " << busy.what() << "; quit it first\n";
    return kExitBadUsage;
  }
  return RunGameWindow(options.window, std::move(script), session);
}

}  // namespace omnibus
