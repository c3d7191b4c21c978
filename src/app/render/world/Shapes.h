#pragma once
// The shape painters, one per LookShape, each in the file of its kind: ground and markings
// (GroundShapes), buildings (Buildings), landmarks (Landmarks), buses and cars (Vehicles),
// people and faces (Figures), trees and lamps (Greenery), boards (Signs), bursts (Sparkles),
// and the soft shadows under whatever stands on the ground (Shadows).

#include "app/render/world/Scene.h"

namespace omnibus::world {

void PaintSky(const Frame& frame, Colour sky);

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

/// The soft shadow `item` casts on the ground, for shapes that stand on it, or the cloud shadow
/// `item` is; nothing for others.
void PaintShadow(const Frame& frame, const Item& item);

}  // namespace omnibus::world
