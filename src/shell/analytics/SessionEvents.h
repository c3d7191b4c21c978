#pragma once
// Reports how long the player has been playing each time the game loses focus: the length falls
// into one of ten buckets, each with its event-log name and its attribution token. The timer
// runs from the start and is never reset, so one session can be reported several times, in
// growing buckets.

#include "platform/core/Behaviour.h"

#include <array>
#include <string>

namespace omnibus {

class SessionEvents : public Behaviour {
 public:
  float sessionTimer = 0;  ///< Real seconds since this component started; never reset.

  /// The buckets' attribution tokens (configuration: GameConfig's sessionTokens).
  std::string token0_15;
  std::string token15_30;
  std::string token30_45;
  std::string token45_60;
  std::string token60_90;
  std::string token90_120;
  std::string token120_180;
  std::string token180_240;
  std::string token240_300;
  std::string token300Plus;

  struct Bucket {
    float upTo;                          ///< Inclusive upper bound, real seconds.
    const char* name;                    ///< The event-log event's name.
    std::string SessionEvents::*token;   ///< The field holding its attribution token.
  };
  /// In rising order; the last one takes every length above 300 s.
  static const std::array<Bucket, 10> kBuckets;
  /// The bucket a session of `seconds` falls into.
  static const Bucket& BucketOf(float seconds);

  void Update() override;
  /// Losing focus sends the bucket's attribution token, then its event-log event; gaining it
  /// sends nothing.
  void OnApplicationFocus(bool hasFocus) override;
};

}  // namespace omnibus
