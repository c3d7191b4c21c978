/*
 * Moves a game between machines as text, in two steps on the receiving side. Export forces a save
 * to disk, turns that file into a line and hands it to the clipboard. Import examines the
 * clipboard's text and parks it in pending_; ConfirmImport works from pending_ and not from the
 * clipboard, so what gets installed is the text the player was shown, even if something else was
 * copied since. The confirm button and pending_ change together: the button is up only while a
 * line waits.
 */
#include "shell/main/SaveTransferUI.h"

#include "platform/clipboard/Clipboard.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Text.h"
#include "state/money/MoneyFormat.h"
#include "state/persistence/PersistData.h"
#include "state/persistence/SaveFiles.h"
#include "state/persistence/SaveTransfer.h"
#include "state/persistence/StorageNotices.h"

namespace omnibus {
namespace {

// Read from the preferences at every call, so a language change shows with the next message.
// Anything other than "zh" means English.
bool Chinese() { return PlayerPrefs::GetString("Language") == "zh"; }

// Gives null when there is no game worth saving or replacing: no instance, one already destroyed,
// or one whose data has no city yet. Export and ConfirmImport both stop with a message then.
PersistData* LiveGame() {
  PersistData* game = PersistData::instance;
  return game != nullptr && !game->IsDestroyed() && !game->GameData.Cities.empty() ? game : nullptr;
}

/// Words from a file or the clipboard, shown in small type and never read as markup.
std::string Detail(std::string words) {
  // The search resumes where the replacement was put. This ends because the bytes of "‹" hold no
  // '<': "a<b" becomes "a‹b" and the next find runs on past it.
  for (std::size_t at = words.find('<'); at != std::string::npos; at = words.find('<', at)) words.replace(at, 1, "‹");
  return "\n<size=36>" + words + "</size>";
}

/// "2026-12-24 18:05" of the save's local time stamp.
std::string Moment(const DateTime& time) {
  // The cut at 16 keeps date, hour and minute and drops the seconds, and index 10 is the separator
  // between date and time: "2026-12-24T18:05:09" becomes "2026-12-24 18:05".
  std::string iso = time.ToIso();
  iso.resize(16);
  iso[10] = ' ';
  return iso;
}

}  // namespace

std::string SaveTransferUI::Introduction(bool chinese) {
  return chinese ? "把游戏复制成一行文字，带到另一台设备上；或粘贴这样一行文字，在这里继续那个游戏。"
                 : "Copy your game as one line of text to take it to another machine, or paste such a line "
                   "to play that game here.";
}

std::string SaveTransferUI::Copied(bool chinese) {
  return chinese ? "已复制！\n游戏已作为一行文字放到剪贴板上。"
                 : "Copied!\nYour game is on the clipboard as one line of text.";
}

std::string SaveTransferUI::NotCopied(bool chinese, const std::string& why) {
  return (chinese ? "没有复制任何内容：游戏无法保存。" : "Nothing was copied: the game could not be saved.") +
         Detail(why);
}

std::string SaveTransferUI::Offer(bool chinese, const SaveTextContents& contents) {
  // Every figure comes from the pasted save, not from the running game, so the player can compare
  // the two before agreeing.
  const NewGameDataModel& data = contents.data;
  const std::string city = data.ActiveCity().Name;
  const std::string level = std::to_string(data.Player.Level);
  const std::string balance = MoneyFormat::Default(data.CurrentBalance);
  const std::string gems = "<sprite=1>" + std::to_string(data.CurrentGemBalance);
  if (chinese) {
    return "剪贴板里的游戏\n保存于 " + Moment(contents.savedAt) + "：\n\n<b>城市：" + city + "    等级：" + level +
           "\n余额：" + balance + "    钻石：" + gems + "</b>\n\n要用它替换当前的游戏吗？";
  }
  return "The clipboard holds a game\nsaved " + Moment(contents.savedAt) + ":\n\n<b>City: " + city + "    Level: " + level +
         "\nBalance: " + balance + "    Gems: " + gems + "</b>\n\nReplace your game with it?";
}

std::string SaveTransferUI::Refused(bool chinese, const SaveTextRefused& refused) {
  std::string headline;
  // Each check gets its own advice, since the remedy differs: copy again, update the game, or copy
  // on the other machine first. There is no default, so a check not listed leaves the headline
  // empty.
  switch (refused.check) {
    case SaveTextCheck::Empty:
      headline = chinese ? "剪贴板里没有文字。请先在另一台设备上复制游戏。"
                         : "The clipboard holds no text. Copy your game on the other machine first.";
      break;
    case SaveTextCheck::Prefix:
      headline = chinese ? "剪贴板里的文字不是存档（开头检查未通过）。" : "The clipboard holds no save (the prefix check failed).";
      break;
    case SaveTextCheck::Version:
      headline = chinese ? "这个存档来自更新版本的游戏（版本检查未通过）。请先更新游戏。"
                         : "This save comes from a newer version of the game (the version check failed). "
                           "Update the game first.";
      break;
    case SaveTextCheck::Alphabet:
      headline = chinese ? "存档文字里有不属于它的字符（字符检查未通过）。请重新完整复制。"
                         : "The save text holds a character that does not belong in it (the alphabet check "
                           "failed). Copy it again, whole.";
      break;
    case SaveTextCheck::Length:
      headline = chinese ? "存档文字不完整，有字符丢失或多出（长度检查未通过）。请重新完整复制。"
                         : "The save text is not whole: characters were dropped or added (the length check "
                           "failed). Copy it again, whole.";
      break;
    case SaveTextCheck::Checksum:
      headline = chinese ? "存档文字被改动过（校验和检查未通过）。请重新完整复制。"
                         : "The save text was changed (the checksum check failed). Copy it again, whole.";
      break;
    case SaveTextCheck::Save:
      headline = chinese ? "存档文字完整，但其中的存档无法加载（存档检查未通过）。"
                         : "The save text is whole, but the save in it cannot be loaded (the save check failed).";
      break;
  }
  // The reader words its findings in English: the Chinese headline names the check instead, and
  // the log keeps the words.
  if (chinese) return headline + "\n当前的游戏没有改变。";
  return headline + Detail(refused.what()) + "\nYour game was not changed.";
}

std::string SaveTransferUI::NotImported(bool chinese, const std::string& why) {
  return (chinese ? "存档无法替换，当前的游戏没有改变。" : "The save could not be replaced; your game was not changed.") +
         Detail(why);
}

void SaveTransferUI::OnEnable() {
  // Opening the panel starts with nothing to confirm and the introduction in place of the last
  // result.
  pending_.clear();
  if (ImportConfirmButton != nullptr) ImportConfirmButton->SetActive(false);
  Show(Introduction(Chinese()));
}

void SaveTransferUI::OnDisable() {
  // A line left unconfirmed is forgotten on closing; after reopening, the player has to import it
  // again.
  pending_.clear();
  if (ImportConfirmButton != nullptr) ImportConfirmButton->SetActive(false);
}

void SaveTransferUI::Show(const std::string& message) {
  if (SaveTransferMessage == nullptr) return;
  SaveTransferMessage->text = message;
  // The font must follow the language of the words, so it is set with each message.
  SaveTransferMessage->font = Chinese() ? FontFace::Chinese : FontFace::Latin;
}

void SaveTransferUI::Export() {
  // Pressing Export also withdraws an import still waiting for its confirmation.
  pending_.clear();
  ImportConfirmButton->SetActive(false);
  const bool chinese = Chinese();
  PersistData* game = LiveGame();
  if (game == nullptr) return Show(NotCopied(chinese, "no game is loaded"));
  // The line is the file on disk, so it must be this very moment's game.
  const std::string failed = game->SaveAndWait();
  // An empty string means the save landed. Anything else is the reason it failed, and the export
  // stops there, because the file would hold an older game.
  if (!failed.empty()) return Show(NotCopied(chinese, failed));
  std::string line;
  try {
    line = ExportSaveText(game->SaveFile());
  } catch (const SaveFileDamaged& e) {
    return Show(NotCopied(chinese, e.what()));
  }
  if (!Clipboard::SetText(line)) return Show(NotCopied(chinese, "the clipboard refused the text"));
  Log::Info("the save was copied to the clipboard (" + std::to_string(line.size()) + " characters)");
  Show(Copied(chinese));
}

void SaveTransferUI::Import() {
  pending_.clear();
  ImportConfirmButton->SetActive(false);
  const bool chinese = Chinese();
  std::string text = Clipboard::GetText();
  try {
    const SaveTextContents contents = ExamineSaveText(text);
    // Kept only after the examination has passed. A refused text throws before this, which leaves
    // pending_ empty and the button hidden.
    pending_ = std::move(text);
    ImportConfirmButton->SetActive(true);
    Show(Offer(chinese, contents));
  } catch (const SaveTextRefused& refused) {
    Log::Info(std::string("the clipboard's text was refused as a save: ") + refused.what());
    Show(Refused(chinese, refused));
  }
}

void SaveTransferUI::ConfirmImport() {
  if (pending_.empty()) return;
  // Taken out before anything can fail, so one Import allows one confirmation: a second press
  // finds nothing, and a failed attempt must begin again with Import. The clear() is needed
  // because a moved-from string is not guaranteed to be empty.
  const std::string text = std::move(pending_);
  pending_.clear();
  ImportConfirmButton->SetActive(false);
  const bool chinese = Chinese();
  PersistData* game = LiveGame();
  if (game == nullptr) return Show(NotImported(chinese, "no game is loaded"));
  // The last autosave must land before the file is replaced, and none may land after it.
  game->WaitForSaves();
  SaveImport import;
  try {
    import = ImportSaveText(text, game->SaveFile());
  } catch (const SaveTextRefused& refused) {
    // The text can still be refused at this point. Handlers are tried in order, so this one stands
    // first to name the failed check instead of giving the general message.
    return Show(Refused(chinese, refused));
  } catch (const std::exception& e) {
    Log::Error(std::string("the save could not be imported: ") + e.what());
    return Show(NotImported(chinese, e.what()));
  }
  // Reached only once the file has been replaced. The failures above return earlier, so the
  // running game goes on saving as before; here a further save would overwrite the imported one.
  game->HoldSavesUntilLoad();
  // An empty path means no save was there to keep. It stays empty in the notice, which makes
  // StorageNoticeBanner choose its short wording.
  const std::string keptAs = import.keptAs.empty() ? std::string() : import.keptAs.lexically_normal().string();
  Log::Info("imported a save of " + import.contents.savedAt.ToIso() +
            (keptAs.empty() ? std::string(" (there was no save to keep)") : "; the save it replaced is kept as " + keptAs));
  // Queued instead of shown in this panel, because the scene is about to change.
  StorageNotices::Post({StorageNotice::Kind::SaveImported, keptAs, import.contents.savedAt.ToIso(), false});
  // As at any start: the loading screen opens the imported save's city, whose load pays the time
  // since it was saved.
  SceneManager::LoadScene(0);
}

}  // namespace omnibus
