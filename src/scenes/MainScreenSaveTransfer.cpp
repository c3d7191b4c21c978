// The settings' save panel: the game copied out as one line of text, and such a line pasted back.

#include "scenes/MainScreenParts.h"
#include "shell/main/SaveTransferUI.h"

namespace omnibus {
namespace screen {

namespace {

/// A big pill with its label "<name>Label" in both languages.
Button& Pill(World& world, const std::string& name, Transform& card, Vector2 size, Vector2 position, Colour colour,
             const char* en, const char* zh) {
  GameObject& button = Widget(world, name, card, {0.5f, 0}, size, position);
  Fill(button, colour, size.y / 2).shadow = 6;
  StaticLabel(Stretched(world, name + "Label", button.transform(), 10), en, zh, 46, palette::kWhite, true);
  return PressButton(button);
}

}  // namespace

GameObject& BuildSaveTransferPanel(World& world, Transform& panels, GameUI& ui) {
  GameObject& panel = SubPanel(world, panels, "SaveTransferPanel", "Save", "存档", {900, 1200}, ui);
  Transform& card = CardOf(panel);
  // Built switched off, so the panel's behaviour wakes with its first opening.
  SaveTransferUI& transfer = panel.AddComponent<SaveTransferUI>();

  Icon(world, "SaveTransferBus", card, VectorSprite::Bus, {0.5f, 1}, 150, {0, -250});
  GameObject& message = Widget(world, "SaveTransferMessage", card, {0.5f, 1}, {780, 440}, {0, -550});
  Text& text = Label(message, "", 42, palette::kInk);
  text.wordWrap = true;
  transfer.SaveTransferMessage = &text;

  Button& confirm = Pill(world, "ImportConfirmButton", card, {560, 130}, {0, 350}, palette::kBoost, "Yes, replace my game",
                         "确定替换当前游戏");
  confirm.onClick.AddListener([&transfer] { transfer.ConfirmImport(); });
  transfer.ImportConfirmButton = &confirm.gameObject();
  confirm.gameObject().SetActive(false);

  Pill(world, "ExportButton", card, {370, 140}, {-200, 150}, palette::kLevel, "Copy my game", "复制游戏")
      .onClick.AddListener([&transfer] { transfer.Export(); });
  Pill(world, "ImportButton", card, {370, 140}, {200, 150}, palette::kIncome, "Paste a game", "粘贴游戏")
      .onClick.AddListener([&transfer] { transfer.Import(); });
  return panel;
}

}  // namespace screen
}  // namespace omnibus
