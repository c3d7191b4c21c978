#pragma once
// A burst of little pictures (coins, gems, sparks) thrown out from a widget's centre, falling
// and fading over their lifetime. Play starts a new burst; particles of an earlier one finish.

#include "platform/core/Behaviour.h"
#include "platform/core/Colour.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/VectorSprite.h"

#include <vector>

namespace omnibus {

struct UiParticle {
  Vector2 position;   ///< Canvas units.
  Vector2 velocity;   ///< Canvas units a second.
  float age = 0;      ///< Seconds.
  float spin = 0;     ///< Radians.
};

class ParticleBurst : public Behaviour {
 public:
  int count = 12;                      ///< Particles per burst. [Limit: 0 to 256]
  float lifetime = 0.9f;               ///< Seconds. [Limit: > 0]
  float speed = 700;                   ///< Canvas units a second, each particle ±40 %.
  float gravity = -1800;               ///< Canvas units a second², y up.
  float size = 48;                     ///< Canvas units.
  VectorSprite sprite = VectorSprite::Coin;
  Colour color;
  bool unscaledTime = true;            ///< Runs on real time, so it plays while paused too.

  void Play();
  /// Live particles, for the renderer (positions on the canvas).
  const std::vector<UiParticle>& particles() const { return particles_; }

  void Update() override;
  void OnDisable() override;

 private:
  std::vector<UiParticle> particles_;
};

}  // namespace omnibus
