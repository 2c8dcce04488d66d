/*
 * Renders single notes and drum hits into mono buffers, which callers place in a mix with
 * Audio::addMono. Pitched bars and blocks hand a table of partials to struck(), while the other
 * voices compute an envelope and a waveform sample by sample. The noise voices draw from the
 * caller's Rng, so adding or dropping one call changes what later draws from that generator
 * return.
 */
#include "audio/instruments.hpp"

namespace artgen {

// Each partial is a frequency ratio, a level and a decay time; the upper ones fade soonest,
// leaving a nearly pure tone after the strike.
std::vector<float> marimba(int rate, double hz, double seconds) {
  // A bar struck in the middle: fundamental, the fourth partial and a hint of the tenth.
  return struck(rate, hz, seconds, {{1, 1.0, 0.45}, {3.98, 0.28, 0.07}, {9.9, 0.06, 0.02}}, 0.0025);
}

std::vector<float> glock(int rate, double hz, double seconds) {
  return struck(rate, hz, seconds, {{1, 1.0, 0.6}, {2.76, 0.3, 0.2}, {5.4, 0.12, 0.08}}, 0.0015);
}

std::vector<float> softBass(int rate, double hz, double seconds) {
  std::vector<float> out(size_t(seconds * rate));
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / rate;
    // The release begins 0.08 s before the end and lasts 0.07 s, so the note is silent before the
    // buffer stops: a 0.85 s note fades from 0.77 to 0.84 s.
    const double env = adsr(t, 0.012, 0.25, 0.55, seconds - 0.08, 0.07);
    const double p = kTau * hz * t;
    out[i] = float(env * (std::sin(p) + 0.25 * std::sin(2 * p) + 0.08 * std::sin(3 * p)));
  }
  return out;
}

std::vector<float> flute(int rate, double hz, double seconds) {
  std::vector<float> out(size_t(seconds * rate));
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / rate;
    // Vibrato stays out until 0.15 s and reaches its full 0.6% at 0.35 s. Because the pitch
    // varies, phase is summed step by step rather than computed from t.
    const double vib = 1 + 0.006 * std::sin(kTau * 5.2 * t) * smoothStep((t - 0.15) / 0.2);
    phase += kTau * hz * vib / rate;
    const double env = adsr(t, 0.05, 0.2, 0.8, seconds - 0.1, 0.09);
    out[i] =
        float(env * (std::sin(phase) + 0.18 * std::sin(2 * phase) + 0.05 * std::sin(3 * phase)));
  }
  return out;
}

std::vector<float> kick(int rate) {
  std::vector<float> out(size_t(0.25 * rate));
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / rate;
    // The pitch drops from 145 Hz towards 55 Hz, passing about 88 Hz after 0.03 s.
    phase += kTau * (55 + 90 * std::exp(-t / 0.03)) / rate;
    out[i] = float(std::sin(phase) * attackDecay(t, 0.002, 0.07));
  }
  return out;
}

std::vector<float> shaker(int rate, Rng& rng) {
  std::vector<float> out(size_t(0.09 * rate));
  OnePole hp;
  hp.setLowpass(5000, rate);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / rate;
    out[i] = float(hp.high(rng.signedUnit()) * attackDecay(t, 0.006, 0.022));
  }
  return out;
}

std::vector<float> snap(int rate, Rng& rng) {
  std::vector<float> out(size_t(0.16 * rate));
  Biquad b;
  b.setBandpass(1500, 1.2, rate);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / rate;
    // A clap is a few bursts in a row.
    const double env = attackDecay(t, 0.001, 0.004) + 0.8 * attackDecay(t - 0.009, 0.001, 0.005) +
                       0.7 * attackDecay(t - 0.018, 0.001, 0.035);
    out[i] = float(2.2 * b.run(rng.signedUnit()) * env);
  }
  return out;
}

std::vector<float> woodBlock(int rate, double hz) {
  return struck(rate, hz, 0.12, {{1, 1.0, 0.03}, {2.7, 0.4, 0.012}}, 0.002);
}

}  // namespace artgen
