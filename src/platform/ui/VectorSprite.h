#pragma once
// The pictures widgets show. The game ships no image files: each picture is drawn as clean
// vector shapes by the window's renderer, filling the widget's rectangle.

namespace omnibus {

enum class VectorSprite {
  None,       ///< A plain rectangle (rounded by Image::cornerRadius).
  Coin,       ///< The money icon, `<sprite=0>` in rich text.
  Gem,        ///< The gem icon, `<sprite=1>`.
  Close,      ///< A big cross on a round red button.
  Gear,       ///< Settings.
  Map,        ///< The city map.
  Quests,     ///< A scroll with a tick.
  Boost,      ///< A lightning bolt.
  Clock,      ///< Time travel.
  Gift,       ///< Daily rewards.
  Upgrade,    ///< An arrow pointing up.
  Music,      ///< A note.
  Sound,      ///< A loudspeaker.
  Haptic,     ///< A phone with vibration marks.
  Play,       ///< A play triangle (adverts).
  Bus,        ///< A bus seen from the side.
  Star,
  Circle,     ///< A filled disc (badges, dots).
  Check,      ///< A tick.
};

}  // namespace omnibus
