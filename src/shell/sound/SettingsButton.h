#pragma once
// One toggle of the settings panel (music, sound effects or haptics). A click flips the flag in
// the game state, applies it at once and redraws the toggle; the flag is saved with the game.
// Music and sound effects come on at the level of their volume slider (VolumeLevels.h).
// Needs a Button and an Image on its own object and the game state (PersistData).

#include "platform/audio/AudioMixer.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Colour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/VectorSprite.h"

namespace omnibus {

class SettingsButton : public Behaviour {
 public:
  enum AppearanceOnToggle { SpriteChange = 0, ColorChange = 1 };
  enum Effect { Music = 0, SFX = 1, HapticFeedback = 2 };

  AudioMixer* mixer = &AudioMixer::main();
  AppearanceOnToggle AppearanceStyle = SpriteChange;
  VectorSprite onSprite = VectorSprite::None;   ///< Used with SpriteChange.
  VectorSprite offSprite = VectorSprite::None;
  Colour onColor;                                ///< Used with ColorChange.
  Colour offColor;
  /// "ON"/"OFF" or "开"/"关" by the "Language" preference; not owned, may be empty.
  Text* onOffText = nullptr;
  Effect effect = Music;

  /// Flips this toggle's setting, applies it and redraws. The Button's click runs it.
  void changeSettingToOpposite();

  /// Listens to the Button, applies the saved setting and redraws.
  void Start() override;
  void OnDestroy() override;

 private:
  void Redraw();

  Button* button_ = nullptr;
  ClickEvent::Token clickToken_ = 0;
};

}  // namespace omnibus
