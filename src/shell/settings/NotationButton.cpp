/*
 * Turns a button click into a change of the global money notation and refreshes texts that show
 * it. Start finds the Button, registers Click and draws the label. Click has NotationSetting store
 * the next notation, then tells the upgrade and quest managers to rewrite theirs, and Redraw reads
 * the notation back from MoneyFormat.
 */
#include "shell/settings/NotationButton.h"

#include "platform/prefs/PlayerPrefs.h"
#include "progression/quests/QuestManager.h"
#include "progression/upgrades/UpgradesManager.h"
#include "shell/settings/NotationSetting.h"
#include "shell/sound/UI_SoundManager.h"

#include <stdexcept>

namespace omnibus {

std::string NotationButton::LabelText(NumberNotation notation, bool chinese) {
  std::string text;
  switch (notation) {
    case NumberNotation::Scientific: text = chinese ? "科学记数" : "Scientific"; break;
    case NumberNotation::Engineering: text = chinese ? "工程记数" : "Engineering"; break;
    case NumberNotation::Letters: text = chinese ? "字母" : "Letters"; break;
  }
  text += '\n';
  MoneyFormat::AppendDefaultWithoutIcon(kExampleAmount, notation, text);
  return text;
}

void NotationButton::Start() {
  button_ = gameObject().GetComponent<Button>();
  if (button_ == nullptr) {
    throw std::logic_error("NotationButton on '" + gameObject().name + "' needs a Button on the same object");
  }
  clickToken_ = button_->onClick.AddListener([this] { Click(); });
  Redraw();
}

void NotationButton::OnDestroy() {
  // The listener captures `this`, so it must not outlive the object. button_ is null when Start
  // never ran or found no Button, and then nothing was registered.
  if (button_ != nullptr) button_->onClick.RemoveListener(clickToken_);
}

void NotationButton::Click() {
  if (UI_SoundManager::instance != nullptr) UI_SoundManager::instance->PlaySound(UISound::ButtonClick);
  // Comes before the rewrites below, so that they format with the new notation.
  NotationSetting::Choose(NotationSetting::Next(MoneyFormat::Notation()));
  // The balance and the income are rewritten every frame; these only when their amount changes.
  if (UpgradesManager::instance != nullptr) UpgradesManager::instance->UpdateCosts();
  if (QuestManager::instance != nullptr) QuestManager::instance->RebuildTexts();
  Redraw();
}

void NotationButton::Redraw() {
  if (label == nullptr) return;
  const bool chinese = PlayerPrefs::GetString("Language") == "zh";
  label->font = chinese ? FontFace::Chinese : FontFace::Latin;
  label->text = LabelText(MoneyFormat::Notation(), chinese);
}

}  // namespace omnibus
