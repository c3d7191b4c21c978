#pragma once
// Inside the audio module: the device's voices (one per source that has played) and the back
// ends that sound them. Sources and the mixer talk to the functions below; only the device
// chooses the back end.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"

#include <memory>
#include <string>
#include <string_view>

namespace omnibus::audio {

/// Sounds voices. Voice numbers are small and dense; a back end grows its tables to the highest
/// number it is given. Playing a voice first cuts what it was playing.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void Play(int voice, const AudioClip& clip, float pitch, bool loop, float gain) = 0;
  virtual void Stop(int voice) = 0;
  virtual bool IsPlaying(int voice) const = 0;
  /// Changes the gain of what the voice is playing. [Limit: gain >= 0]
  virtual void SetGain(int voice, float gain) = 0;
};

/// Keeps time only: a voice plays for its clip's length over the pitch, in the World's real time.
std::unique_ptr<AudioBackend> MakeSilentBackend();
/// The SDL_mixer device, or nullptr with the reason in `whyNot`.
std::unique_ptr<AudioBackend> MakeSdlBackend(std::string& whyNot);

/// A free voice number.
int NewVoice();
void ReleaseVoice(int voice);
void Play(int voice, const AudioClip& clip, float pitch, bool loop, AudioMixerGroup group, float volume);
void Stop(int voice);
bool IsPlaying(int voice);
/// Re-applies the group's gain to its voices.
void GroupChanged(AudioMixerGroup group);
/// The audio log is on; callers skip formatting their line when it is not.
bool LogEnabled();
/// Writes "<game seconds> <line>" to the audio log, when it is on.
void LogLine(std::string_view line);

}  // namespace omnibus::audio
