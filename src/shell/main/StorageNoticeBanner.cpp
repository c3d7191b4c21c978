#include "shell/main/StorageNoticeBanner.h"

#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace omnibus {
namespace {

/// Display width of the UTF-8 sequence starting with `lead`: Latin text is about half as wide
/// as a Chinese character.
int WidthOf(unsigned char lead) { return lead < 0x80 ? 1 : 2; }

/// Breaks lines wider than `width` (in WidthOf units) after a space or a "/" where there is one
/// in the line, else at the width; file names are long and the card is not.
std::string Wrapped(const std::string& text, int width) {
  std::string out;
  std::string line;
  int lineWidth = 0;
  std::size_t breakAt = std::string::npos;  ///< In `line`, just after the last space or "/".
  const auto flush = [&out, &line] {
    out += line;
    line.clear();
  };
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 1;
    if (lead >= 0xF0) length = 4;
    else if (lead >= 0xE0) length = 3;
    else if (lead >= 0xC0) length = 2;
    length = std::min(length, text.size() - i);
    if (text[i] == '\n') {
      flush();
      out += '\n';
      lineWidth = 0;
      breakAt = std::string::npos;
      ++i;
      continue;
    }
    if (lineWidth + WidthOf(lead) > width) {
      const std::size_t cut = breakAt != std::string::npos && breakAt < line.size() ? breakAt : line.size();
      std::string rest = line.substr(cut);
      line.resize(cut);
      while (!line.empty() && line.back() == ' ') line.pop_back();
      flush();
      out += '\n';
      line = std::move(rest);
      lineWidth = 0;
      for (const char c : line) lineWidth += (static_cast<unsigned char>(c) & 0xC0) == 0x80 ? 0 : WidthOf(static_cast<unsigned char>(c));
      breakAt = std::string::npos;
    }
    line.append(text, i, length);
    lineWidth += WidthOf(lead);
    if (text[i] == ' ' || text[i] == '/') breakAt = line.size();
    i += length;
  }
  flush();
  return out;
}

/// About as many Latin characters as fit across the card at its font size.
constexpr int kCardWidth = 40;

}  // namespace

std::string StorageNoticeBanner::TextOf(const StorageNotice& notice, bool chinese) {
  using Kind = StorageNotice::Kind;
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
  }
  return notice.detail;
}

void StorageNoticeBanner::Close() { Card->SetActive(false); }

void StorageNoticeBanner::Update() {
  if (Card->activeSelf()) return;
  const std::optional<StorageNotice> notice = StorageNotices::Take();
  if (!notice) return;
  const bool chinese = PlayerPrefs::GetString("Language") == "zh";
  NoticeText->text = Wrapped(TextOf(*notice, chinese), kCardWidth);
  NoticeText->font = chinese ? FontFace::Chinese : FontFace::Latin;
  Card->SetActive(true);
}

}  // namespace omnibus
