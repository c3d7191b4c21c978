// The mixer's exposed volumes, a source's timing on the silent device, the SDL device under the
// dummy driver, and the audio log.

#include "platform/ScopedEnv.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioLogFile.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace omnibus {
namespace {

/// One second of silence at pitch 1.
AudioClip Second(std::string name = "Tone") {
  return AudioClip{std::move(name), std::vector<float>(AudioClip::kSampleRate, 0.0f)};
}

struct Stage {
  World world;
  AudioClip clip = Second();
  AudioSource& source = world.CreateGameObject("Speaker").AddComponent<AudioSource>();

  Stage() { source.clip = &clip; }
  void Seconds(double seconds) {
    // The cast cuts off the fraction, so half is added to round. 0.6 - 0.4 comes out just under
    // 0.2, which would otherwise give one frame instead of two.
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) world.Frame(0.1);
  }
};

// Puts both volumes back to 0 dB when the test ends, even by a failed ASSERT, because later tests
// use the same mixer.
struct MixerReset {
  ~MixerReset() {
    AudioMixer::main().SetFloat("VolMusic", 0);
    AudioMixer::main().SetFloat("VolSFX", 0);
  }
};

TEST(AudioMixerTest, ExposesTwoVolumesInDecibels) {
  MixerReset reset;
  AudioMixer& mixer = AudioMixer::main();
  EXPECT_TRUE(mixer.SetFloat("VolMusic", -80));
  EXPECT_TRUE(mixer.SetFloat("VolSFX", -6));
  float value = 1;
  ASSERT_TRUE(mixer.GetFloat("VolMusic", &value));
  EXPECT_EQ(value, -80);
  // The bottom of the scale is full silence: the plain formula would give 0.0001 for -80 dB. For
  // -6 dB it gives 10^(-6/20), about 0.501.
  EXPECT_EQ(mixer.GroupGain(AudioMixerGroup::Music), 0);
  EXPECT_NEAR(mixer.GroupGain(AudioMixerGroup::SFX), 0.501f, 0.001f);
  EXPECT_EQ(mixer.GroupGain(AudioMixerGroup::None), 1);

  EXPECT_FALSE(mixer.SetFloat("VolVoice", 0));
  value = 7;
  EXPECT_FALSE(mixer.GetFloat("volmusic", &value));
  // A name that is not found, here for its lower case, leaves the caller's value alone.
  EXPECT_EQ(value, 7);
}

TEST(AudioSourceTest, PlaysForTheClipLengthOverThePitch) {
  // A one-second clip lasts 1 / pitch seconds: 1, 0.5 and 2. The checks stand one frame to either
  // side, so none depends on the exact frame of the end.
  struct Case { float pitch; double stillPlaying; double ended; };
  for (const Case& c : {Case{1, 0.9, 1.1}, Case{2, 0.4, 0.6}, Case{0.5, 1.9, 2.1}}) {
    Stage stage;
    stage.source.pitch = c.pitch;
    stage.source.Play();
    stage.Seconds(c.stillPlaying);
    EXPECT_TRUE(stage.source.isPlaying()) << "pitch " << c.pitch;
    stage.Seconds(c.ended - c.stillPlaying);
    EXPECT_FALSE(stage.source.isPlaying()) << "pitch " << c.pitch;
  }
}

TEST(AudioSourceTest, PlayingAgainRestartsTheClip) {
  Stage stage;
  stage.source.Play();
  stage.Seconds(0.6);
  stage.source.Play();
  stage.Seconds(0.6);
  // 1.2 s after the first Play but 0.6 s after the second. Had the second not restarted the clip,
  // it would be over by now.
  EXPECT_TRUE(stage.source.isPlaying());
  stage.Seconds(0.5);
  EXPECT_FALSE(stage.source.isPlaying());
}

TEST(AudioSourceTest, StopsWhenStoppedOrDeactivatedAndLoopsOtherwise) {
  Stage stage;
  stage.source.loop = true;
  stage.source.Play();
  // Three times the clip's length, so only looping can keep it playing.
  stage.Seconds(3);
  EXPECT_TRUE(stage.source.isPlaying());
  stage.source.Stop();
  EXPECT_FALSE(stage.source.isPlaying());

  stage.source.Play();
  stage.source.gameObject().SetActive(false);
  EXPECT_FALSE(stage.source.isPlaying());
  stage.source.Play();  // a disabled source refuses, as it would on a device
  EXPECT_FALSE(stage.source.isPlaying());
}

TEST(AudioSourceTest, PlayOnAwakeStartsWhenEnabled) {
  World world;
  AudioClip clip = Second();
  // Created inactive so that the clip and playOnAwake are set before the source is first enabled.
  // It then starts inside SetActive, without a frame.
  GameObject& object = world.CreateGameObject("Music", nullptr, false);
  AudioSource& source = object.AddComponent<AudioSource>();
  source.clip = &clip;
  source.playOnAwake = true;
  EXPECT_FALSE(source.isPlaying());
  object.SetActive(true);
  EXPECT_TRUE(source.isPlaying());
}

TEST(AudioSourceTest, RefusesAPitchThatIsNotPositive) {
  Stage stage;
  stage.source.pitch = 0;
  // The pitch is a plain field, so a bad value is noticed only when Play uses it.
  EXPECT_THROW(stage.source.Play(), std::invalid_argument);
}

TEST(AudioLogTest, WritesEachPlayAndEachVolumeChange) {
  MixerReset reset;
  // Declared after the reset and so destroyed before it, which keeps the reset's own volume
  // changes out of this file.
  test::AudioLogFile log;
  Stage stage;
  stage.source.group = AudioMixerGroup::SFX;
  stage.source.pitch = 0.934f;
  stage.Seconds(1.5);
  stage.source.Play();
  AudioMixer::main().SetFloat("VolSFX", -80);
  stage.source.Play();
  // The mixer has no such volume, so no line is expected for it.
  AudioMixer::main().SetFloat("VolHorn", -80);

  // The time is the World's, fifteen frames of 0.1 s. The pitch is rounded to two places, and vol
  // is the group's level when Play was called, so the two plays differ.
  std::vector<std::string> expected = {"1.500 play Speaker clip=Tone pitch=0.93 group=SFX vol=0",
                                       "1.500 set VolSFX -80",
                                       "1.500 play Speaker clip=Tone pitch=0.93 group=SFX vol=-80"};
  EXPECT_EQ(log.Lines(), expected);

  AudioDevice::SetLogFile("");
  stage.source.Play();
  EXPECT_EQ(log.Lines().size(), 3u);
}

TEST(AudioDeviceTest, OpensTheSdlDeviceOnTheDummyDriverAndCarriesTheMusicOver) {
  // Has to be set before OpenSdl, as SDL reads it when it picks a driver. The dummy one needs no
  // sound hardware.
  test::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  World world;
  AudioClip clip = Second("Short");
  AudioSource& music = world.CreateGameObject("Music").AddComponent<AudioSource>();
  AudioSource& blip = world.CreateGameObject("Blip").AddComponent<AudioSource>();
  music.clip = blip.clip = &clip;
  music.loop = true;
  music.Play();

  ASSERT_TRUE(AudioDevice::OpenSdl());
  EXPECT_TRUE(AudioDevice::isOpen());
  EXPECT_TRUE(music.isPlaying());
  blip.pitch = 1.7f;
  blip.Play();
  EXPECT_TRUE(blip.isPlaying());
  blip.Stop();
  EXPECT_FALSE(blip.isPlaying());

  // The device, not the World's clock, ends a sound here.
  AudioClip tick{"Tick", std::vector<float>(AudioClip::kSampleRate / 50, 0.0f)};
  blip.clip = &tick;
  blip.Play();
  // No frame runs here, so the 20 ms tick has to end in real time. The limit turns a sound that
  // never ends into a failed check instead of a hang.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (blip.isPlaying() && std::chrono::steady_clock::now() < giveUp) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_FALSE(blip.isPlaying());
  EXPECT_TRUE(music.isPlaying());

  AudioDevice::Close();
  EXPECT_FALSE(AudioDevice::isOpen());
  // Music begun before the device opened plays on through both the opening and the closing.
  EXPECT_TRUE(music.isPlaying());
}

}  // namespace
}  // namespace omnibus
