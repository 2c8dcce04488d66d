// The short sounds: button click, carousel slide, squeeze toy, balloon pops, the turn and
// the snap of a puzzle piece, and the chime of the more-games badge.
#include <algorithm>

#include "audio/sounds.hpp"

namespace artgen {
namespace {

constexpr int kRate = 44100;

// A bell-like note: slightly inharmonic partials, the upper ones dying first.
std::vector<float> bell(double hz, double seconds, double decay) {
  return struck(kRate, hz, seconds,
                {{1, 1.0, decay},
                 {2.0, 0.35, decay * 0.5},
                 {2.76, 0.25, decay * 0.3},
                 {5.4, 0.12, decay * 0.15}},
                0.002);
}

// A wooden knock: two quickly dying partials.
std::vector<float> wood(double hz, double seconds) {
  return struck(kRate, hz, seconds, {{1, 1.0, 0.025}, {2.58, 0.45, 0.012}, {4.1, 0.2, 0.006}},
                0.002);
}

}  // namespace

Audio makeClick() {
  Audio a(kRate, 0.12);
  // A soft woody "tock" with a falling pitch, like a wooden bead.
  double phase = 0;
  Rng rng(11);
  OnePole lp;
  lp.setLowpass(3500, kRate);
  for (size_t i = 0; i < a.size(); ++i) {
    const double t = double(i) / kRate;
    const double hz = 1100 + 700 * std::exp(-t / 0.008);
    phase += kTau * hz / kRate;
    double v = std::sin(phase) * attackDecay(t, 0.002, 0.018);
    v += 0.3 * std::sin(phase * 2.3) * attackDecay(t, 0.002, 0.008);
    v += 0.25 * lp.low(rng.signedUnit()) * attackDecay(t, 0.002, 0.004);
    a.add(i, v);
  }
  finish(a, 0.7, 2, 30);
  return a;
}

Audio makeSlide() {
  Audio a(kRate, 0.42);
  // A whoosh: noise through a band that sweeps up, passing from right to left.
  Rng rng(21);
  Biquad band;
  for (size_t i = 0; i < a.size(); ++i) {
    const double t = double(i) / kRate, x = t / a.seconds();
    if (i % 32 == 0) band.setBandpass(450 + 2200 * smoothStep(x * 1.2), 2.2, kRate);
    const double env = smoothStep(x / 0.35) * (1 - smoothStep((x - 0.35) / 0.65));
    const double v = band.run(rng.signedUnit()) * env;
    a.add(i, v, 0.7 - 1.4 * x);
  }
  finish(a, 0.6, 5, 40);
  return a;
}

Audio makeSqueeze() {
  Audio a(kRate, 0.62);
  // A rubber toy: a reedy tone pushed up by the squeeze, then a lower sigh on release.
  Rng rng(31);
  Biquad f1, f2;
  f1.setBandpass(1400, 3, kRate);
  f2.setBandpass(2900, 4, kRate);
  OnePole breath, soften;
  breath.setLowpass(4000, kRate);
  soften.setLowpass(5000, kRate);  // the raw pulse is too bright: keep its buzz, lose its hiss
  double phase = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    const double t = double(i) / kRate;
    double hz, env;
    if (t < 0.3) {
      hz = 720 + 560 * smoothStep(t / 0.16) - 60 * smoothStep((t - 0.16) / 0.14);
      env = smoothStep(t / 0.025) * (1 - smoothStep((t - 0.24) / 0.06));
    } else {
      const double u = t - 0.34;
      hz = 980 - 260 * smoothStep(u / 0.24);
      env = 0.7 * smoothStep(u / 0.03) * (1 - smoothStep((u - 0.16) / 0.1));
    }
    hz *= 1 + 0.018 * std::sin(kTau * 28 * t);
    phase += hz / kRate;
    const double ph = phase - std::floor(phase);
    const double pulse = ph < 0.28 ? 1.0 : -0.39;  // narrow pulse: nasal and buzzy
    const double src = soften.low(pulse) + 0.25 * breath.low(rng.signedUnit());
    const double v = (0.5 * src + 2.2 * f1.run(src) + 1.4 * f2.run(src)) * env;
    a.add(i, v);
  }
  finish(a, 0.75, 6, 30);
  return a;
}

Audio makePop(int variant) {
  Audio a(kRate, variant == 1 ? 0.28 : 0.34);
  // A balloon pop: a sharp burst of noise and a low thump; the second pop is a rounder
  // cartoon "plop" that falls in pitch.
  Rng rng(40 + std::uint64_t(variant));
  OnePole lp, hp;
  lp.setLowpass(variant == 1 ? 6000 : 3500, kRate);
  hp.setLowpass(300, kRate);
  double phase = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    const double t = double(i) / kRate;
    const double noise = hp.high(lp.low(rng.signedUnit()));
    double v = 1.6 * noise * attackDecay(t, 0.002, variant == 1 ? 0.012 : 0.02);
    v += 0.25 * noise * attackDecay(t - 0.018, 0.002, 0.03);  // the rubber flapping
    const double hz =
        variant == 1 ? 90 + 120 * std::exp(-t / 0.02) : 260 + 700 * std::exp(-t / 0.035);
    phase += kTau * hz / kRate;
    v += (variant == 1 ? 0.9 : 0.8) * std::sin(phase) *
         attackDecay(t, 0.002, variant == 1 ? 0.05 : 0.07);
    a.add(i, v);
  }
  finish(a, 0.8, 2, 40);
  return a;
}

Audio makeRotate() {
  Audio a(kRate, 0.48);
  // A quick ratchet of little clicks that speed up, over a soft rising swish.
  Rng rng(51);
  Biquad band;
  double t0 = 0.02, gap = 0.07;
  while (t0 < 0.40) {
    a.addMono(wood(1500 + 300 * t0, 0.05), t0, 0.45, 0);
    t0 += gap;
    gap *= 0.82;
  }
  for (size_t i = 0; i < a.size(); ++i) {
    const double x = double(i) / a.size();
    if (i % 32 == 0) band.setBandpass(600 + 1800 * x, 3, kRate);
    a.add(i, 0.5 * band.run(rng.signedUnit()) * smoothStep(x / 0.4) *
                 (1 - smoothStep((x - 0.6) / 0.4)));
  }
  finish(a, 0.6, 3, 40);
  return a;
}

Audio makePosition() {
  Audio a(kRate, 0.55);
  // The piece clicks home: a wooden clack and a small bright bell on top.
  a.addMono(wood(720, 0.12), 0.0, 1.0);
  a.addMono(wood(1100, 0.1), 0.012, 0.5);
  a.addMono(bell(noteHz(88), 0.5, 0.18), 0.02, 0.35);   // E6
  a.addMono(bell(noteHz(95), 0.45, 0.14), 0.05, 0.22);  // B6
  // Two voices of this sound may start together, so it stays well below full scale.
  finish(a, 0.5, 2, 60);
  return a;
}

Audio makeNewGame() {
  Audio a(kRate, 1.5);
  // "Something new!": a rising chime arpeggio and a sparkle.
  const int notes[] = {72, 76, 79, 84, 88};
  for (int i = 0; i < 5; ++i)
    a.addMono(bell(noteHz(notes[i]), 1.2 - i * 0.1, 0.45), 0.02 + i * 0.09, 0.8 - i * 0.08);
  Rng rng(61);
  for (int i = 0; i < 8; ++i) {
    a.addMono(bell(noteHz(96 + rng.integer(0, 7)), 0.3, 0.06), 0.5 + i * 0.05, 0.15);
  }
  finish(a, 0.7, 2, 120);
  return a;
}

}  // namespace artgen
