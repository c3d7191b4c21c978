#include "shell/localisation/LocalizationManager.h"

#include "platform/prefs/PlayerPrefs.h"
#include "simulation/decor/Edition.h"

namespace omnibus {

void LocalizationManager::Awake() {
  CurrentLanguage = Edition::CurrentVersion == PublishVersion::Orvale ? Language::Chinese : Language::English;
  PlayerPrefs::SetString("Language", CurrentLanguage == Language::Chinese ? "zh" : "en");
}

}  // namespace omnibus
