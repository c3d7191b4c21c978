#pragma once
// Plays one clip at a time on the audio device, at a pitch (speed and pitch together), through a
// mixer group. Playing again restarts it, so a second request of the same sound cuts the first.
// Deactivating or destroying its object stops it.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Behaviour.h"

namespace omnibus {

class AudioSource : public Behaviour {
 public:
  /// Not owned; must outlive the source's playing. Play does nothing while empty.
  const AudioClip* clip = nullptr;
  /// Playback speed: 2 plays twice as fast and an octave up. Read by Play. [Limit: > 0]
  float pitch = 1;
  /// Linear gain on top of the group's. [Limit: 0 to 1]
  float volume = 1;
  AudioMixerGroup group = AudioMixerGroup::None;
  /// Repeats the clip seamlessly until stopped. Read by Play.
  bool loop = false;
  /// Plays each time the source becomes active and enabled.
  bool playOnAwake = false;

  /// Starts the clip from its beginning (cutting whatever this source was playing) and writes a
  /// line to the audio log. Does nothing without a clip; logs a warning and does nothing when the
  /// source is not active and enabled. Throws std::invalid_argument when pitch is not > 0.
  void Play();
  void Stop();
  /// Still sounding: not stopped, and either looping or not yet at the clip's end.
  bool isPlaying() const;

  /// Plays with playOnAwake, unless its object is already being destroyed.
  void OnEnable() override;
  void OnDisable() override;
  ~AudioSource() override;

 private:
  int voice_ = -1;  ///< The device's voice for this source, -1 before the first Play.
};

}  // namespace omnibus
