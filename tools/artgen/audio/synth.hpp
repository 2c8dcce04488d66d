// Building blocks for Tilly's sounds: a stereo buffer, oscillators, envelopes and filters.
// Everything is plain arithmetic on floats with seeded noise, so the output never varies.
#pragma once
#include <cmath>
#include <array>
#include <cstdint>
#include <vector>

#include "core/rng.hpp"

namespace artgen {

struct Audio {
  int rate = 44100;
  std::vector<float> left, right;  // the same length; mono sounds fill both alike
  Audio() = default;
  Audio(int sampleRate, double seconds);
  size_t size() const { return left.size(); }
  double seconds() const { return double(size()) / rate; }
  void add(size_t i, double v, double pan = 0);  // pan -1 left .. +1 right
  void addMono(const std::vector<float>& mono, double atSeconds, double gain, double pan = 0);
};

constexpr double kTau = 6.283185307179586;

double noteHz(double midi);  // 69 = A4 = 440 Hz

// Envelopes, t in seconds. Attacks are raised cosines, so nothing starts with a click.
double attackDecay(double t, double attack, double decay);  // exponential decay
double adsr(double t, double attack, double decay, double sustain, double length, double release);
double smoothStep(double x);  // 0..1 -> 0..1, S-shaped

// Filters that keep their state between samples.
struct OnePole {
  double a = 0, z = 0;
  void setLowpass(double hz, int rate) { a = 1 - std::exp(-kTau * hz / rate); }
  double low(double x) { return z += a * (x - z); }
  double high(double x) { return x - low(x); }
};

struct Biquad {  // bandpass with constant peak gain (RBJ cookbook)
  double b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  void setBandpass(double hz, double q, int rate);
  void setLowpass(double hz, double q, int rate);
  double run(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return y;
  }
};

// Plays partials (frequency ratio, amplitude, decay time in seconds) of one struck note.
std::vector<float> struck(int rate, double hz, double seconds,
                          const std::vector<std::array<double, 3>>& partials, double attack);
// A plucked string (Karplus-Strong) with seeded noise.
std::vector<float> pluck(int rate, double hz, double seconds, double brightness, Rng& rng);

// Scales the whole sound so its loudest sample reaches `peak`, then fades its first and
// last milliseconds so it starts and ends in silence.
void finish(Audio& a, double peak, double fadeInMs = 4, double fadeOutMs = 20);

}  // namespace artgen
