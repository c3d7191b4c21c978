#pragma once
// One drawing per picture (platform/ui/VectorSprite.h), each in the file of its kind: the
// interface's own icons (Icons), the upgrade lines (UpgradeLines), the buildings (Buildings),
// the cities' landmarks (Cities), the bonuses (Bonuses), the calendar's cells and the speech
// bubbles (Cards), and the hints a new player is shown (Hints).

#include "app/render/sprites/Pen.h"

namespace omnibus::sprites {

// Icons.
void Coin(const Pen& p);
void Gem(const Pen& p);
void Close(const Pen& p);
void Gear(const Pen& p);
void Map(const Pen& p);
void Quests(const Pen& p);
void Boost(const Pen& p);
void Clock(const Pen& p);
void Gift(const Pen& p);
void Upgrade(const Pen& p);
void Music(const Pen& p);
void Sound(const Pen& p);
void Haptic(const Pen& p);
void Play(const Pen& p);
void Bus(const Pen& p);
void Star(const Pen& p);
void Check(const Pen& p);

/// The colours of a bus seen from the side (0xRRGGBB).
struct BusPaint {
  unsigned body, stripe, glass, door;
};
/// The bus side on, in `paint`; with `passengers`, a head at every window.
void BusSide(const Pen& p, const BusPaint& paint, bool passengers);

// Upgrade lines.
void StationCapacity(const Pen& p);
void QueueCapacity(const Pen& p);
void Ticket(const Pen& p);
void BusSpeed(const Pen& p);
void BusCapacity(const Pen& p);
void Attraction(const Pen& p);
void WalkingSpeed(const Pen& p);

// Buildings.
void StationBuilding(const Pen& p);
void GasTank(const Pen& p);
void Bank(const Pen& p);
void FoodStall(const Pen& p);
void Billboard(const Pen& p);
void Trees(const Pen& p);
void Decorations(const Pen& p);

// Cities, by the index of their row in the city table. [Limit: 0 to 8]
void City(const Pen& p, int index);

// Bonuses.
void Plane(const Pen& p);
void GoldenBus(const Pen& p);
void RushHour(const Pen& p);
void SpeedX2(const Pen& p);

// Cards: they fill the whole box (Pen::halfWidth, Pen::halfHeight).
enum class DayState { Claimed, Today, Locked };
void DayCell(const Pen& p, DayState state);
/// A speech bubble whose tail points at the box's corner on the left or right, top or bottom.
void Bubble(const Pen& p, bool right, bool bottom);
/// A bubble's pointer alone, its tip at the box's corner on the `right` or left, `bottom` or top.
void Tail(const Pen& p, bool right, bool bottom);

// Hints.
void Padlock(const Pen& p);
void Hand(const Pen& p);

}  // namespace omnibus::sprites
