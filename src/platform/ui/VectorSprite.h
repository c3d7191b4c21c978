#pragma once
// The pictures widgets show. The game ships no image files: each picture is drawn as clean
// vector shapes by the window's renderer, as large as fits the widget's rectangle. Most are
// square; the calendar's cells and the speech bubbles fill the whole rectangle, whatever its
// shape.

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

  // The upgrade lines.
  StationCapacity,  ///< A bench with passengers waiting: seats in the station.
  QueueCapacity,    ///< Passengers in line at a rope: places in the waiting area.
  Ticket,           ///< A ticket with a coin: the ticket price.
  BusSpeed,         ///< A speedometer.
  BusCapacity,      ///< A bus with a passenger at every window.
  Attraction,       ///< A magnet: passengers drawn to the station.
  WalkingSpeed,     ///< A running shoe with speed lines.

  // The buildings.
  StationBuilding,  ///< The station with an arrow up: its next building.
  GasTank,          ///< A fuel pump.
  Bank,             ///< A columned hall with a coin on its gable.
  FoodStall,        ///< A stall under a striped awning, an ice cream on its roof.
  Billboard,
  Trees,
  Decorations,      ///< A fountain.

  // The cities, each a round badge with its landmark, in the order of the city table.
  Pisa,        ///< The leaning tower.
  Rio,         ///< The statue on its hill.
  Paris,       ///< The lattice tower.
  Washington,  ///< The obelisk over its pool.
  Kiev,        ///< The golden domes.
  Athens,      ///< The column temple on its rock.
  London,      ///< The clock tower.
  Tokyo,       ///< The red and white mast.
  Beijing,     ///< The gate tower.

  // The bonuses.
  Plane,      ///< The air-drop plane.
  GoldenBus,  ///< The golden bus, sparkling.
  RushHour,   ///< A crowd of passengers and an alarm clock.
  SpeedX2,    ///< Fast forward: the doubled speed.

  // The calendar's day cells, filling their rectangle.
  DayClaimed,  ///< A day already paid: a calm green card.
  DayToday,    ///< The day that can be claimed now: a bright golden card with sparkles.
  DayLocked,   ///< A day still to come: a grey card with a padlock in its upper right.

  // Speech bubbles filling their rectangle, their tail's tip at one of its corners. The tail
  // takes a fifth of the shorter side at that corner; the body is the rest.
  BubbleTopLeft,
  BubbleTopRight,
  BubbleBottomLeft,
  BubbleBottomRight,
  // A speech bubble's pointer on its own, for a bubble drawn as a plain card: a tail in white
  // (so the widget's colour tints it) whose tip is the named corner of its square and whose
  // base lies beyond the square's centre, so a square centred on the card's corner joins the
  // tail to the card.
  TailTopLeft,
  TailTopRight,
  TailBottomLeft,
  TailBottomRight,

  // Hints.
  Padlock,  ///< Locked until a level is reached.
  Hand,     ///< A hand pointing up: tap here.
};

/// Every picture, None included, runs from 0 to this count - 1.
inline constexpr int kVectorSpriteCount = static_cast<int>(VectorSprite::Hand) + 1;

}  // namespace omnibus
