/*
 * Picks font and wording by language code and applies them to the Text beside it, once, at start.
 */
#include "shell/localisation/LocalConstString.h"

#include "platform/prefs/PlayerPrefs.h"

#include <stdexcept>

namespace omnibus {

void LocalConstString::Start() {
  text = gameObject().GetComponent<Text>();
  if (text == nullptr) {
    throw std::logic_error("LocalConstString on \"" + gameObject().name + "\" needs a Text on the same object");
  }
  const std::string language = PlayerPrefs::GetString("Language");
  const std::string* wording = nullptr;
  if (language == "en") {
    text->font = normalFont;
    wording = &_en;
  } else if (language == "zh") {
    text->font = chineseFont;
    wording = &_zh;
  } else {
    // An unknown or unset language leaves both the font and the text as configured.
    return;
  }
  if (!wording->empty()) text->text = *wording;
}

}  // namespace omnibus
