#pragma once
// The clipboard the player copies text to and pastes it from. Game code calls Clipboard only;
// whoever runs the game installs the back end: the window the system's clipboard, while headless
// runs and tests keep the default, a clipboard of this process alone.

#include <string>
#include <string_view>

namespace omnibus {

struct Clipboard {
  /// Where the text goes. Called on the main thread.
  class Backend {
   public:
    virtual ~Backend() = default;
    /// True when the clipboard holds `text` afterwards.
    virtual bool SetText(const std::string& text) = 0;
    /// The text held, empty when there is none or it cannot be read.
    virtual std::string GetText() = 0;
  };

  /// Puts `text` on the clipboard; false (and a log line) when the back end refused it.
  static bool SetText(std::string_view text);
  /// The clipboard's text; empty when it holds none.
  static std::string GetText();

  /// Makes `backend` the clipboard until another is installed; nullptr goes back to the clipboard
  /// of this process (which keeps what was put on it). The caller keeps `backend` alive while it
  /// is installed.
  static void Use(Backend* backend);
};

}  // namespace omnibus
