/*
 * Polls the queue of storage notices once per frame and shows them one at a time on a card. The
 * card's active state is the only record of whether a notice is up: Update takes the next one only
 * while the card is hidden, and Close does no more than hide it.
 */
#include "shell/main/StorageNoticeBanner.h"

#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"

namespace omnibus {

std::string StorageNoticeBanner::TextOf(const StorageNotice& notice, bool chinese) {
  using Kind = StorageNotice::Kind;
  // The path in keptAs goes into the text for every kind except SaveFailed, which gives the reason
  // in detail instead.
  switch (notice.kind) {
    case Kind::SaveKeptAside:
      if (chinese) {
        return "存档文件已损坏。\n已保留为\n" + notice.keptAs + "\n游戏将从" +
               (notice.fromBackup ? "上一次完好的存档" : "新游戏") + "继续。";
      }
      return "Your save file was damaged.\nIt was kept as\n" + notice.keptAs + "\nThe game goes on from " +
             (notice.fromBackup ? "the last good save." : "a new game.");
    case Kind::BackupKeptAside:
      if (chinese) return "存档的备份已损坏。\n已保留为\n" + notice.keptAs + "\n游戏将从新游戏继续。";
      return "The backup of your save was damaged.\nIt was kept as\n" + notice.keptAs +
             "\nThe game goes on from a new game.";
    case Kind::LegacyNotConverted:
      if (chinese) return "旧版本的存档无法读取。\n它仍保留在原处：\n" + notice.keptAs;
      return "The save of an earlier version could not be read.\nIt stays where it was:\n" + notice.keptAs;
    case Kind::SaveFailed:
      if (chinese) return "游戏无法保存：\n" + notice.detail + "\n游戏会继续尝试。";
      return "The game could not be saved:\n" + notice.detail + "\nIt will keep trying.";
    case Kind::PreferencesKeptAside:
      if (chinese) return "设置无法读取。\n该文件已保留为\n" + notice.keptAs + "\n设置已恢复默认。";
      return "Your settings could not be read.\nThe file was kept as\n" + notice.keptAs + "\nSettings start afresh.";
    case Kind::PreferencesDetached:
      if (chinese) return "设置无法读取：\n" + notice.keptAs + "\n本次的更改在退出后不会保留。";
      return "Your settings could not be read:\n" + notice.keptAs + "\nChanges last until you quit.";
    case Kind::SaveImported:
      // An empty keptAs means the import replaced no save, so the sentence about the kept game is
      // left out.
      if (notice.keptAs.empty()) return chinese ? "存档已导入。" : "The save was imported.";
      if (chinese) return "存档已导入。\n被替换的游戏已保留为\n" + notice.keptAs;
      return "The save was imported.\nThe game it replaced was kept as\n" + notice.keptAs;
  }
  // Reached only by a kind without a case above; its detail is then shown untranslated.
  return notice.detail;
}

void StorageNoticeBanner::Close() { Card->SetActive(false); }

void StorageNoticeBanner::Update() {
  // This test must come before Take, which hands the notice over: one taken while the card is up
  // would have nowhere to be shown.
  if (Card->activeSelf()) return;
  const std::optional<StorageNotice> notice = StorageNotices::Take();
  if (!notice) return;
  // Read for each notice, so a card already up keeps its language when the setting changes.
  const bool chinese = PlayerPrefs::GetString("Language") == "zh";
  NoticeText->text = TextOf(*notice, chinese);
  NoticeText->font = chinese ? FontFace::Chinese : FontFace::Latin;
  Card->SetActive(true);
}

}  // namespace omnibus
