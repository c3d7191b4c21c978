#pragma once
// A sound as the game holds it: mono samples at one fixed rate. Every clip of the game is
// synthesised at start, so there is no loader.

#include <string>
#include <vector>

namespace omnibus {

struct AudioClip {
  static constexpr int kSampleRate = 44100;  ///< Samples per second, for every clip.

  std::string name;            ///< Shown in the audio log.
  std::vector<float> samples;  ///< Mono PCM. [Limit: each -1 to 1]

  /// Seconds at pitch 1.
  float length() const { return static_cast<float>(samples.size()) / kSampleRate; }
};

}  // namespace omnibus
