#pragma once
// Things in the world that open something when the player taps them: the station opens the
// upgrade panel, an empty building pad its build panel. A tap is a press and release of the
// primary pointer that stayed within kSlop of where it went down, so dragging the view never
// opens anything; it goes to the nearest target whose box the ray through the release point
// enters. Presses on the main screen's widgets never reach the world, so a panel's backdrop
// keeps taps from the targets under it.

#include "platform/core/Behaviour.h"
#include "platform/core/Vector3.h"
#include "platform/physics/Ray.h"

#include <functional>
#include <optional>
#include <vector>

namespace omnibus {

class Camera;

class WorldTaps : public Behaviour {
 public:
  /// How far a press may wander and still be a tap, as a fraction of the screen's height
  /// (about 19 pixels on a 960-pixel phone screen).
  static constexpr float kSlop = 0.02f;

  struct Target {
    /// Counts only while active in the hierarchy (a built pad is hidden, so its tap is gone).
    GameObject* object = nullptr;
    /// The box that catches the tap, in the object's local units: centre and full size.
    Vector3 center;
    Vector3 size{1, 1, 1};
    std::function<void()> onTap;  ///< [Limit: not empty]
  };

  std::vector<Target> targets;
  /// The camera the taps are seen through; the main camera when left empty.
  Camera* cam = nullptr;

  /// The distance along `ray` (world units, unit direction) at which it enters `target`'s box,
  /// or nothing when it misses it or starts inside it.
  static std::optional<float> Entry(const Target& target, const Ray& ray);

  void Update() override;

 private:
  /// Runs the nearest target under the screen point `pixels`, if any.
  void TapAt(Vector3 pixels);

  bool pressing_ = false;  ///< A press is being followed as a possible tap.
  Vector3 pressedAt_;      ///< Where it went down, pixels.
};

}  // namespace omnibus
