// The card that tells the player about their files, over everything else on the main screen.

#include "scenes/MainScreenParts.h"
#include "shell/main/StorageNoticeBanner.h"

namespace omnibus {
namespace screen {

void BuildStorageNotice(World& world, Transform& canvas) {
  GameObject& holder = Stretched(world, "StorageNotice", canvas);
  StorageNoticeBanner& banner = holder.AddComponent<StorageNoticeBanner>();
  // Nearly the screen's width: a kept file's name is one long word, which Chinese type sets wider.
  GameObject& card = Widget(world, "StorageNoticeCard", holder.transform(), {0.5f, 1}, {1040, 420}, {0, -540});
  Image& back = Fill(card, palette::kCard, 40);
  back.shadow = 14;
  back.outlineWidth = 6;
  back.outlineColor = palette::kBadge;
  GameObject& text = Widget(world, "StorageNoticeText", card.transform(), {0.5f, 0.5f}, {880, 360}, {-50, 0});
  Text& label = Label(text, "", 40, palette::kInk, true);
  label.richText = false;  // file names are shown as they are, never read as markup
  label.wordWrap = true;   // long file names break after a slash
  GameObject& close = Widget(world, "StorageNoticeClose", card.transform(), {1, 1}, {112, 112}, {-62, -62});
  Fill(close, palette::kWhite, 56, VectorSprite::Close).preserveAspect = true;
  PressButton(close).onClick.AddListener([&banner] { banner.Close(); });
  banner.Card = &card;
  banner.NoticeText = &label;
  card.SetActive(false);
}

}  // namespace screen
}  // namespace omnibus
