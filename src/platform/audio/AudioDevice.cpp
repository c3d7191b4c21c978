/*
 * Keeps the process-wide table of voices and the back end that sounds them. Play records its
 * settings in the table before passing them on, so that a later group change can recompute gains
 * and a change of back end can restart loops. AudioDevice swaps the silent and SDL back ends
 * underneath, and voice numbers stay valid across the swap.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/audio/AudioBackend.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

#include <cstdio>
#include <string>
#include <vector>

namespace omnibus {
namespace audio {
namespace {

struct Voice {
  bool used = false;
  AudioMixerGroup group = AudioMixerGroup::None;
  float volume = 1;
  // What it last played, so a loop carries over when the back end changes.
  const AudioClip* clip = nullptr;
  float pitch = 1;
  bool loop = false;
};

struct DeviceState {
  // Starts out silent, so the voice functions can use the back end without a null check.
  std::unique_ptr<AudioBackend> backend = MakeSilentBackend();
  bool sdl = false;
  std::vector<Voice> voices;
  std::FILE* log = nullptr;
};

DeviceState& State() {
  static DeviceState state;
  return state;
}

// The two factors multiply: volume 0.5 in a group with gain 0.5 sounds at 0.25.
float VoiceGain(const Voice& voice) { return voice.volume * AudioMixer::main().GroupGain(voice.group); }

// The music keeps playing when the device opens or closes under it; short sounds just end.
void SwitchBackend(std::unique_ptr<AudioBackend> next) {
  DeviceState& state = State();
  for (std::size_t i = 0; i < state.voices.size(); ++i) {
    const Voice& voice = state.voices[i];
    const int number = static_cast<int>(i);
    // The old back end must still be in place here, as it alone knows which loops are sounding.
    if (voice.used && voice.loop && state.backend->IsPlaying(number)) {
      next->Play(number, *voice.clip, voice.pitch, true, VoiceGain(voice));
    }
  }
  state.backend = std::move(next);
}

}  // namespace

int NewVoice() {
  auto& voices = State().voices;
  for (std::size_t i = 0; i < voices.size(); ++i) {
    if (!voices[i].used) {
      // Reusing the lowest free slot keeps the numbers dense: with 0 and 2 in use, the next voice
      // is 1. The fresh Voice clears what the previous holder left.
      voices[i] = Voice{true};
      return static_cast<int>(i);
    }
  }
  voices.push_back(Voice{true});
  return static_cast<int>(voices.size() - 1);
}

void ReleaseVoice(int voice) {
  // Stopped before the slot is freed, so the next holder does not inherit a sound.
  State().backend->Stop(voice);
  State().voices[static_cast<std::size_t>(voice)].used = false;
}

void Play(int voice, const AudioClip& clip, float pitch, bool loop, AudioMixerGroup group, float volume) {
  Voice& entry = State().voices[static_cast<std::size_t>(voice)];
  entry.group = group;
  entry.volume = volume;
  entry.clip = &clip;
  entry.pitch = pitch;
  entry.loop = loop;
  State().backend->Play(voice, clip, pitch, loop, VoiceGain(entry));
}

void Stop(int voice) { State().backend->Stop(voice); }

bool IsPlaying(int voice) { return State().backend->IsPlaying(voice); }

void GroupChanged(AudioMixerGroup group) {
  auto& voices = State().voices;
  for (std::size_t i = 0; i < voices.size(); ++i) {
    // Uses the stored source volume, so repeated group changes do not build up on each other.
    if (voices[i].used && voices[i].group == group) State().backend->SetGain(static_cast<int>(i), VoiceGain(voices[i]));
  }
}

bool LogEnabled() { return State().log != nullptr; }

void LogLine(std::string_view line) {
  std::FILE* log = State().log;
  if (log == nullptr) return;
  const double seconds = World::exists() ? Time::time() : 0.0;
  // A string_view need not end in a null character, so its length is passed along.
  std::fprintf(log, "%.3f %.*s\n", seconds, static_cast<int>(line.size()), line.data());
  std::fflush(log);
}

}  // namespace audio

bool AudioDevice::OpenSdl() {
  auto& state = audio::State();
  if (state.sdl) return true;
  std::string whyNot;
  auto backend = audio::MakeSdlBackend(whyNot);
  // Nothing has been switched yet, so on failure the current back end simply carries on.
  if (backend == nullptr) {
    Log::Warning("No sound device (" + whyNot + "); the game runs silent");
    return false;
  }
  audio::SwitchBackend(std::move(backend));
  state.sdl = true;
  return true;
}

void AudioDevice::Close() {
  auto& state = audio::State();
  if (!state.sdl) return;
  audio::SwitchBackend(audio::MakeSilentBackend());
  state.sdl = false;
}

bool AudioDevice::isOpen() { return audio::State().sdl; }

void AudioDevice::SetLogFile(const std::string& path) {
  auto& state = audio::State();
  if (state.log != nullptr) std::fclose(state.log);
  // Cleared at once, so neither an empty path nor a failed open leaves a closed handle for
  // LogLine.
  state.log = nullptr;
  if (path.empty()) return;
  state.log = std::fopen(path.c_str(), "a");
  if (state.log == nullptr) Log::Warning("Cannot open the audio log " + path + "; it stays off");
}

}  // namespace omnibus
