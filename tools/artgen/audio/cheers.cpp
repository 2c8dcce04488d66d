// Children cheering after a solved puzzle: a small crowd of high voices shaped by moving
// formants ("yaaay", "hoo-ray", "yay yay yay"), with clapping hands.
#include <algorithm>

#include "audio/instruments.hpp"
#include "audio/sounds.hpp"

namespace artgen {
namespace {

// Every duration in seconds here becomes a sample count through this rate, and the filters are
// tuned against it.
constexpr int kRate = 44100;

// A vowel as its first three formant frequencies, for a child's voice.
struct Vowel {
  double f1, f2, f3;
};
constexpr Vowel kEe{380, 3000, 3700}, kAe{1000, 2300, 3400}, kEh{700, 2500, 3500},
    kOo{450, 1100, 3000}, kR{550, 1500, 2100};

// Times count from the start of the voice's own buffer, and the lag between children is already
// added to them.
struct Syllable {
  double start, length;                  // seconds
  Vowel from, mid, to;                   // the vowel glides from -> mid -> to
  double pitchFrom, pitchPeak, pitchTo;  // multiples of the voice's base pitch
};

// One voice: a glottal buzz (harmonics with a falling tilt) through three formant bands.
std::vector<float> voice(const std::vector<Syllable>& syllables, double base, Rng& rng) {
  double end = 0;
  for (const auto& s : syllables) end = std::max(end, s.start + s.length);
  // The extra 0.1 s leaves silence after the last syllable, so rounding a start or length cannot
  // push its end out of the buffer.
  std::vector<float> out(size_t((end + 0.1) * kRate));
  Biquad b1, b2, b3;
  OnePole breath;
  breath.setLowpass(6000, kRate);
  const double vibRate = rng.range(5, 7), jitter = rng.range(0.98, 1.02);
  double phase = 0;
  for (const auto& s : syllables) {
    const size_t i0 = size_t(s.start * kRate), n = size_t(s.length * kRate);
    for (size_t k = 0; k < n && i0 + k < out.size(); ++k) {
      const double x = double(k) / n, t = double(k) / kRate;
      // The vowel reaches mid after 30% of the syllable, holds it until 60%, then moves to the
      // last one. At x = 0.8 back is 0.5, so f1 going from kAe to kEh stands at 850 Hz.
      const double glide = x < 0.3 ? smoothStep(x / 0.3) : 1;
      const double back = x < 0.6 ? 0 : smoothStep((x - 0.6) / 0.4);
      const Vowel v{s.from.f1 + (s.mid.f1 - s.from.f1) * glide + (s.to.f1 - s.mid.f1) * back,
                    s.from.f2 + (s.mid.f2 - s.from.f2) * glide + (s.to.f2 - s.mid.f2) * back,
                    s.from.f3 + (s.mid.f3 - s.from.f3) * glide + (s.to.f3 - s.mid.f3) * back};
      // Retuning once in 32 samples saves trigonometry, and k = 0 qualifies, so the bands are set
      // before the first sample runs through them.
      if (k % 32 == 0) {
        b1.setBandpass(v.f1, 5, kRate);
        b2.setBandpass(v.f2, 8, kRate);
        b3.setBandpass(v.f3, 10, kRate);
      }
      const double p =
          x < 0.25 ? s.pitchFrom + (s.pitchPeak - s.pitchFrom) * smoothStep(x / 0.25)
                   : s.pitchPeak + (s.pitchTo - s.pitchPeak) * smoothStep((x - 0.25) / 0.75);
      const double hz = base * jitter * p * (1 + 0.02 * std::sin(kTau * vibRate * t));
      // Phase counts cycles and is accumulated, so a gliding pitch bends the wave without a jump.
      phase += hz / kRate;
      double src = 0;
      // Harmonics stop below 7000 Hz: a 350 Hz voice gets 19 of them, each weaker than the one
      // before.
      for (int h = 1; h * hz < 7000; ++h) src += std::sin(kTau * h * phase) / std::pow(h, 1.1);
      src += 0.25 * breath.low(rng.signedUnit());
      // The envelope is zero at both ends of a syllable, so syllables start and stop without a
      // click.
      const double env = smoothStep(x / 0.08) * (1 - smoothStep((x - 0.8) / 0.2));
      const double y = b1.run(src) * 1.0 + b2.run(src) * 0.55 + b3.run(src) * 0.3;
      out[i0 + k] += float(y * env);
    }
  }
  return out;
}

// Each clapper keeps a personal tempo of 3.6 to 4.8 claps a second, with every gap varied by up to
// 8%. The fade holds full level for the first sixth of the span and reaches zero at its end.
void addClaps(Audio& a, double from, double to, int clappers, Rng& rng) {
  for (int c = 0; c < clappers; ++c) {
    const double rate = rng.range(3.6, 4.8);
    const double pan = rng.signedUnit() * 0.7;
    for (double t = from + rng.range(0, 0.25); t < to; t += 1 / rate * rng.range(0.92, 1.08)) {
      const double fade = 1 - smoothStep((t - from) / (to - from) * 1.2 - 0.2);
      a.addMono(snap(kRate, rng), t, 0.22 * fade * rng.range(0.6, 1.0), pan);
    }
  }
}

}  // namespace

// The seed depends on the variant alone. Any variant other than 1 or 2 takes the three-syllable
// branch.
Audio makeCheer(int variant) {
  Rng rng(3000 + std::uint64_t(variant) * 17);
  Audio a(kRate, variant == 3 ? 3.0 : 2.8);
  const int voices = 9;
  for (int v = 0; v < voices; ++v) {
    const double base = rng.range(270, 430);
    const double lag = rng.range(0, 0.12);
    const double pan = rng.signedUnit() * 0.8;
    std::vector<Syllable> s;
    if (variant == 1) {  // "Yaaaay!"
      s = {{0.1 + lag, rng.range(1.1, 1.5), kEe, kAe, kEh, 0.95, 1.35, 1.05}};
    } else if (variant == 2) {  // "Hoo-ray!"
      s = {{0.1 + lag, 0.28, kOo, kOo, kOo, 0.9, 1.0, 0.95},
           {0.42 + lag, rng.range(0.9, 1.2), kR, kEh, kEe, 1.05, 1.4, 1.1}};
    } else {  // "Yay! Yay! Yaaay!"
      s = {{0.1 + lag * 0.5, 0.32, kEe, kAe, kEh, 1.0, 1.2, 1.05},
           {0.55 + lag * 0.5, 0.32, kEe, kAe, kEh, 1.05, 1.25, 1.1},
           {1.0 + lag * 0.5, rng.range(0.9, 1.2), kEe, kAe, kEh, 1.1, 1.45, 1.05}};
    }
    a.addMono(voice(s, base, rng), 0, 0.35, pan);
  }
  // Claps start no later than 0.2 s before the end, which leaves room for the 0.16 s that snap()
  // renders.
  addClaps(a, variant == 3 ? 0.2 : 0.6, a.seconds() - 0.2, 7, rng);
  // Levelling comes after the mix, so the gains above set only the balance between voices and
  // claps.
  finish(a, 0.8, 15, 250);
  return a;
}

}  // namespace artgen
