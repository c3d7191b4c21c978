#include "shell/sound/SoundBank.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <numbers>
#include <string>
#include <vector>

namespace omnibus {
namespace {

constexpr float kRate = AudioClip::kSampleRate;

// Table lookup on a 32-bit phase instead of std::sin: the music alone needs millions of
// oscillator samples, and a harmonic is just the phase times its number, wrapping for free.
class SineTable {
 public:
  static constexpr int kBits = 12;
  SineTable() {
    for (std::size_t i = 0; i < values_.size(); ++i) {
      values_[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * static_cast<double>(i) / values_.size()));
    }
  }
  /// `phase`: a whole cycle is 2^32.
  float operator()(std::uint32_t phase) const { return values_[phase >> (32 - kBits)]; }

 private:
  std::array<float, 1u << kBits> values_{};
};

const SineTable& Sine() {
  static const SineTable table;
  return table;
}

/// Phase steps per sample for one hertz.
constexpr float kPhasePerHertz = 4294967296.0f / kRate;

// The synthesiser's own noise, so making the sounds never moves the game's random sequence.
class Noise {
 public:
  float operator()() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ & 0xFFFFFF) / 8388607.5f - 1.0f;
  }

 private:
  std::uint32_t state_ = 0x9E3779B9u;
};

float MidiFrequency(int note) { return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f); }

std::size_t Samples(float seconds) { return static_cast<std::size_t>(seconds * kRate); }

/// One note: partials with relative amplitudes, a short linear attack, an exponential decay
/// with time constant `decay` and a short fade at the end, so nothing clicks.
struct Note {
  float start = 0;     ///< Seconds into the clip.
  float length = 0.2f; ///< Seconds.
  float frequency = 440;
  float endFrequency = 0;  ///< A glide to this over the note; 0 for none.
  float gain = 0.5f;
  float attack = 0.005f;
  float decay = 0.2f;
  std::array<float, 6> partials = {1.0f};  ///< Amplitudes of harmonics 1 to 6.
  float vibrato = 0;   ///< Depth as a fraction of the frequency, at 5.5 Hz.
};

// Adds `note` into `out`; with `wrap`, the part past the end comes in at the start (a loop).
void AddNote(std::vector<float>& out, const Note& note, bool wrap = false) {
  const SineTable& sine = Sine();
  const std::size_t begin = Samples(note.start);
  const std::size_t count = Samples(note.length);
  const std::size_t attack = std::max<std::size_t>(1, Samples(note.attack));
  const std::size_t fade = std::min(count, Samples(0.012f));
  const float decayStep = std::exp(-1.0f / (note.decay * kRate));
  const float glide = note.endFrequency > 0 ? std::pow(note.endFrequency / note.frequency, 1.0f / static_cast<float>(count)) : 1.0f;
  std::uint32_t phase = 0;
  std::uint32_t vibratoPhase = 0;
  const auto vibratoStep = static_cast<std::uint32_t>(5.5f * kPhasePerHertz);
  float frequency = note.frequency;
  float envelope = 1;
  const std::size_t size = out.size();
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t at = begin + i;
    if (at >= size) {
      if (!wrap) break;
      at %= size;
    }
    float level = envelope * note.gain;
    if (i < attack) level *= static_cast<float>(i) / static_cast<float>(attack);
    if (i + fade >= count) level *= static_cast<float>(count - i) / static_cast<float>(fade + 1);
    float value = 0;
    std::uint32_t harmonic = 1;
    for (float amplitude : note.partials) {
      if (amplitude != 0) value += amplitude * sine(phase * harmonic);
      ++harmonic;
    }
    out[at] += value * level;
    float shift = 1;
    if (note.vibrato > 0) {
      shift += note.vibrato * sine(vibratoPhase);
      vibratoPhase += vibratoStep;
    }
    phase += static_cast<std::uint32_t>(frequency * shift * kPhasePerHertz);
    frequency *= glide;
    envelope *= decayStep;
  }
}

void Normalise(std::vector<float>& samples, float peak) {
  float highest = 0;
  for (float value : samples) highest = std::max(highest, std::fabs(value));
  if (highest <= 0) return;
  const float scale = peak / highest;
  for (float& value : samples) value *= scale;
}

AudioClip MakeClip(std::string name, float seconds, std::initializer_list<Note> notes, float peak = 0.8f) {
  AudioClip clip{std::move(name), std::vector<float>(Samples(seconds), 0.0f)};
  for (const Note& note : notes) AddNote(clip.samples, note);
  Normalise(clip.samples, peak);
  return clip;
}

// A soft thump with a puff of noise: one knock of a hammer.
void AddKnock(std::vector<float>& out, float start, Noise& noise) {
  AddNote(out, {.start = start, .length = 0.16f, .frequency = 190, .endFrequency = 90, .gain = 0.8f,
                .attack = 0.002f, .decay = 0.05f, .partials = {1.0f, 0.3f}});
  const std::size_t begin = Samples(start);
  const std::size_t count = std::min(Samples(0.05f), out.size() - std::min(out.size(), begin));
  float envelope = 0.35f;
  const float step = std::exp(-1.0f / (0.01f * kRate));
  const std::size_t attack = Samples(0.001f);
  for (std::size_t i = 0; i < count; ++i) {
    const float ramp = i < attack ? static_cast<float>(i) / static_cast<float>(attack) : 1.0f;
    out[begin + i] += noise() * envelope * ramp;
    envelope *= step;
  }
}

// Two tones of a bus horn, brassy (odd and even partials) with a touch of vibrato; `overlap`
// lets the first tone ring into the second.
AudioClip MakeHorn(std::string name, int firstNote, int secondNote, float toneLength, float overlap) {
  constexpr std::array<float, 6> brass = {1.0f, 0.7f, 0.5f, 0.35f, 0.22f, 0.12f};
  const float total = toneLength * 2 - overlap + 0.05f;
  return MakeClip(std::move(name), total,
                  {{.start = 0, .length = toneLength, .frequency = MidiFrequency(firstNote), .gain = 0.5f,
                    .attack = 0.02f, .decay = 2.0f, .partials = brass, .vibrato = 0.004f},
                   {.start = toneLength - overlap, .length = toneLength + 0.05f, .frequency = MidiFrequency(secondNote),
                    .gain = 0.5f, .attack = 0.02f, .decay = 1.2f, .partials = brass, .vibrato = 0.004f}},
                  0.75f);
}

// C - G - Am - F twice, at 125 beats a minute: 8 bars, 15.36 s. Every note's tail past the end
// rings on at the start, so the loop has no seam.
AudioClip MakeMusic() {
  constexpr float kBeat = 60.0f / 125.0f;
  constexpr float kEighth = kBeat / 2;
  constexpr int kBars = 8;
  constexpr float kBar = kBeat * 4;
  AudioClip clip{"Music", std::vector<float>(Samples(kBar * kBars), 0.0f)};
  std::vector<float>& out = clip.samples;

  const std::array<std::array<int, 3>, 4> chords = {{{60, 64, 67}, {59, 62, 67}, {60, 64, 69}, {60, 65, 69}}};
  const std::array<int, 4> roots = {36, 43, 45, 41};
  for (int bar = 0; bar < kBars; ++bar) {
    const float at = static_cast<float>(bar) * kBar;
    const auto& chord = chords[static_cast<std::size_t>(bar % 4)];
    const int root = roots[static_cast<std::size_t>(bar % 4)];
    // Off-beat chord stabs: the bounce of the tune.
    for (int eighth = 1; eighth < 8; eighth += 2) {
      for (int note : chord) {
        AddNote(out, {.start = at + static_cast<float>(eighth) * kEighth, .length = kEighth * 0.9f,
                      .frequency = MidiFrequency(note), .gain = 0.09f, .attack = 0.004f, .decay = 0.12f,
                      .partials = {1.0f, 0.35f, 0.1f}}, true);
      }
    }
    // Bass: root, octave on the and of two, root, fifth.
    const std::array<std::pair<int, int>, 4> bass = {{{0, root}, {3, root + 12}, {4, root}, {6, root + 7}}};
    for (const auto& [eighth, note] : bass) {
      AddNote(out, {.start = at + static_cast<float>(eighth) * kEighth, .length = kEighth * 1.8f,
                    .frequency = MidiFrequency(note), .gain = 0.32f, .attack = 0.006f, .decay = 0.3f,
                    .partials = {1.0f, 0.5f, 0.2f}}, true);
    }
    // A soft kick on one and three.
    for (int beat = 0; beat < 4; beat += 2) {
      AddNote(out, {.start = at + static_cast<float>(beat) * kBeat, .length = 0.18f, .frequency = 110,
                    .endFrequency = 45, .gain = 0.35f, .attack = 0.002f, .decay = 0.07f}, true);
    }
  }

  // The tune, in eighths: {note, start, length}.
  struct Tone { int note; int start; int length; };
  const std::vector<Tone> melody = {
      {76, 0, 2}, {79, 2, 2}, {84, 4, 2}, {79, 6, 2},
      {74, 8, 2}, {79, 10, 2}, {83, 12, 4},
      {84, 16, 2}, {83, 18, 1}, {81, 19, 1}, {76, 20, 2}, {81, 22, 2},
      {77, 24, 2}, {81, 26, 2}, {79, 28, 4},
      {76, 32, 1}, {77, 33, 1}, {79, 34, 2}, {84, 36, 2}, {88, 38, 2},
      {86, 40, 2}, {83, 42, 2}, {79, 44, 4},
      {81, 48, 2}, {84, 50, 2}, {83, 52, 1}, {81, 53, 1}, {79, 54, 2},
      {77, 56, 2}, {81, 58, 2}, {79, 60, 2}, {74, 62, 2}};
  for (const Tone& tone : melody) {
    AddNote(out, {.start = static_cast<float>(tone.start) * kEighth, .length = static_cast<float>(tone.length) * kEighth + 0.15f,
                  .frequency = MidiFrequency(tone.note), .gain = 0.22f, .attack = 0.008f, .decay = 0.35f,
                  .partials = {1.0f, 0.25f, 0.12f, 0.05f}, .vibrato = 0.003f}, true);
  }
  Normalise(out, 0.6f);
  return clip;
}

SoundBank Synthesise() {
  const auto began = std::chrono::steady_clock::now();
  SoundBank bank;
  constexpr std::array<float, 6> bell = {1.0f, 0.0f, 0.4f, 0.0f, 0.15f};
  bank.DialogPopUp = MakeClip("DialogPopUp", 0.16f,
                              {{.length = 0.16f, .frequency = 520, .endFrequency = 980, .gain = 0.6f, .decay = 0.09f,
                                .partials = {1.0f, 0.2f}}});
  bank.DialogClose = MakeClip("DialogClose", 0.14f,
                              {{.length = 0.14f, .frequency = 860, .endFrequency = 430, .gain = 0.6f, .decay = 0.07f,
                                .partials = {1.0f, 0.2f}}});
  bank.ButtonClick = MakeClip("ButtonClick", 0.07f,
                              {{.length = 0.07f, .frequency = 1400, .endFrequency = 900, .gain = 0.7f, .attack = 0.001f,
                                .decay = 0.015f, .partials = {1.0f, 0.4f, 0.2f}}});
  bank.LevelUp = MakeClip("LevelUp", 0.75f,
                          {{.start = 0.00f, .length = 0.14f, .frequency = MidiFrequency(72), .decay = 0.15f, .partials = bell},
                           {.start = 0.09f, .length = 0.14f, .frequency = MidiFrequency(76), .decay = 0.15f, .partials = bell},
                           {.start = 0.18f, .length = 0.14f, .frequency = MidiFrequency(79), .decay = 0.15f, .partials = bell},
                           {.start = 0.27f, .length = 0.48f, .frequency = MidiFrequency(84), .decay = 0.25f, .partials = bell}});
  bank.Coins = MakeClip("Coins", 0.4f,
                        {{.start = 0.0f, .length = 0.08f, .frequency = MidiFrequency(83), .decay = 0.2f,
                          .partials = {1.0f, 0.0f, 0.3f}},
                         {.start = 0.07f, .length = 0.33f, .frequency = MidiFrequency(88), .decay = 0.12f,
                          .partials = {1.0f, 0.0f, 0.3f}}});
  bank.Unlock = MakeClip("Unlock", 0.55f,
                         {{.start = 0.00f, .length = 0.2f, .frequency = MidiFrequency(79), .decay = 0.12f, .partials = bell},
                          {.start = 0.07f, .length = 0.2f, .frequency = MidiFrequency(84), .decay = 0.12f, .partials = bell},
                          {.start = 0.14f, .length = 0.41f, .frequency = MidiFrequency(88), .decay = 0.16f, .partials = bell},
                          {.start = 0.14f, .length = 0.41f, .frequency = MidiFrequency(96), .gain = 0.15f, .decay = 0.1f}});
  {
    bank.Build = AudioClip{"Build", std::vector<float>(Samples(0.42f), 0.0f)};
    Noise noise;
    AddKnock(bank.Build.samples, 0.0f, noise);
    AddKnock(bank.Build.samples, 0.17f, noise);
    Normalise(bank.Build.samples, 0.8f);
  }
  bank.Horns = {MakeHorn("Horn1", 67, 64, 0.24f, 0.0f), MakeHorn("Horn2", 69, 66, 0.2f, 0.0f),
                MakeHorn("Horn3", 65, 60, 0.28f, 0.06f)};
  bank.Music = MakeMusic();
  bank.synthesisMilliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
  return bank;
}

}  // namespace

const SoundBank& SoundBank::Get() {
  static const SoundBank bank = Synthesise();
  return bank;
}

}  // namespace omnibus
