#pragma once
// How a scene object is drawn, as plain data: the window's renderer reads it, the simulation never
// does. An object without a Look is not drawn (points, triggers, pools' parents).

#include "platform/core/Colour.h"
#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

#include <string>

namespace omnibus {

/// What to draw. Each shape fills the box `size` around the object's origin + `offset`, turned
/// and scaled with the object.
enum class LookShape {
  Slab,      ///< A flat box: ground, road, pavement, a lawn. The first slab of the Ground layer
             ///< is the town's ground and its `accent` the sky over it. On the Marking layer a
             ///< slab a unit or more across is painted as its outline (`detail` 0 a bus-stop
             ///< box, 1 the dashed waiting area); on the Overlay layer `detail` 1 is a cloud's
             ///< shadow.
  Stripe,    ///< A road marking, drawn flat on what lies under it.
  Block,     ///< A building body; `accent` is its roof.
  Tower,     ///< A tall landmark body of the kind `detail` names (Landmark.h).
  Bus,       ///< A bus body with windows and wheels; `accent` is its window band.
  Car,       ///< A small car with wheels.
  Figure,    ///< A walking person: bobs while moving, waves while idle.
  Face,      ///< A face bubble over a head; `detail` 0 happy, 1 angry.
  Tree,      ///< A rounded crown on a trunk.
  Lamp,      ///< A street lamp.
  Sign,      ///< A board with `label` on it.
  Marker,    ///< A pointing hand over something the tutorial points at.
  Sparkle,   ///< A short burst of coins or light; `detail` 1 birds circling, 2 the dust and
             ///< stars a building goes up with.
  GasTank,   ///< A round fuel tank with a ladder and a pump; `accent` is its band and pump.
  Bank,      ///< A small columned bank with `label` on its sign; `accent` is its roof.
  FoodStall, ///< A kiosk with a counter; `accent` is its striped awning.
  Billboard, ///< A big board on legs with an advert for the buses; `accent` is the bus in it.
  Pad,       ///< A flat pad on the ground: `detail` 0 the concrete laid for a building to come,
             ///< 1 a round tree pit (`accent` the soil), 2 paving.
  Bench,     ///< A park bench facing -z; `accent` is its iron frame.
  FlowerBed, ///< A raised bed of flowers; `colour` is its kerb, `accent` its main flower.
  Fountain,  ///< A round basin with a playing jet; `accent` is the water.
};

/// Drawing order, back to front; within a layer, farther objects first.
enum class LookLayer { Ground = 0, Road = 1, Marking = 2, Shadowed = 3, Overlay = 4 };

class Look : public Component {
 public:
  LookShape shape = LookShape::Slab;
  LookLayer layer = LookLayer::Shadowed;
  Colour colour;            ///< The main colour.
  Colour accent;            ///< Roof, window band or trim, as the shape says.
  Vector3 size{1, 1, 1};    ///< Full extents in the object's local units.
  Vector3 offset;           ///< Centre of the shape relative to the object's origin, local units.
  int detail = 0;           ///< Variant of the shape (landmark kind, face kind, storeys...).
  std::string label;        ///< Text drawn on the shape; empty for none.
  /// Live text drawn instead of `label` when set, such as a bus's seat counter; it must outlive
  /// the object (it is a field of one of the object's behaviours).
  const std::string* liveLabel = nullptr;
};

}  // namespace omnibus
