// The scene's sounds by name, the settings toggles and what they leave in the mixer and the
// save, the haptic pulses, and the sound singletons across scene loads.

#include "platform/LogCapture.h"
#include "platform/audio/AudioLogFile.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/CityPlay.h"
#include "scenes/CitySound.h"
#include "shell/sound/GameMusic.h"
#include "shell/sound/HapticVisibleOrNot.h"
#include "shell/sound/Haptics.h"
#include "shell/sound/SettingsButton.h"
#include "shell/sound/SoundOnClick.h"
#include "shell/sound/UI_SoundManager.h"
#include "shell/sound/VibrationManager.h"
#include "shell/sound/VolumeLevels.h"
#include "shell/sound/VolumeSlider.h"
#include "platform/ui/Slider.h"
#include "state/LiveGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

namespace omnibus {
namespace {

/// One "play" line of the audio log, taken apart.
struct Played {
  std::string source, clip, group;
  float pitch = 0;
};

// Splits each line on whitespace into time, verb, source, clip, pitch and group, so a source or
// clip name with a space in it would shift every field after it. The clip field loses a
// five-character prefix, and pitch and group lose six each (as in "group=Music"). What follows the
// group, such as the volume, is not read.
std::vector<Played> Plays(const std::vector<std::string>& lines) {
  std::vector<Played> plays;
  for (const std::string& line : lines) {
    std::istringstream in(line);
    std::string time, verb, source, clip, pitch, group;
    in >> time >> verb >> source >> clip >> pitch >> group;
    // This has to come before the fields are cut. A line such as "set VolMusic -80" leaves "-80"
    // in the clip field, and substr(5) on a string that short throws.
    if (verb != "play") continue;
    plays.push_back({source, clip.substr(5), group.substr(6), std::stof(pitch.substr(6))});
  }
  return plays;
}

// Compares only the end of each line, so the time at its front does not matter. The length is
// tested first because the subtraction is unsigned and would wrap on a line shorter than the
// ending.
bool Has(const std::vector<std::string>& lines, const std::string& ending) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
    return line.size() >= ending.size() && line.compare(line.size() - ending.size(), ending.size(), ending) == 0;
  });
}

/// A city's sound objects over a new game, after their first frame. The mixer and the haptics
/// switch are the process's, so they are put back on afterwards.
struct SoundStage {
  // Declared before the game, so it is constructed first and destroyed last: what the sound
  // objects log while they are built and torn down falls within its lifetime.
  test::AudioLogFile audioLog;
  testing::LiveGame game;
  std::size_t built = 0;  ///< Audio log lines written while the stage was built.

  /// `musicDb` and `sfxDb`: the volume sliders' saved levels, none saved when 0.
  explicit SoundStage(GameSettingModel settings = {true, true, true, true}, float musicDb = 0, float sfxDb = 0) {
    // Preferences and settings are written before the objects are built, because the first frames
    // carry them to the mixer and the haptics switch. A level of 0 leaves the key unset, which is
    // how the tests reach the case with no saved level.
    PlayerPrefs::UseDefault();
    if (musicDb != 0) PlayerPrefs::SetFloat(VolumeLevels::kMusicKey, musicDb);
    if (sfxDb != 0) PlayerPrefs::SetFloat(VolumeLevels::kSfxKey, sfxDb);
    game.data.GameSettings = settings;
    BuildSoundObjects(game.world);
    Frames(2);
    built = audioLog.Lines().size();
  }
  ~SoundStage() {
    AudioMixer::main().SetFloat("VolMusic", 0);
    AudioMixer::main().SetFloat("VolSFX", 0);
    Haptics::SetHapticsActive(true);
    PlayerPrefs::UseDefault();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) game.world.Frame(1.0 / 60);
  }
  /// The audio log's lines since the stage was built.
  std::vector<std::string> Since() const {
    // Drops the first `built` lines and keeps the rest, so it returns everything since
    // construction and not just what is new since the last call. Tests that call it twice see the
    // earlier lines again.
    std::vector<std::string> lines = audioLog.Lines();
    lines.erase(lines.begin(), lines.begin() + static_cast<long>(built));
    return lines;
  }
  // Plays straight through the manager, without a button or a frame, and returns just the plays
  // this one call logged. Counting the lines before and after keeps earlier plays out of the
  // result.
  std::vector<Played> PlaysOf(UISound sound) {
    const std::size_t before = audioLog.Lines().size();
    UI_SoundManager::instance->PlaySound(sound);
    std::vector<std::string> lines = audioLog.Lines();
    return Plays({lines.begin() + static_cast<long>(before), lines.end()});
  }
};

// Each sound is played 40 times so that random choices show themselves. If the three horn clips
// are drawn evenly, the chance that one of them stays unheard is about 3 in 10 million. The clips
// heard must equal the listed set exactly, so an unexpected clip fails as surely as a missing one.
TEST(UISoundManagerTest, PlaysEachSoundOnItsSourceAtItsPitch) {
  struct Case {
    UISound sound;
    const char* source;
    std::set<std::string> clips;
    float lowest, highest;
  };
  const std::vector<Case> cases = {
      {UISound::DialogPopUp, "UI_SoundManager", {"DialogPopUp"}, 1, 1},
      {UISound::DialogClose, "UI_SoundManager", {"DialogClose"}, 1, 1},
      {UISound::ButtonClick, "UI_SoundManager", {"ButtonClick"}, 0.3f, 0.55f},
      {UISound::LevelUp, "LevelUp", {"LevelUp"}, 1, 1},
      {UISound::Coins, "Coins", {"Coins"}, 1, 1},
      {UISound::Unlock, "Unlock", {"Unlock"}, 1, 1},
      {UISound::Build, "Build", {"Build"}, 1, 1},
      {UISound::Horn, "Horn", {"Horn1", "Horn2", "Horn3"}, 0.7f, 1.2f},
  };
  SoundStage stage;
  for (const Case& c : cases) {
    std::set<std::string> clipsHeard;
    std::set<float> pitchesHeard;
    for (int i = 0; i < 40; ++i) {
      std::vector<Played> plays = stage.PlaysOf(c.sound);
      ASSERT_EQ(plays.size(), 1u) << c.source;
      EXPECT_EQ(plays[0].source, c.source);
      EXPECT_EQ(plays[0].group, "SFX") << c.source;
      EXPECT_GE(plays[0].pitch, c.lowest) << c.source;
      EXPECT_LE(plays[0].pitch, c.highest) << c.source;
      clipsHeard.insert(plays[0].clip);
      pitchesHeard.insert(plays[0].pitch);
    }
    EXPECT_EQ(clipsHeard, c.clips) << c.source;
    // Ties variation to the table: a sound with a range, such as the click's 0.3 to 0.55, must
    // show more than one pitch, and a sound whose bounds are equal must show a single one.
    EXPECT_EQ(pitchesHeard.size() > 1, c.lowest < c.highest) << c.source;
  }
}

TEST(UISoundManagerTest, AValueOutsideTheEnumerationPlaysNothing) {
  SoundStage stage;
  // The table above lists eight sounds, so -1 and 8 lie directly on either side of the values 0 to
  // 7, and 100 lies far outside.
  for (int value : {-1, 8, 100}) EXPECT_TRUE(stage.PlaysOf(static_cast<UISound>(value)).empty()) << value;
}

// The click and the dialog sound share one source, and the click leaves a random pitch of at most
// 0.55 on it. The dialog sound therefore has to set the pitch back to 1 itself. If nothing is
// played, at(0) throws and the test fails.
TEST(UISoundManagerTest, APlainClipAfterAClickPlaysAtPitchOne) {
  SoundStage stage;
  stage.PlaysOf(UISound::ButtonClick);
  EXPECT_EQ(stage.PlaysOf(UISound::DialogPopUp).at(0).pitch, 1);
}

// The simulation has its own StationSound enumeration and reaches the manager through the hook
// pointer. The checks on the sources show that each value is translated to the matching UI sound,
// and that the plays keep the order of the calls.
TEST(UISoundManagerTest, TheStationsSoundsComeThroughTheSimulationHook) {
  SoundStage stage;
  ASSERT_EQ(SimulationHooks::sounds, UI_SoundManager::instance);
  SimulationHooks::sounds->PlaySound(StationSound::Horn);
  SimulationHooks::sounds->PlaySound(StationSound::Coins);
  std::vector<Played> plays = Plays(stage.Since());
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0].source, "Horn");
  EXPECT_EQ(plays[1].source, "Coins");
}

// The log capture begins before the stage is built, so the final check covers messages from
// construction as well as from the two pulses. All audio lines are read, not Since(), because the
// lines of interest are written while the stage is being built.
TEST(UISoundManagerTest, TheSavedSettingsAreOnTheMixerAndHapticsBeforeTheMusicStarts) {
  test::LogCapture log;
  SoundStage stage({.Music = false, .SoundFx = true, .Notifications = true, .HapticFeedBack = false});
  std::vector<std::string> lines = stage.audioLog.Lines();
  EXPECT_TRUE(Has(lines, "set VolMusic -80"));
  EXPECT_TRUE(Has(lines, "set VolSFX 0"));
  const auto music = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find(" play GameMusic ") != std::string::npos;
  });
  ASSERT_NE(music, lines.end());
  // The play line carries the group's volume at the moment the music starts. A level of -80 there
  // proves that the mute was applied first; the "set" line alone would not show the order.
  EXPECT_TRUE(music->ends_with(" group=Music vol=-80")) << "a muted player never hears it: " << *music;
  SimulationHooks::haptics->Selection();
  SimulationHooks::haptics->LightImpact();
  EXPECT_TRUE(log.lines.empty());
}

// Five pulses are asked for and four lines expected: the second Success falls while haptics are
// off and leaves none. Comparing the whole list also requires that building the stage logs
// nothing.
TEST(VibrationManagerTest, EachPulseIsALogLineWhileHapticsAreOn) {
  test::LogCapture log;
  SoundStage stage;
  ASSERT_EQ(SimulationHooks::haptics, VibrationManager::instance);
  SimulationHooks::haptics->Selection();
  SimulationHooks::haptics->LightImpact();
  VibrationManager::instance->TriggerSuccess();
  Haptics::SetHapticsActive(false);
  VibrationManager::instance->TriggerSuccess();
  VibrationManager::instance->TriggerDefault();  // the device's own vibration has no switch
  std::vector<std::string> messages;
  for (const auto& line : log.lines) messages.push_back(line.message);
  EXPECT_EQ(messages, (std::vector<std::string>{"haptic Selection", "haptic LightImpact", "haptic Success",
                                                "device Vibrate"}));
}

/// A settings toggle on the sound stage, with its image, button and label.
struct Toggle {
  SettingsButton* button = nullptr;
  Text* label = nullptr;

  // All fields are filled in before the frame at the end, because the button applies its setting
  // to the mixer or haptics and to its own look on its first frame. The colours are green for on
  // and red for off. The word "keep" marks a label that nobody has rewritten.
  Toggle(SoundStage& stage, SettingsButton::Effect effect, SettingsButton::AppearanceOnToggle style) {
    World& world = stage.game.world;
    GameObject& object = world.CreateGameObject("Toggle");
    object.AddComponent<Image>();
    object.AddComponent<Button>();
    label = &world.CreateGameObject("Label", &object.transform()).AddComponent<Text>();
    label->text = "keep";
    button = &object.AddComponent<SettingsButton>();
    button->effect = effect;
    button->AppearanceStyle = style;
    button->onColor = {0, 1, 0, 1};
    button->offColor = {1, 0, 0, 1};
    button->onSprite = VectorSprite::Music;
    button->offSprite = VectorSprite::Close;
    button->onOffText = label;
    stage.Frames(1);
  }
  // Goes through the Button component instead of calling the settings button directly, so the
  // connection between the two is tested as well.
  bool Click() { return button->gameObject().GetComponent<Button>()->Click(); }
  Image& image() { return *button->gameObject().GetComponent<Image>(); }
};

TEST(SettingsButtonTest, TurningMusicOffMutesAtOnceAndTheSaveKeepsIt) {
  test::LogCapture log;
  SoundStage stage;
  Toggle toggle(stage, SettingsButton::Music, SettingsButton::ColorChange);
  const std::size_t before = stage.audioLog.Lines().size();
  ASSERT_TRUE(toggle.Click());

  std::vector<std::string> lines = stage.audioLog.Lines();
  lines.erase(lines.begin(), lines.begin() + static_cast<long>(before));
  // Exactly two lines: the click sound and one mixer change. A second write to the mixer, or a
  // write to the other group, would fail here.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(Plays(lines).at(0).clip, "ButtonClick");
  EXPECT_TRUE(Has(lines, "set VolMusic -80"));
  float music = 0;
  AudioMixer::main().GetFloat("VolMusic", &music);
  EXPECT_EQ(music, -80);
  EXPECT_FALSE(stage.game.data.GameSettings.Music);
  EXPECT_TRUE(stage.game.data.GameSettings.SoundFx);
  EXPECT_TRUE(std::any_of(log.lines.begin(), log.lines.end(),
                          [](const auto& line) { return line.message == "Music setting is opposite now"; }));

  stage.game.persist.Save();
  // Switched back on in memory after saving, so the "off" found after loading can only have come
  // from the save.
  stage.game.data.GameSettings.Music = true;
  stage.game.persist.Load();
  EXPECT_FALSE(stage.game.persist.GameData.GameSettings.Music);

  // The loaded setting is off, so this click turns the music on again. With no saved slider level
  // the group returns to 0 dB.
  toggle.Click();
  AudioMixer::main().GetFloat("VolMusic", &music);
  EXPECT_EQ(music, 0);
}

TEST(SettingsButtonTest, ItsFirstFrameAppliesItsOwnSetting) {
  SoundStage stage;
  // Changed after the stage has run its own first frames, so the mixer and the haptics switch
  // still say "on" at this point. Only the toggle's own first frame can bring them into line.
  stage.game.data.GameSettings.SoundFx = false;
  stage.game.data.GameSettings.HapticFeedBack = false;
  Toggle sfx(stage, SettingsButton::SFX, SettingsButton::SpriteChange);
  float value = 0;
  AudioMixer::main().GetFloat("VolSFX", &value);
  EXPECT_EQ(value, -80);
  EXPECT_EQ(sfx.image().sprite, VectorSprite::Close);
  Toggle haptics(stage, SettingsButton::HapticFeedback, SettingsButton::ColorChange);
  EXPECT_FALSE(Haptics::hapticsActive());
  EXPECT_EQ(haptics.image().color, (Colour{1, 0, 0, 1}));
  haptics.Click();
  EXPECT_TRUE(stage.game.data.GameSettings.HapticFeedBack);
  EXPECT_TRUE(Haptics::hapticsActive());
  // Clicking the haptics toggle must flip its own setting and leave its neighbours alone.
  EXPECT_TRUE(stage.game.data.GameSettings.Notifications);
}

TEST(SettingsButtonTest, TheLabelFollowsTheLanguagePreference) {
  struct Case {
    const char* language;  ///< nullptr: no preference.
    const char* afterOff;
    const char* afterOn;
  };
  for (const Case& c : {Case{nullptr, "keep", "keep"}, Case{"en", "OFF", "ON"}, Case{"zh", "关", "开"},
                        Case{"fr", "keep", "keep"}}) {
    // Both styles go through the same label cases, each on a fresh stage where sound effects start
    // on, so the first click always means off.
    for (auto style : {SettingsButton::ColorChange, SettingsButton::SpriteChange}) {
      SoundStage stage;
      // Set after the stage is built, because the stage's constructor resets the preferences.
      if (c.language != nullptr) PlayerPrefs::SetString("Language", c.language);
      Toggle toggle(stage, SettingsButton::SFX, style);
      // Put back after the toggle's first frame, so that only what the clicks write is judged.
      toggle.label->text = "keep";
      toggle.Click();
      // Building a std::string from a null pointer is undefined, so the case without a preference
      // gets a name of its own for the failure message.
      const std::string language = c.language ? c.language : "(none)";
      EXPECT_EQ(toggle.label->text, c.afterOff) << language;
      if (style == SettingsButton::ColorChange) EXPECT_EQ(toggle.image().color, (Colour{1, 0, 0, 1})) << language;
      else EXPECT_EQ(toggle.image().sprite, VectorSprite::Close) << language;
      toggle.Click();
      EXPECT_EQ(toggle.label->text, c.afterOn) << language;
    }
  }
}

// Each duplicate must be marked destroyed as soon as it is added, before any frame runs. The frame
// that follows gives its teardown a chance to run, and the instances and both hooks must still
// point at the first objects: a duplicate may not clear what it never owned.
TEST(SoundSingletonsTest, ASecondOfEachDestroysItselfAndTheFirstStays) {
  SoundStage stage;
  UI_SoundManager* sounds = UI_SoundManager::instance;
  VibrationManager* haptics = VibrationManager::instance;
  GameMusic* music = GameMusic::instance;
  World& world = stage.game.world;
  GameObject& second = world.CreateGameObject("Second");
  second.AddComponent<UI_SoundManager>();
  GameObject& third = world.CreateGameObject("Third");
  third.AddComponent<VibrationManager>();
  GameObject& fourth = world.CreateGameObject("Fourth");
  fourth.AddComponent<GameMusic>();
  EXPECT_TRUE(second.IsDestroyed());
  EXPECT_TRUE(third.IsDestroyed());
  EXPECT_TRUE(fourth.IsDestroyed());
  stage.Frames(1);
  EXPECT_EQ(UI_SoundManager::instance, sounds);
  EXPECT_EQ(VibrationManager::instance, haptics);
  EXPECT_EQ(GameMusic::instance, music);
  EXPECT_EQ(SimulationHooks::sounds, sounds);
  EXPECT_EQ(SimulationHooks::haptics, haptics);
}

// Three lifetimes are compared across a scene load. Haptics and music keep the same object, the
// sound manager is replaced by the new scene's own, and the end of the run leaves every instance
// and hook null instead of dangling.
TEST(SoundSingletonsTest, HapticsAndMusicOutliveASceneLoadAndTheMusicPlaysOn) {
  test::AudioLogFile audioLog;
  testing::CityPlay play;
  play.Seconds(0.5);
  VibrationManager* haptics = VibrationManager::instance;
  GameMusic* music = GameMusic::instance;
  UI_SoundManager* sounds = UI_SoundManager::instance;
  ASSERT_NE(music, nullptr);
  AudioSource* track = music->gameObject().GetComponent<AudioSource>();
  ASSERT_TRUE(track->isPlaying());
  EXPECT_EQ(track->group, AudioMixerGroup::Music);

  SceneManager::LoadScene(1);
  play.Seconds(0.5);
  EXPECT_EQ(VibrationManager::instance, haptics);
  EXPECT_EQ(GameMusic::instance, music);
  EXPECT_NE(UI_SoundManager::instance, nullptr);
  EXPECT_NE(UI_SoundManager::instance, sounds);
  EXPECT_TRUE(track->isPlaying());
  const auto plays = Plays(audioLog.Lines());
  // One play line over both scenes means the track was carried over and not started again. A
  // restart would still pass the isPlaying check above.
  EXPECT_EQ(std::count_if(plays.begin(), plays.end(), [](const Played& p) { return p.source == "GameMusic"; }), 1);

  play.run.reset();
  EXPECT_EQ(VibrationManager::instance, nullptr);
  EXPECT_EQ(GameMusic::instance, nullptr);
  EXPECT_EQ(SimulationHooks::sounds, nullptr);
  EXPECT_EQ(SimulationHooks::haptics, nullptr);
}

// The SFX group is silenced first, yet the clip must be logged under "None", which shows that this
// source is routed through neither group. The clip's samples are all zero because only the log is
// examined. No frame passes between the 20 clicks, and each must still give its own play.
TEST(SoundOnClickTest, AClickPlaysItsClipOutsideTheGroupsAtARandomPitch) {
  SoundStage stage;
  AudioMixer::main().SetFloat("VolSFX", -80);
  AudioClip clip{"Pop", std::vector<float>(100, 0.0f)};
  GameObject& object = stage.game.world.CreateGameObject("Buy");
  Button& button = object.AddComponent<Button>();
  SoundOnClick& sound = object.AddComponent<SoundOnClick>();
  sound.clip = &clip;
  sound.RandomPitch = true;
  stage.Frames(1);
  for (int i = 0; i < 20; ++i) button.Click();
  const auto plays = Plays(stage.Since());
  ASSERT_EQ(plays.size(), 20u);
  for (const Played& p : plays) {
    EXPECT_EQ(p.source, "Buy");
    EXPECT_EQ(p.group, "None");
    EXPECT_GE(p.pitch, 0.8f);
    EXPECT_LE(p.pitch, 1.2f);
  }
}

TEST(HapticVisibleOrNotTest, HidesItsObjectOnItsFirstFrame) {
  SoundStage stage;
  GameObject& object = stage.game.world.CreateGameObject("HapticToggle");
  object.AddComponent<HapticVisibleOrNot>();
  EXPECT_TRUE(object.activeSelf());
  stage.Frames(1);
  EXPECT_FALSE(object.activeSelf());
}

// Starts at 1, a level no test here expects, so a read that leaves the variable untouched cannot
// pass for a real level such as 0.
float Mixer(const char* parameter) {
  float decibels = 1;
  AudioMixer::main().GetFloat(parameter, &decibels);
  return decibels;
}

TEST(VolumeLevelsTest, TheMixerGetsTheSlidersLevelWhileTheToggleIsOnAndSilenceWhileOff) {
  const struct {
    float saved;     ///< 0: none saved.
    float expected;  ///< The level while on: the nearest 3 dB step from -30 to 0.
  } levels[] = {{0, 0}, {-6, -6}, {-30, -30}, {-7.4f, -6}, {5, 0}, {-200, -30}, {-1.4f, 0}};
  // Each level runs with all four combinations of the two toggles. For example, -7.4 dB is 2.47
  // steps of 3 dB and rounds to two, giving -6, while 5 and -200 lie outside the range and end at
  // 0 and -30.
  for (const auto& level : levels) {
    for (const bool music : {true, false}) {
      for (const bool sfx : {true, false}) {
        SCOPED_TRACE(std::to_string(level.saved) + (music ? " music on" : " music off") + (sfx ? " sfx on" : " sfx off"));
        SoundStage stage({.Music = music, .SoundFx = sfx, .Notifications = true, .HapticFeedBack = true}, level.saved,
                         level.saved);
        const float on = level.expected;
        // The sound manager's first frame.
        EXPECT_EQ(Mixer("VolMusic"), music ? on : -80);
        EXPECT_EQ(Mixer("VolSFX"), sfx ? on : -80);
        // Each toggle's first frame, then a click each way.
        AudioMixer::main().SetFloat("VolMusic", 7);
        // 7 is neither a slider level nor silence, so the next checks pass only if each toggle's
        // first frame really writes its group.
        AudioMixer::main().SetFloat("VolSFX", 7);
        Toggle musicToggle(stage, SettingsButton::Music, SettingsButton::ColorChange);
        Toggle sfxToggle(stage, SettingsButton::SFX, SettingsButton::ColorChange);
        EXPECT_EQ(Mixer("VolMusic"), music ? on : -80);
        EXPECT_EQ(Mixer("VolSFX"), sfx ? on : -80);
        // The first pair of clicks inverts both settings, so the expected values swap; the second
        // pair has to restore the saved level and not plain 0 dB.
        musicToggle.Click();
        sfxToggle.Click();
        EXPECT_EQ(Mixer("VolMusic"), music ? -80 : on);
        EXPECT_EQ(Mixer("VolSFX"), sfx ? -80 : on);
        musicToggle.Click();
        sfxToggle.Click();
        EXPECT_EQ(Mixer("VolMusic"), music ? on : -80);
        EXPECT_EQ(Mixer("VolSFX"), sfx ? on : -80);
      }
    }
  }
}

TEST(VolumeSliderTest, AMoveSavesItsStepAndIsHeardAtOnceWithAClick) {
  SoundStage stage;
  // The group is assigned before any frame runs, since the slider takes its starting position from
  // that group's saved level on its first frame. The returned reference points to a component
  // owned by the stage's world.
  const auto slider = [&stage](const char* name, AudioMixerGroup group) -> Slider& {
    GameObject& object = stage.game.world.CreateGameObject(name);
    Slider& control = object.AddComponent<Slider>();
    object.AddComponent<VolumeSlider>().group = group;
    return control;
  };
  Slider& sfx = slider("SfxVolumeSlider", AudioMixerGroup::SFX);
  Slider& music = slider("MusicVolumeSlider", AudioMixerGroup::Music);
  // Saved after the sliders are created but before their first frame, which is when the level is
  // read. The position is 1 + dB / 30, so -9 dB puts the handle at 0.7.
  PlayerPrefs::SetFloat(VolumeLevels::kMusicKey, -9);
  stage.Frames(1);
  EXPECT_EQ(sfx.value(), 1) << "full level at first";
  EXPECT_FLOAT_EQ(music.value(), 0.7f) << "the saved -9 dB";

  // Counts from the building of the stage onwards, so an unchanged total after a move means that
  // the move made no click.
  const auto clicks = [&stage] {
    std::size_t count = 0;
    for (const Played& play : Plays(stage.Since())) count += play.clip == "ButtonClick";
    return count;
  };
  sfx.SetValue(0.5f);
  // The fallback of 1 is not a possible level, so a missing save cannot pass. Position 0.5 is
  // halfway between -30 and 0, which gives -15 dB.
  EXPECT_EQ(PlayerPrefs::GetFloat(VolumeLevels::kSfxKey, 1), -15);
  EXPECT_EQ(Mixer("VolSFX"), -15);
  EXPECT_EQ(clicks(), 1u);
  // Within the same step nothing changes, and the handle stays on the step.
  sfx.SetValue(0.54f);
  EXPECT_EQ(sfx.value(), 0.5f);
  EXPECT_EQ(clicks(), 1u);
  // 0.93 stands for -2.1 dB, and the nearest 3 dB step is -3. The SFX group must stay at its own
  // -15.
  music.SetValue(0.93f);
  EXPECT_EQ(PlayerPrefs::GetFloat(VolumeLevels::kMusicKey, 1), -3);
  EXPECT_EQ(Mixer("VolMusic"), -3);
  EXPECT_EQ(Mixer("VolSFX"), -15);

  // With the toggle off the level is kept for later and the group stays silent.
  stage.game.data.GameSettings.SoundFx = false;
  // Changing the setting directly bypasses the toggle, so the test silences the group itself, as
  // the toggle would have done.
  AudioMixer::main().SetFloat("VolSFX", -80);
  sfx.SetValue(0);
  EXPECT_EQ(PlayerPrefs::GetFloat(VolumeLevels::kSfxKey, 1), -30);
  EXPECT_EQ(Mixer("VolSFX"), -80);
}

}  // namespace
}  // namespace omnibus
