#pragma once
// The bricks the main screen is built from: widgets placed on the canvas, the screen's palette,
// and the panels under DialogPanels (MainScreenPanels.cpp).

#include "platform/core/Colour.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <string>

namespace omnibus {

class GameUI;

namespace screen {

namespace palette {
inline constexpr Colour kCard{1, 0.98f, 0.93f, 1};
inline constexpr Colour kInk{0.22f, 0.2f, 0.3f, 1};
inline constexpr Colour kWhite{1, 1, 1, 1};
inline constexpr Colour kIncome{0.2f, 0.68f, 0.34f, 1};
inline constexpr Colour kBadge{0.93f, 0.27f, 0.25f, 1};
inline constexpr Colour kBoost{1, 0.6f, 0.12f, 1};
inline constexpr Colour kDim{0.05f, 0.05f, 0.12f, 0.6f};
inline constexpr Colour kToggleOn{0.3f, 0.75f, 0.4f, 1};
inline constexpr Colour kToggleOff{0.62f, 0.62f, 0.68f, 1};
}  // namespace palette

/// A widget under `parent` at one anchor point of it.
GameObject& Widget(World& world, std::string name, Transform& parent, Vector2 anchor, Vector2 size,
                   Vector2 position = {});
/// A widget filling `parent`, inset by `margin`.
GameObject& Stretched(World& world, std::string name, Transform& parent, float margin = 0);
/// A rounded rectangle (a disc with radius half the side) or a picture on `object`.
Image& Fill(GameObject& object, Colour colour, float cornerRadius, VectorSprite sprite = VectorSprite::None);
/// A picture that lets the pointer through to the button under it.
Image& Icon(World& world, std::string name, Transform& parent, VectorSprite sprite, Vector2 anchor, float side,
            Vector2 position = {});
/// A label; `en` is its configured text.
Text& Label(GameObject& object, std::string en, float fontSize, Colour colour, bool bold = false);
/// A static label in both languages (LocalConstString), `en` being its configured text.
Text& StaticLabel(GameObject& object, std::string en, std::string zh, float fontSize, Colour colour,
                  bool bold = false);
/// A button with the squash of a click.
Button& PressButton(GameObject& object);

/// DialogPanels with one panel per GameUI::State name but Main, wired into `ui`.
void BuildDialogPanels(World& world, Transform& canvas, GameUI& ui);
/// The card that tells the player, once each, about a damaged, unsaved or unreadable file.
void BuildStorageNotice(World& world, Transform& canvas);

}  // namespace screen
}  // namespace omnibus
