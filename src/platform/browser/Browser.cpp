/*
 * Checks an address and then hands it to an opener. OpenURL asks Refusal for a reason first; only
 * an empty reason lets the address go on to the installed Opener, or to SDL when none is set. The
 * opener is state shared by the whole process.
 */
#include "platform/browser/Browser.h"

#include "platform/log/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <utility>

namespace omnibus {
namespace {

Browser::Opener& CurrentOpener() {
  static Browser::Opener opener;
  return opener;
}

bool PlatformOpen(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  Log::Warning("could not open " + url + ": " + SDL_GetError());
  return false;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  // The size test comes first because std::equal reads as many characters of text as the prefix
  // has.
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           // std::tolower is undefined for negative char values, hence the casts.
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

/// Why `url` may not be opened; empty when it may.
std::string_view Refusal(std::string_view url) {
  std::size_t schemeLength = 0;
  if (StartsWithNoCase(url, "https://")) {
    schemeLength = 8;
  } else if (StartsWithNoCase(url, "http://")) {
    schemeLength = 7;
  } else {
    return "only http:// and https:// addresses are opened";
  }
  if (url.size() == schemeLength) return "the address names no host";
  const bool unsafe = std::any_of(url.begin(), url.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    // As unsigned, UTF-8 bytes from 0x80 up pass; as negative chars they would count as below
    // 0x20.
    return byte <= 0x20 || byte == 0x7f;
  });
  if (unsafe) return "the address holds spaces or control characters";
  return {};
}

}  // namespace

bool Browser::OpenURL(std::string_view url) {
  const std::string_view refusal = Refusal(url);
  if (!refusal.empty()) {
    Log::Warning("not opening \"" + std::string(url) + "\": " + std::string(refusal));
    return false;
  }
  // Makes the null-terminated copy that SDL needs, since a view may have no terminator.
  const std::string address(url);
  const Opener& opener = CurrentOpener();
  return opener ? opener(address) : PlatformOpen(address);
}

void Browser::SetOpener(Opener opener) { CurrentOpener() = std::move(opener); }

}  // namespace omnibus
