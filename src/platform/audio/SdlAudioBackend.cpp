#include "platform/audio/AlsaLog.h"
#include "platform/audio/AudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace omnibus::audio {
namespace {

constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;  ///< About 23 ms of latency at 44100 Hz.

Sint16 ToPcm(float sample) {
  return static_cast<Sint16>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

int MixVolume(float gain) { return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// One SDL_mixer channel per voice, each with its own sample buffer: Play halts the channel (which
// takes the audio lock), refills the buffer at the new pitch and starts it again. The buffers keep
// their capacity, so replaying a sound allocates nothing once it has played at its lowest pitch.
class SdlBackend final : public AudioBackend {
 public:
  explicit SdlBackend(bool ownsSubsystem) : ownsSubsystem_(ownsSubsystem) {}

  ~SdlBackend() override {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  void Play(int voice, const AudioClip& clip, float pitch, bool loop, float gain) override {
    Channel& channel = Grow(voice);
    Mix_HaltChannel(voice);
    if (clip.samples.empty()) return;
    Resample(clip, pitch, loop, channel.pcm);
    channel.chunk.allocated = 0;
    channel.chunk.abuf = reinterpret_cast<Uint8*>(channel.pcm.data());
    channel.chunk.alen = static_cast<Uint32>(channel.pcm.size() * sizeof(Sint16));
    channel.chunk.volume = MIX_MAX_VOLUME;
    Mix_Volume(voice, MixVolume(gain));
    Mix_PlayChannel(voice, &channel.chunk, loop ? -1 : 0);
  }

  void Stop(int voice) override {
    if (static_cast<std::size_t>(voice) < channels_.size()) Mix_HaltChannel(voice);
  }

  bool IsPlaying(int voice) const override {
    return static_cast<std::size_t>(voice) < channels_.size() && Mix_Playing(voice) != 0;
  }

  void SetGain(int voice, float gain) override {
    if (static_cast<std::size_t>(voice) < channels_.size()) Mix_Volume(voice, MixVolume(gain));
  }

 private:
  struct Channel {
    std::vector<Sint16> pcm;  ///< Interleaved stereo at the device rate.
    Mix_Chunk chunk{};
  };

  Channel& Grow(int voice) {
    const auto needed = static_cast<std::size_t>(voice) + 1;
    if (channels_.size() < needed) {
      // Channels hold their buffers by pointer, so they are never moved once made.
      while (channels_.size() < needed) channels_.push_back(std::make_unique<Channel>());
      Mix_AllocateChannels(static_cast<int>(needed));
    }
    return *channels_[static_cast<std::size_t>(voice)];
  }

  // Linear interpolation at `pitch`; a loop reads past its end into its start, so the seam is as
  // smooth as the clip's own wrap.
  static void Resample(const AudioClip& clip, float pitch, bool loop, std::vector<Sint16>& pcm) {
    const std::size_t count = clip.samples.size();
    const double step = static_cast<double>(pitch);
    const auto frames = std::max<std::size_t>(1, static_cast<std::size_t>(std::floor(static_cast<double>(count) / step)));
    pcm.resize(frames * kChannels);
    const float* samples = clip.samples.data();
    for (std::size_t frame = 0; frame < frames; ++frame) {
      const double position = static_cast<double>(frame) * step;
      const auto index = static_cast<std::size_t>(position);
      const auto fraction = static_cast<float>(position - static_cast<double>(index));
      const float here = samples[std::min(index, count - 1)];
      const std::size_t nextIndex = index + 1 < count ? index + 1 : (loop ? 0 : count - 1);
      const float next = samples[nextIndex];
      const Sint16 value = ToPcm(here + (next - here) * fraction);
      pcm[frame * kChannels] = value;
      pcm[frame * kChannels + 1] = value;
    }
  }

  bool ownsSubsystem_;
  std::vector<std::unique_ptr<Channel>> channels_;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeSdlBackend(std::string& whyNot) {
  RouteAlsaErrorsToLog();
  const bool ownsSubsystem = SDL_WasInit(SDL_INIT_AUDIO) == 0;
  if (ownsSubsystem && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    whyNot = SDL_GetError();
    return nullptr;
  }
  // No allowed changes: SDL converts to whatever the hardware wants, so the buffers are always
  // 16-bit stereo at the clips' rate.
  if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, kChannels, kBufferFrames, nullptr, 0) != 0) {
    whyNot = Mix_GetError();
    if (ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(0);
  return std::make_unique<SdlBackend>(ownsSubsystem);
}

}  // namespace omnibus::audio
