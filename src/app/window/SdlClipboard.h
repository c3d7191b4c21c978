#pragma once
// The system's clipboard through SDL, for the game in a window (SDL's video must be started).

#include "platform/clipboard/Clipboard.h"

namespace omnibus {

class SdlClipboard final : public Clipboard::Backend {
 public:
  bool SetText(const std::string& text) override;
  std::string GetText() override;
};

}  // namespace omnibus
