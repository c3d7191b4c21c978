#pragma once
// The shape painters, one per LookShape, each in the file of its kind: ground and markings
// (GroundShapes), buildings (Buildings), landmarks (Landmarks), buses and cars (Vehicles),
// people and faces (Figures), trees and lamps (Greenery), boards (Signs), bursts (Sparkles),
// and the soft shadows under whatever stands on the ground (Shadows).

#include "app/render/world/Scene.h"

namespace omnibus::world {

/// The sky, a gradient over the screen, left out of the rows the top of `ground` (if any) covers
/// from edge to edge.
void PaintSky(const Frame& frame, Colour sky, const Item* ground);

void PaintSlab(const Frame& frame, const Item& item);
void PaintStripe(const Frame& frame, const Item& item);
void PaintBlock(const Frame& frame, const Item& item);
void PaintTower(const Frame& frame, const Item& item);
void PaintBus(const Frame& frame, const Item& item);
void PaintCar(const Frame& frame, const Item& item);
void PaintFigure(const Frame& frame, const Item& item);
void PaintFace(const Frame& frame, const Item& item);
void PaintMarker(const Frame& frame, const Item& item);
void PaintTree(const Frame& frame, const Item& item);
void PaintLamp(const Frame& frame, const Item& item);
void PaintSign(const Frame& frame, const Item& item);
void PaintSparkle(const Frame& frame, const Item& item);
// The optional buildings and the garden (Amenities).
void PaintGasTank(const Frame& frame, const Item& item);
void PaintBank(const Frame& frame, const Item& item);
void PaintFoodStall(const Frame& frame, const Item& item);
void PaintBillboard(const Frame& frame, const Item& item);
void PaintPad(const Frame& frame, const Item& item);
void PaintBench(const Frame& frame, const Item& item);
void PaintFlowerBed(const Frame& frame, const Item& item);
void PaintFountain(const Frame& frame, const Item& item);
/// The dust and stars a building goes up with: a Sparkle of `detail` 2.
void PaintBuildBurst(const Frame& frame, const Item& item);

/// The soft shadow `item` casts on the ground, for shapes that stand on it, or the cloud shadow
/// `item` is; nothing for others.
void PaintShadow(const Frame& frame, const Item& item);

}  // namespace omnibus::world
