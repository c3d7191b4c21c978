/*
 * Derives the language from the publish version and overwrites the stored preference, so an
 * earlier value never survives a start.
 */
#include "shell/localisation/LocalizationManager.h"

#include "platform/prefs/PlayerPrefs.h"
#include "rewards/ads/AdHandler.h"

namespace omnibus {

void LocalizationManager::Awake() {
  CurrentLanguage = AdHandler::CurrentVersion() == AdHandler::PublishVersion::Orvale ? Language::Chinese : Language::English;
  PlayerPrefs::SetString("Language", CurrentLanguage == Language::Chinese ? "zh" : "en");
}

}  // namespace omnibus
