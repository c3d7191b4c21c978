/*
 * Forwards clipboard calls to the installed back end, or to an in-process one when none is
 * installed. The choice is made anew on every call, so Use takes effect at once.
 */
#include "platform/clipboard/Clipboard.h"

#include "platform/log/Log.h"

namespace omnibus {
namespace {

/// The clipboard of this process: headless runs and tests.
class InMemoryClipboard final : public Clipboard::Backend {
 public:
  bool SetText(const std::string& text) override {
    held_ = text;
    return true;
  }
  std::string GetText() override { return held_; }

 private:
  std::string held_;
};

InMemoryClipboard& InMemory() {
  static InMemoryClipboard clipboard;
  return clipboard;
}

// Returns a reference to the pointer itself so that Use can assign through it; the back end is not
// owned.
Clipboard::Backend*& Installed() {
  static Clipboard::Backend* backend = nullptr;
  return backend;
}

Clipboard::Backend& Current() { return Installed() != nullptr ? *Installed() : InMemory(); }

}  // namespace

bool Clipboard::SetText(std::string_view text) {
  if (Current().SetText(std::string(text))) return true;
  Log::Warning("the clipboard refused " + std::to_string(text.size()) + " characters of text");
  return false;
}

std::string Clipboard::GetText() { return Current().GetText(); }

void Clipboard::Use(Backend* backend) { Installed() = backend; }

}  // namespace omnibus
