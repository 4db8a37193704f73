// Short synthesised sound effects written as 8-bit mono PCM WAV files.
#include <algorithm>
#include <cmath>

#include "tools/gamegen/canvas.h"
#include "tools/gamegen/output_files.h"
#include "tools/gamegen/sounds.h"

namespace {

// Samples per second for every file; WaveFile also writes it as the byte rate, since one 8-bit
// mono sample is exactly one byte.
constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

enum class Wave { kSine, kSquare, kTriangle, kNoise };

// A tone gliding from one frequency to another with a linear fade-out.
struct Tone {
  // start and length are truncated to whole samples in Render, so a tone at 0.1 s begins near
  // sample 2205.
  double start;     // seconds
  double length;    // seconds
  // freqFrom and freqTo have no effect for kNoise, whose value depends only on the sample index;
  // volume and the fade still apply.
  double freqFrom;  // Hz
  double freqTo;
  Wave wave;
  double volume;  // 0 .. 1
};

// Uses only the fractional part f of the phase, counted in cycles. Square is +1 for the first half
// cycle. Triangle is 4|f-0.5|-1, which is 1 at f 0 and -1 at f 0.5. Sine is sin 2πf. Noise ignores
// phase and takes Hash01 of the absolute sample index.
double Oscillate(Wave wave, double phase, int index) {
  double f = phase - std::floor(phase);
  switch (wave) {
    case Wave::kSquare:
      return f < 0.5 ? 1.0 : -1.0;
    case Wave::kTriangle:
      return 4.0 * std::fabs(f - 0.5) - 1.0;
    case Wave::kNoise:
      return Hash01(index, 0, 77) * 2.0 - 1.0;
    default:
      return std::sin(2 * kPi * f);
  }
}

// Mixes all tones into one buffer, one sample longer than the latest tone end, then converts it to
// unsigned 8-bit samples. Each tone ramps in over 0.004 s (about 88 samples) and fades linearly
// from full volume to 0 across its length.
std::vector<uint8_t> Render(const std::vector<Tone>& tones) {
  double end = 0;
  for (const Tone& t : tones) end = std::max(end, t.start + t.length);
  std::vector<double> mix(static_cast<std::size_t>(end * kRate) + 1, 0.0);
  for (const Tone& t : tones) {
    double phase = 0;
    const int first = static_cast<int>(t.start * kRate), count = static_cast<int>(t.length * kRate);
    for (int i = 0; i < count; ++i) {
      double p = i / double(count);
      double attack = std::min(1.0, i / (0.004 * kRate));
      // The phase advances by the current frequency for each sample, so a glide stays continuous.
      // For 520 to 1040 Hz the step grows from about 0.024 to 0.047 cycles.
      phase += (t.freqFrom + (t.freqTo - t.freqFrom) * p) / kRate;
      mix[first + i] += Oscillate(t.wave, phase, first + i) * t.volume * attack * (1.0 - p);
    }
  }
  std::vector<uint8_t> samples(mix.size());
  for (std::size_t i = 0; i < mix.size(); ++i)
    samples[i] = static_cast<uint8_t>(std::lround(128 + 110 * std::clamp(mix[i], -1.0, 1.0)));
  return samples;
}

std::vector<uint8_t> WaveFile(const std::vector<uint8_t>& samples) {
  ByteWriter out;
  out.Tag("RIFF");
  // Counts everything after this field: 4 bytes for WAVE, 24 for the fmt chunk, 8 for the data
  // header, then the samples and one pad byte when their count is odd.
  out.U32(static_cast<uint32_t>(36 + samples.size() + samples.size() % 2));
  out.Tag("WAVE");
  out.Tag("fmt ");
  out.U32(16);
  out.U16(1);  // PCM
  // One channel. The next fields are sample rate, byte rate (rate times one byte), block align 1
  // and 8 bits per sample.
  out.U16(1);
  out.U32(kRate);
  out.U32(kRate);
  out.U16(1);
  out.U16(8);
  out.Tag("data");
  // The data size excludes the pad byte written below.
  out.U32(static_cast<uint32_t>(samples.size()));
  out.Append(samples);
  if (samples.size() % 2) out.U8(0x80);  // chunks are padded to even sizes
  return out.Bytes();
}

// A path under the game folder and the tones mixed into that file.
struct Recipe {
  const char* path;
  std::vector<Tone> tones;
};

// SystemSoundPaths takes the first 18 entries by position, so they must stay in the order of the
// system sound list; the remaining 7 become ExtraSoundPaths.
std::vector<Recipe> Recipes() {
  const Wave S = Wave::kSine, Q = Wave::kSquare, T = Wave::kTriangle, N = Wave::kNoise;
  return {
      {"wave\\カーソル.wav", {{0, 0.04, 1320, 1320, Q, 0.25}}},
      {"wave\\決定.wav", {{0, 0.06, 880, 880, Q, 0.3}, {0.06, 0.1, 1320, 1320, Q, 0.3}}},
      {"wave\\キャンセル.wav", {{0, 0.06, 660, 660, Q, 0.3}, {0.06, 0.1, 440, 440, Q, 0.3}}},
      {"wave\\エラー.wav", {{0, 0.18, 160, 150, Q, 0.4}}},
      {"wave\\メニュー.wav", {{0, 0.1, 520, 1040, T, 0.5}}},
      {"wave\\切替.wav", {{0, 0.05, 990, 990, T, 0.5}, {0.05, 0.05, 1180, 1180, T, 0.5}}},
      {"wave\\スキル入替.wav", {{0, 0.08, 700, 1400, S, 0.6}, {0.08, 0.12, 1400, 1400, S, 0.4}}},
      {"wave\\装備.wav", {{0, 0.05, 300, 300, N, 0.4}, {0.02, 0.15, 1600, 1500, S, 0.5}}},
      {"wave\\売買.wav", {{0, 0.07, 1760, 1760, S, 0.5}, {0.07, 0.2, 2350, 2350, S, 0.5}}},
      {"wave\\雇う.wav",
       {{0, 0.1, 523, 523, T, 0.5}, {0.1, 0.1, 659, 659, T, 0.5}, {0.2, 0.2, 784, 784, T, 0.5}}},
      {"wave\\復活.wav", {{0, 0.5, 400, 1600, S, 0.6}, {0.1, 0.4, 800, 2400, S, 0.3}}},
      {"wave\\放出.wav", {{0, 0.3, 900, 300, T, 0.5}}},
      {"wave\\セーブ.wav",
       {{0, 0.12, 784, 784, S, 0.5}, {0.12, 0.12, 988, 988, S, 0.5}, {0.24, 0.25, 1175, 1175, S, 0.5}}},
      {"wave\\メッセージ.wav", {{0, 0.03, 1760, 1760, S, 0.35}}},
      {"wave\\ダメージ.wav", {{0, 0.15, 0, 0, N, 0.7}, {0, 0.12, 200, 80, Q, 0.4}}},
      {"wave\\必殺.wav",
       {{0, 0.3, 0, 0, N, 0.8}, {0, 0.25, 300, 60, Q, 0.5}, {0.05, 0.1, 1200, 600, S, 0.3}}},
      {"wave\\回復.wav",
       {{0, 0.12, 660, 660, S, 0.5}, {0.1, 0.12, 880, 880, S, 0.5}, {0.2, 0.3, 1320, 1320, S, 0.5}}},
      {"wave\\ステージクリア.wav",
       {{0, 0.15, 523, 523, Q, 0.3},
        {0.15, 0.15, 659, 659, Q, 0.3},
        {0.3, 0.15, 784, 784, Q, 0.3},
        {0.45, 0.6, 1047, 1047, Q, 0.3},
        {0.45, 0.6, 523, 523, T, 0.4}}},
      {"wave\\コピー.wav", {{0, 0.05, 1500, 1500, S, 0.5}, {0.05, 0.05, 2000, 2000, S, 0.5}}},
      {"wave\\free.wav",
       {{0, 0.3, 440, 440, S, 0.6}, {0.3, 0.3, 554, 554, S, 0.6}, {0.6, 0.4, 659, 659, S, 0.6}}},
      {"wave\\斬撃.wav", {{0, 0.12, 0, 0, N, 0.5}, {0, 0.15, 2400, 600, S, 0.3}}},
      {"wave\\打撃.wav", {{0, 0.1, 0, 0, N, 0.7}, {0, 0.1, 150, 60, S, 0.7}}},
      {"wave\\炎.wav", {{0, 0.5, 0, 0, N, 0.5}, {0, 0.5, 120, 200, T, 0.3}}},
      {"wave\\雷.wav", {{0, 0.05, 0, 0, N, 0.9}, {0.05, 0.4, 0, 0, N, 0.5}, {0, 0.4, 90, 50, Q, 0.3}}},
      {"wave\\魔法.wav", {{0, 0.4, 600, 1800, S, 0.4}, {0.05, 0.4, 900, 2700, S, 0.25}}},
  };
}

}  // namespace

const std::vector<std::string>& SystemSoundPaths() {
  static const std::vector<std::string> paths = [] {
    std::vector<std::string> p;
    auto all = Recipes();
    // Built once, on the first call, from a temporary Recipes list of 25 entries.
    for (int i = 0; i < 18; ++i) p.push_back(all[i].path);
    return p;
  }();
  return paths;
}

const std::vector<std::string>& ExtraSoundPaths() {
  static const std::vector<std::string> paths = [] {
    std::vector<std::string> p;
    auto all = Recipes();
    for (std::size_t i = 18; i < all.size(); ++i) p.push_back(all[i].path);
    return p;
  }();
  return paths;
}

// Renders every recipe, system and extra, on each call; the bytes are not cached.
std::vector<SoundFile> MakeSoundFiles() {
  std::vector<SoundFile> files;
  for (const Recipe& r : Recipes()) files.push_back({r.path, WaveFile(Render(r.tones))});
  return files;
}
