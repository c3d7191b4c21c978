/*
 * Turns a sprite value and a pixel box into shapes in an ImGui draw list. DrawVectorSprite settles
 * the plain fill and the empty cases itself, then builds a pen from the box's centre, the side of
 * the largest square that fits, and the tint. Draw passes that pen to the drawing function for the
 * sprite, so drawings work in units of the side. Sprites listed in VectorSpriteFillsBox also get
 * the box's half extents. Nothing is kept between calls, but a new enumerator needs a case in both
 * long switches, and in the box-filling list if it stretches.
 */
#include "app/render/VectorSprites.h"

#include "app/render/sprites/Drawings.h"

#include <algorithm>
#include <cmath>

namespace omnibus {

namespace {

void Draw(const sprites::Pen& pen, VectorSprite sprite) {
  using namespace sprites;
  // There is no default, so a value without a case draws nothing, and compilers that warn about
  // unhandled enumerators can point at a sprite forgotten here.
  switch (sprite) {
    // DrawVectorSprite deals with None before it builds a pen; this case keeps the switch
    // complete.
    case VectorSprite::None: break;
    case VectorSprite::Coin: Coin(pen); break;
    case VectorSprite::Gem: Gem(pen); break;
    case VectorSprite::Close: Close(pen); break;
    case VectorSprite::Gear: Gear(pen); break;
    case VectorSprite::Map: Map(pen); break;
    case VectorSprite::Quests: Quests(pen); break;
    case VectorSprite::Boost: Boost(pen); break;
    case VectorSprite::Clock: Clock(pen); break;
    case VectorSprite::Gift: Gift(pen); break;
    case VectorSprite::Upgrade: Upgrade(pen); break;
    case VectorSprite::Music: Music(pen); break;
    case VectorSprite::Sound: Sound(pen); break;
    case VectorSprite::Haptic: Haptic(pen); break;
    case VectorSprite::Play: Play(pen); break;
    // Qualified because the using directive alone would be ambiguous if omnibus had a Bus of its
    // own in sight.
    case VectorSprite::Bus: sprites::Bus(pen); break;
    case VectorSprite::Star: Star(pen); break;
    // Radius 0.5 of the side touches the edges of the square. White multiplied by the tint is the
    // tint itself, so the caller's colour decides the disc's.
    case VectorSprite::Circle: pen.Disc(0, 0, 0.5f, pen.C(0xFFFFFF)); break;
    case VectorSprite::Check: Check(pen); break;
    case VectorSprite::StationCapacity: StationCapacity(pen); break;
    case VectorSprite::QueueCapacity: QueueCapacity(pen); break;
    case VectorSprite::Ticket: Ticket(pen); break;
    case VectorSprite::BusSpeed: BusSpeed(pen); break;
    case VectorSprite::BusCapacity: BusCapacity(pen); break;
    case VectorSprite::Attraction: Attraction(pen); break;
    case VectorSprite::WalkingSpeed: WalkingSpeed(pen); break;
    case VectorSprite::StationBuilding: StationBuilding(pen); break;
    case VectorSprite::GasTank: GasTank(pen); break;
    case VectorSprite::Bank: Bank(pen); break;
    case VectorSprite::FoodStall: FoodStall(pen); break;
    case VectorSprite::Billboard: Billboard(pen); break;
    case VectorSprite::Trees: Trees(pen); break;
    case VectorSprite::Decorations: Decorations(pen); break;
    case VectorSprite::Pisa:
    case VectorSprite::Rio:
    case VectorSprite::Paris:
    case VectorSprite::Washington:
    case VectorSprite::Kiev:
    case VectorSprite::Athens:
    case VectorSprite::London:
    case VectorSprite::Tokyo:
    case VectorSprite::Beijing:
      // The city's index is its distance from Pisa: Pisa gives 0, the enumerator after it 1. The
      // cities must therefore stay consecutive in the enum, with Pisa first and in the order City
      // counts them.
      City(pen, static_cast<int>(sprite) - static_cast<int>(VectorSprite::Pisa));
      break;
    case VectorSprite::Plane: Plane(pen); break;
    case VectorSprite::GoldenBus: GoldenBus(pen); break;
    case VectorSprite::RushHour: RushHour(pen); break;
    case VectorSprite::SpeedX2: SpeedX2(pen); break;
    case VectorSprite::DayClaimed: DayCell(pen, DayState::Claimed); break;
    case VectorSprite::DayToday: DayCell(pen, DayState::Today); break;
    case VectorSprite::DayLocked: DayCell(pen, DayState::Locked); break;
    // The first flag is set for the right-hand corners and the second for the bottom ones; Tail
    // takes its flags in the same order.
    case VectorSprite::BubbleTopLeft: Bubble(pen, false, false); break;
    case VectorSprite::BubbleTopRight: Bubble(pen, true, false); break;
    case VectorSprite::BubbleBottomLeft: Bubble(pen, false, true); break;
    case VectorSprite::BubbleBottomRight: Bubble(pen, true, true); break;
    case VectorSprite::TailTopLeft: Tail(pen, false, false); break;
    case VectorSprite::TailTopRight: Tail(pen, true, false); break;
    case VectorSprite::TailBottomLeft: Tail(pen, false, true); break;
    case VectorSprite::TailBottomRight: Tail(pen, true, true); break;
    case VectorSprite::Padlock: Padlock(pen); break;
    case VectorSprite::Hand: Hand(pen); break;
  }
}

}  // namespace

void DrawVectorSprite(ImDrawList& list, VectorSprite sprite, ImVec2 min, ImVec2 max, ImU32 colour) {
  // Handled before the pen exists, because the plain fill covers the whole box and not its middle
  // square.
  if (sprite == VectorSprite::None) {
    list.AddRectFilled(min, max, colour);
    return;
  }
  // The absolute values let the two corners come in either order: swapping them changes neither
  // the size nor the centre.
  const float width = std::fabs(max.x - min.x);
  const float height = std::fabs(max.y - min.y);
  // The shorter edge becomes the unit of the drawing, so a box of 100 x 40 gives a side of 40
  // around its centre.
  sprites::Pen pen{list, {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}, std::min(width, height),
                   ImGui::ColorConvertU32ToFloat4(colour)};
  // An empty box must leave here, since the side is a divisor below; a fully transparent tint
  // would show nothing anyway.
  if (pen.side <= 0 || pen.tint.w <= 0) return;
  // The half extents are in units of the side. The 100 x 40 box gives 100 * 0.5 / 40 = 1.25 across
  // and 40 * 0.5 / 40 = 0.5 down, so the drawing reaches the long edges too. Other sprites keep
  // the pen's default extents.
  if (VectorSpriteFillsBox(sprite)) {
    pen.halfWidth = width * 0.5f / pen.side;
    pen.halfHeight = height * 0.5f / pen.side;
  }
  Draw(pen, sprite);
}

// DrawVectorSprite asks this to decide whether to widen the pen. The bubbles' tails are not in the
// list, so they keep their proportions while the bubbles stretch.
bool VectorSpriteFillsBox(VectorSprite sprite) {
  switch (sprite) {
    case VectorSprite::DayClaimed:
    case VectorSprite::DayToday:
    case VectorSprite::DayLocked:
    case VectorSprite::BubbleTopLeft:
    case VectorSprite::BubbleTopRight:
    case VectorSprite::BubbleBottomLeft:
    case VectorSprite::BubbleBottomRight: return true;
    // A sprite added without a case here is drawn square.
    default: return false;
  }
}

// The names are string literals, so the pointer stays valid for the whole run and the caller frees
// nothing.
const char* VectorSpriteName(VectorSprite sprite) {
  switch (sprite) {
    case VectorSprite::None: return "None";
    case VectorSprite::Coin: return "Coin";
    case VectorSprite::Gem: return "Gem";
    case VectorSprite::Close: return "Close";
    case VectorSprite::Gear: return "Gear";
    case VectorSprite::Map: return "Map";
    case VectorSprite::Quests: return "Quests";
    case VectorSprite::Boost: return "Boost";
    case VectorSprite::Clock: return "Clock";
    case VectorSprite::Gift: return "Gift";
    case VectorSprite::Upgrade: return "Upgrade";
    case VectorSprite::Music: return "Music";
    case VectorSprite::Sound: return "Sound";
    case VectorSprite::Haptic: return "Haptic";
    case VectorSprite::Play: return "Play";
    case VectorSprite::Bus: return "Bus";
    case VectorSprite::Star: return "Star";
    case VectorSprite::Circle: return "Circle";
    case VectorSprite::Check: return "Check";
    case VectorSprite::StationCapacity: return "StationCapacity";
    case VectorSprite::QueueCapacity: return "QueueCapacity";
    case VectorSprite::Ticket: return "Ticket";
    case VectorSprite::BusSpeed: return "BusSpeed";
    case VectorSprite::BusCapacity: return "BusCapacity";
    case VectorSprite::Attraction: return "Attraction";
    case VectorSprite::WalkingSpeed: return "WalkingSpeed";
    case VectorSprite::StationBuilding: return "StationBuilding";
    case VectorSprite::GasTank: return "GasTank";
    case VectorSprite::Bank: return "Bank";
    case VectorSprite::FoodStall: return "FoodStall";
    case VectorSprite::Billboard: return "Billboard";
    case VectorSprite::Trees: return "Trees";
    case VectorSprite::Decorations: return "Decorations";
    case VectorSprite::Pisa: return "Pisa";
    case VectorSprite::Rio: return "Rio";
    case VectorSprite::Paris: return "Paris";
    case VectorSprite::Washington: return "Washington";
    case VectorSprite::Kiev: return "Kiev";
    case VectorSprite::Athens: return "Athens";
    case VectorSprite::London: return "London";
    case VectorSprite::Tokyo: return "Tokyo";
    case VectorSprite::Beijing: return "Beijing";
    case VectorSprite::Plane: return "Plane";
    case VectorSprite::GoldenBus: return "GoldenBus";
    case VectorSprite::RushHour: return "RushHour";
    case VectorSprite::SpeedX2: return "SpeedX2";
    case VectorSprite::DayClaimed: return "DayClaimed";
    case VectorSprite::DayToday: return "DayToday";
    case VectorSprite::DayLocked: return "DayLocked";
    case VectorSprite::BubbleTopLeft: return "BubbleTopLeft";
    case VectorSprite::BubbleTopRight: return "BubbleTopRight";
    case VectorSprite::BubbleBottomLeft: return "BubbleBottomLeft";
    case VectorSprite::BubbleBottomRight: return "BubbleBottomRight";
    case VectorSprite::TailTopLeft: return "TailTopLeft";
    case VectorSprite::TailTopRight: return "TailTopRight";
    case VectorSprite::TailBottomLeft: return "TailBottomLeft";
    case VectorSprite::TailBottomRight: return "TailBottomRight";
    case VectorSprite::Padlock: return "Padlock";
    case VectorSprite::Hand: return "Hand";
  }
  // Reached by a value that matches no case, such as an integer cast to the enum.
  return "?";
}

}  // namespace omnibus
