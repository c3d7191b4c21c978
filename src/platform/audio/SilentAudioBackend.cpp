/*
 * Imitates playback without producing sound by working out when each clip would end. Play records
 * an end time per voice, and IsPlaying compares it with the clock, so no update step is needed.
 */
#include "platform/audio/AudioBackend.h"
#include "platform/core/World.h"
#include "platform/time/Time.h"

#include <vector>

namespace omnibus::audio {
namespace {

// With no World the clock stands at 0.
double Now() { return World::exists() ? Time::realtimeSinceStartup() : 0.0; }

class SilentBackend final : public AudioBackend {
 public:
  void Play(int voice, const AudioClip& clip, float pitch, bool loop, float /*gain*/) override {
    if (static_cast<std::size_t>(voice) >= voices_.size()) voices_.resize(static_cast<std::size_t>(voice) + 1);
    // A 3-second clip at pitch 2 started at 10 s ends at 11.5 s. Overwriting the entry restarts
    // the voice.
    voices_[static_cast<std::size_t>(voice)] = {true, loop, Now() + clip.length() / pitch};
  }

  void Stop(int voice) override {
    if (static_cast<std::size_t>(voice) < voices_.size()) voices_[static_cast<std::size_t>(voice)].playing = false;
  }

  bool IsPlaying(int voice) const override {
    if (static_cast<std::size_t>(voice) >= voices_.size()) return false;
    const Voice& entry = voices_[static_cast<std::size_t>(voice)];
    // A looping voice ignores its end time and sounds until Stop.
    return entry.playing && (entry.loop || Now() < entry.endsAt);
  }

  void SetGain(int /*voice*/, float /*gain*/) override {}

 private:
  struct Voice {
    bool playing = false;
    bool loop = false;
    double endsAt = 0;  ///< Real seconds of the World's clock.
  };
  std::vector<Voice> voices_;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeSilentBackend() { return std::make_unique<SilentBackend>(); }

}  // namespace omnibus::audio
