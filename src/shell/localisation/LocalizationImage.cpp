/*
 * Swaps the sprite of the Image beside it by language code, once, at start.
 */
#include "shell/localisation/LocalizationImage.h"

#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"

#include <stdexcept>

namespace omnibus {

void LocalizationImage::Start() {
  Image* image = gameObject().GetComponent<Image>();
  if (image == nullptr) {
    throw std::logic_error("LocalizationImage on \"" + gameObject().name + "\" needs an Image on the same object");
  }
  // Set ahead of the language test, so it also applies when neither code matches and the
  // configured sprite stays.
  image->preserveAspect = true;
  const std::string language = PlayerPrefs::GetString("Language");
  if (language == "en") {
    image->sprite = Sprite_en;
  } else if (language == "zh") {
    image->sprite = Sprite_zh;
  }
}

}  // namespace omnibus
