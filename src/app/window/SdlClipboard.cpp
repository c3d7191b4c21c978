#include "app/window/SdlClipboard.h"

#include "platform/log/Log.h"

#include <SDL.h>

namespace omnibus {

bool SdlClipboard::SetText(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) == 0) return true;
  Log::Warning(std::string("the system's clipboard refused the text: ") + SDL_GetError());
  return false;
}

std::string SdlClipboard::GetText() {
  // SDL hands back an empty string (to be freed too) when the clipboard holds no text.
  char* held = SDL_GetClipboardText();
  if (held == nullptr) return {};
  std::string text(held);
  SDL_free(held);
  return text;
}

}  // namespace omnibus
