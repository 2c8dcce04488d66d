/*
 * Supplies the building blocks of the sounds: a stereo mix buffer, envelopes, filters, two string
 * and bar models, and a final levelling step. Generators return mono samples, addMono() pans and
 * sums them into the buffer, and finish() scales the result once mixing is over. Sums may exceed
 * full scale until then.
 */
#include "audio/synth.hpp"

#include <algorithm>

namespace artgen {

// The right channel takes its length from the left, so left has to be initialised first.
Audio::Audio(int sampleRate, double seconds)
    : rate(sampleRate), left(size_t(seconds * sampleRate), 0.f), right(left.size(), 0.f) {}

// Samples past the end are dropped, so a note may ring beyond the buffer. Pan runs from -1 (left)
// to 1 (right); at 0 both channels get v unchanged, and at either side one gets about 1.41 times
// v.
void Audio::add(size_t i, double v, double pan) {
  if (i >= left.size()) return;
  // Constant-power panning.
  const double a = (pan + 1) * kTau / 8;
  left[i] += float(v * std::cos(a) * std::sqrt(2.0));
  right[i] += float(v * std::sin(a) * std::sqrt(2.0));
}

void Audio::addMono(const std::vector<float>& mono, double at, double gain, double pan) {
  const size_t start = size_t(std::max(0.0, at) * rate);
  for (size_t i = 0; i < mono.size(); ++i) add(start + i, mono[i] * gain, pan);
}

// Note 69 is 440 Hz and 12 steps double it, so 81 gives 880 Hz.
double noteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12); }

// Clamping lets callers pass times before or after a fade and get exactly 0 or 1.
double smoothStep(double x) {
  x = std::clamp(x, 0.0, 1.0);
  return 0.5 - 0.5 * std::cos(x * M_PI);
}

// Decay is a time constant: the level falls to about 37% in that many seconds after the attack.
double attackDecay(double t, double attack, double decay) {
  if (t < 0) return 0;
  if (t < attack) return smoothStep(t / attack);
  return std::exp(-(t - attack) / decay);
}

// Length is measured from the start of the note, attack included, and the release follows it, so
// the sound ends at length + release.
double adsr(double t, double attack, double decay, double sustain, double length, double release) {
  if (t < 0) return 0;
  double v;
  if (t < attack)
    v = smoothStep(t / attack);
  else
    v = sustain + (1 - sustain) * std::exp(-(t - attack) / std::max(decay, 1e-6));
  if (t > length) v *= 1 - smoothStep((t - length) / release);
  return v;
}

// Only coefficients change here, so a filter can be retuned in mid-sound and keep its memory. The
// gain at the centre frequency is 1.
void Biquad::setBandpass(double hz, double q, int rate) {
  const double w = kTau * hz / rate, alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
  b0 = alpha / a0, b1 = 0, b2 = -alpha / a0;
  a1 = -2 * std::cos(w) / a0, a2 = (1 - alpha) / a0;
}

void Biquad::setLowpass(double hz, double q, int rate) {
  const double w = kTau * hz / rate, alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
  const double c = std::cos(w);
  b0 = (1 - c) / 2 / a0, b1 = (1 - c) / a0, b2 = (1 - c) / 2 / a0;
  a1 = -2 * c / a0, a2 = (1 - alpha) / a0;
}

std::vector<float> struck(int rate, double hz, double seconds,
                          const std::vector<std::array<double, 3>>& partials, double attack) {
  std::vector<float> out(size_t(seconds * rate));
  for (const auto& p : partials) {
    const double f = hz * p[0];
    // Partials near half the sample rate are skipped because they could fold back as false tones;
    // at 44100 Hz the limit is 19845 Hz.
    if (f > rate * 0.45) continue;
    const double w = kTau * f / rate;
    for (size_t i = 0; i < out.size(); ++i) {
      const double t = double(i) / rate;
      out[i] += float(p[1] * attackDecay(t, attack, p[2]) * std::sin(w * double(i)));
    }
  }
  // Release the tail smoothly.
  const size_t tail = std::min(out.size(), size_t(rate * 0.03));
  for (size_t i = 0; i < tail; ++i) out[out.size() - 1 - i] *= float(smoothStep(double(i) / tail));
  return out;
}

std::vector<float> pluck(int rate, double hz, double seconds, double brightness, Rng& rng) {
  // The ring holds one period in whole samples, 100 for 440 Hz at 44100, and at least two so that
  // neighbours differ.
  const size_t period = std::max<size_t>(2, size_t(rate / hz));
  std::vector<double> ring(period);
  // Soft noise burst, low-passed so the string sounds warm rather than harsh.
  double lp = 0;
  for (auto& v : ring) {
    lp += brightness * (rng.signedUnit() - lp);
    v = lp;
  }
  std::vector<float> out(size_t(seconds * rate));
  size_t idx = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double cur = ring[idx], nxt = ring[(idx + 1) % period];
    // Averaging neighbours on each pass dulls high harmonics first, and the factor 0.996 makes the
    // whole string die away.
    const double v = 0.996 * 0.5 * (cur + nxt);
    out[i] = float(cur);
    ring[idx] = v;
    idx = (idx + 1) % period;
  }
  const size_t att = size_t(rate * 0.003);
  for (size_t i = 0; i < att && i < out.size(); ++i) out[i] *= float(smoothStep(double(i) / att));
  const size_t tail = std::min(out.size(), size_t(rate * 0.05));
  for (size_t i = 0; i < tail; ++i) out[out.size() - 1 - i] *= float(smoothStep(double(i) / tail));
  return out;
}

void finish(Audio& a, double peak, double fadeInMs, double fadeOutMs) {
  // Starting above zero avoids a division by zero when the buffer is silent.
  double m = 1e-9;
  for (size_t i = 0; i < a.size(); ++i)
    m = std::max({m, double(std::fabs(a.left[i])), double(std::fabs(a.right[i]))});
  const float g = float(peak / m);
  const size_t in = size_t(a.rate * fadeInMs / 1000), out = size_t(a.rate * fadeOutMs / 1000);
  for (size_t i = 0; i < a.size(); ++i) {
    double e = 1;
    if (i < in) e *= smoothStep(double(i) / in);
    // Written as a sum, the test cannot wrap below zero when the fade is longer than the sound.
    // The last sample gets factor 0.
    if (i + out >= a.size()) e *= smoothStep(double(a.size() - 1 - i) / out);
    a.left[i] *= g * float(e);
    a.right[i] *= g * float(e);
  }
}

}  // namespace artgen
