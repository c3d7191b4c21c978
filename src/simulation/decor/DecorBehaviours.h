#pragma once
// Small behaviours scene objects carry to look alive. Each is independent and keeps no state
// beyond its own fields. Times are seconds; angles are degrees.

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector3.h"
#include "platform/routine/Routine.h"

#include <vector>

namespace omnibus {

/// Turns the object to face the way its target faces: a billboard that always shows its front
/// to the camera.
class LookAt : public Behaviour {
 public:
  Transform* target = nullptr;  ///< The main camera when left empty at creation.

  void Awake() override;
  void Update() override;
};

/// Turns the object about its own z axis in fixed ticks of real time, so it keeps ticking while
/// the game is paused or sped up.
class DiscreteRotation : public Behaviour {
 public:
  static constexpr float Interval = 0.15f;  ///< Real seconds between ticks.
  float AnglePerRotation = 30;              ///< Degrees per tick.
  float timer = 0;

  void Update() override;
};

/// Gives the object a random pose on its first frame: about each own axis a whole number of
/// degrees in [-angle, angle - 1].
class RandomRotationOnStart : public Behaviour {
 public:
  int xAngle = 0;
  int yAngle = 0;
  int zAngle = 0;

  void Start() override;
};

/// Multiplies the local scale by a random factor in [minScaleFactor, maxScaleFactor] on the
/// first frame.
class RandomScale : public Behaviour {
 public:
  float minScaleFactor = 0;
  float maxScaleFactor = 0;

  void Start() override;
};

/// Pulses the chosen axes of the local scale by 1 +- scaleFactor on game time.
class SineWaveScale : public Behaviour {
 public:
  bool X = true;
  bool Y = true;
  bool Z = true;
  float speed = 8;          ///< Radians of the wave per game second.
  float scaleFactor = 0.1f;
  Vector3 initialScale;     ///< The local scale when created.

  void Awake() override;
  void Update() override;
};

/// Shows and hides a target now and then, for random real-time spells. Other code may push the
/// timer back to delay the next change.
class RandomlyRepeatActivate : public Behaviour {
 public:
  GameObject* targetObj = nullptr;
  float minInactiveDuration = 0;
  float maxInactiveDuration = 0;
  float minActiveDuration = 0;
  float maxActiveDuration = 0;
  float currentActiveDuration = 0;
  float currentInactiveDuration = 0;
  float timer = 0;  ///< Real seconds in the current spell; negative values delay the change.

  float NewActiveDuration() const;
  float NewInactiveDuration() const;
  void ResetTimer() { timer = 0; }
  void SetTimer(float val) { timer = val; }

  void Start() override;
  void Update() override;
};

/// Hides its object `Lifetime` seconds after each enable.
class ActiveDuration : public Behaviour {
 public:
  bool UnscaledTime = true;  ///< Count real time rather than game time.
  float Lifetime = 10;
  float timer = 0;

  void OnEnable() override;
  void Update() override;
};

/// Methods an animation calls by name on its object ("SetSelfInactive" at the end of a route).
class AnimationEvents : public Behaviour {
 public:
  void SetSelfInactive();

  /// Binds the event names on the object's animator, if it has one.
  void Awake() override;
};

/// Keeps an object only in the editions whose flag is set; in the others it is shrunk to
/// nothing and hidden as soon as it is created.
class ActivateOnBuild : public Behaviour {
 public:
  bool Global = false;
  bool Orvale = false;

  void Awake() override;
};

/// Hides every direct child on the first frame and then reveals them in random order, a batch
/// after each `delay` seconds of game time. Every reveal reseeds the shared random generator
/// with its place in the batch.
class DealyedActivation : public Behaviour {
 public:
  float delay = 0;                 ///< Game seconds between batches. [Limit: >= 0]
  std::vector<Transform*> childs;  ///< The children still hidden.

  void Start() override;

 private:
  Routine Reveal();
};

}  // namespace omnibus
