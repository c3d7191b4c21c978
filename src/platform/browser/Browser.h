#pragma once
// Opening a web address in the player's browser, through the platform's own call (never a
// shell). Only http:// and https:// addresses are opened: a link in a label or a configured
// button must not reach local files or scripts.

#include <functional>
#include <string>
#include <string_view>

namespace omnibus {

struct Browser {
  /// Opens `url` if it is an http:// or https:// address (the scheme in any case) without
  /// spaces or control characters; true when the platform accepted it. A refused address is
  /// logged with the reason and returns false.
  static bool OpenURL(std::string_view url);

  /// What actually opens an accepted address; returns whether it did.
  using Opener = std::function<bool(const std::string& url)>;
  /// Replaces the platform's browser call, so tests never open a browser; an empty opener
  /// restores the platform's.
  static void SetOpener(Opener opener);
};

}  // namespace omnibus
