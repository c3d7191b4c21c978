/*
 * Ties one device voice to one component. The first successful Play takes the voice, later plays
 * reuse it, and the destructor gives it back. Enabling and disabling the component drive Play and
 * Stop.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioBackend.h"
#include "platform/log/Log.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace omnibus {

void AudioSource::Play() {
  // Written as a negated comparison so that NaN is refused too. The check comes before the clip
  // test, so a bad pitch throws even with no clip.
  if (!(pitch > 0) || !std::isfinite(pitch)) {
    throw std::invalid_argument("AudioSource::Play: pitch must be > 0 and finite (source " + gameObject().name + ")");
  }
  if (clip == nullptr) return;
  if (!isActiveAndEnabled()) {
    Log::Warning("Can not play a disabled audio source: " + gameObject().name);
    return;
  }
  // Keeping the same voice is what makes a repeated Play cut the earlier sound.
  if (voice_ < 0) voice_ = audio::NewVoice();
  audio::Play(voice_, *clip, pitch, loop, group, volume);
  if (!audio::LogEnabled()) return;
  char line[256];
  std::snprintf(line, sizeof line, "play %s clip=%s pitch=%.2f group=%s vol=%g", gameObject().name.c_str(),
                clip->name.c_str(), pitch, GroupName(group), AudioMixer::main().GroupDecibels(group));
  audio::LogLine(line);
}

void AudioSource::Stop() {
  if (voice_ >= 0) audio::Stop(voice_);
}

bool AudioSource::isPlaying() const { return voice_ >= 0 && audio::IsPlaying(voice_); }

void AudioSource::OnEnable() {
  if (playOnAwake && !gameObject().IsDestroyed()) Play();
}

void AudioSource::OnDisable() { Stop(); }

AudioSource::~AudioSource() {
  if (voice_ >= 0) audio::ReleaseVoice(voice_);
}

}  // namespace omnibus
