// The logo jingle and the tune of the menu and the puzzles.
#include <string>

#include "audio/instruments.hpp"
#include "audio/sounds.hpp"

namespace artgen {
namespace {

constexpr int kRate = 44100;

struct Note {
  int pitch;    // MIDI number; 0 is a rest
  int eighths;  // length
};

// Chord roots and qualities for the accompaniment, one per bar.
struct Chord {
  int root;  // MIDI number of the root in the bass octave
  bool minor;
};

void addChordPluck(Audio& a, const Chord& c, double at, double seconds, double gain, Rng& rng) {
  const int third = c.minor ? 3 : 4;
  const int notes[] = {c.root + 24, c.root + 24 + third, c.root + 31, c.root + 36};
  for (int i = 0; i < 4; ++i) {
    a.addMono(pluck(kRate, noteHz(notes[i]), seconds, 0.55, rng), at + i * 0.012, gain,
              -0.35 + i * 0.1);
  }
}

}  // namespace

Audio makeTune() {
  // A cheerful little song in C major, 120 beats a minute: intro, A, A', B, A, ending.
  const double beat = 0.5, bar = 4 * beat;
  const std::vector<Note> a1 = {{67, 2}, {72, 2}, {76, 2}, {79, 2}, {77, 2}, {76, 1}, {74, 1},
                                {71, 4}, {72, 2}, {76, 2}, {81, 3}, {79, 1}, {77, 2}, {76, 2},
                                {72, 4}, {76, 1}, {76, 1}, {79, 2}, {76, 2}, {72, 2}, {74, 2},
                                {71, 2}, {67, 2}, {71, 2}, {69, 2}, {72, 2}, {77, 2}, {76, 1},
                                {74, 1}, {72, 6}, {0, 2}};
  std::vector<Note> a2 = a1;
  a2.resize(a2.size() - 2);
  a2.insert(a2.end(), {{71, 2}, {74, 2}, {79, 4}});
  const std::vector<Note> b = {
      {81, 3}, {79, 1}, {77, 2}, {72, 2}, {79, 3}, {77, 1}, {76, 2}, {72, 2}, {77, 2}, {76, 2},
      {74, 2}, {69, 2}, {71, 2}, {74, 2}, {79, 4}, {81, 2}, {81, 1}, {79, 1}, {77, 2}, {81, 2},
      {79, 2}, {76, 2}, {72, 2}, {76, 2}, {74, 2}, {77, 2}, {83, 2}, {79, 2}, {84, 4}, {0, 4}};
  const std::vector<Chord> chA = {{48, false}, {43, false}, {45, true},  {41, false},
                                  {48, false}, {43, false}, {41, false}, {48, false}};
  std::vector<Chord> chA2 = chA;
  chA2[7] = {43, false};
  const std::vector<Chord> chB = {{41, false}, {48, false}, {50, true}, {43, false},
                                  {41, false}, {48, false}, {50, true}, {48, false}};

  struct Section {
    const std::vector<Note>* melody;
    const std::vector<Chord>* chords;
    bool flute;
  };
  const std::vector<Section> form = {
      {&a1, &chA, false}, {&a2, &chA2, true}, {&b, &chB, false}, {&a1, &chA, true}};
  const int introBars = 2, bars = introBars + 8 * int(form.size()) + 2;
  Audio a(kRate, bars * bar + 1.5);
  Rng rng(1001);

  auto accompany = [&](const Chord& c, double t0, bool drums) {
    // Bass on one and three, a strummed chord on two and four, shaker on the eighths.
    a.addMono(softBass(kRate, noteHz(c.root - 12), beat * 1.7), t0, 0.55);
    a.addMono(softBass(kRate, noteHz(c.root - 5), beat * 1.7), t0 + 2 * beat, 0.45);
    addChordPluck(a, c, t0 + beat, beat * 1.6, 0.16, rng);
    addChordPluck(a, c, t0 + 3 * beat, beat * 1.6, 0.14, rng);
    for (int e = 0; e < 8; ++e)
      a.addMono(shaker(kRate, rng), t0 + e * beat / 2, e % 2 ? 0.05 : 0.08, 0.4);
    if (drums) {
      a.addMono(kick(kRate), t0, 0.5);
      a.addMono(kick(kRate), t0 + 2 * beat, 0.4);
      a.addMono(snap(kRate, rng), t0 + beat, 0.12, -0.2);
      a.addMono(snap(kRate, rng), t0 + 3 * beat, 0.12, -0.2);
    }
  };

  double t = 0.05;
  for (int i = 0; i < introBars; ++i, t += bar) accompany({48, false}, t, false);
  for (size_t s = 0; s < form.size(); ++s) {
    const Section& sec = form[s];
    for (int i = 0; i < 8; ++i) accompany((*sec.chords)[size_t(i)], t + i * bar, true);
    double nt = t;
    for (const Note& n : *sec.melody) {
      const double len = n.eighths * beat / 2;
      if (n.pitch) {
        a.addMono(marimba(kRate, noteHz(n.pitch), std::max(len, 0.6) + 0.3), nt, 0.42, 0.15);
        if (sec.flute) a.addMono(flute(kRate, noteHz(n.pitch), len * 0.95), nt, 0.16, -0.15);
      }
      nt += len;
    }
    // A sparkle of bells at the start of every section after the first.
    if (s > 0) {
      for (int k = 0; k < 4; ++k)
        a.addMono(glock(kRate, noteHz(84 + 4 * (k % 3)), 0.8), t - 0.5 + k * 0.12, 0.1, 0.5);
    }
    t += 8 * bar;
  }
  // Ending: a last strum and a bell chord that rings out.
  a.addMono(softBass(kRate, noteHz(36), 2.5), t, 0.6);
  addChordPluck(a, {48, false}, t, 3.0, 0.22, rng);
  for (int k : {72, 76, 79, 84}) a.addMono(glock(kRate, noteHz(k), 3.0), t + 0.02, 0.14, 0.2);
  a.addMono(kick(kRate), t, 0.5);
  finish(a, 0.8, 10, 400);
  return a;
}

Audio makeJingle() {
  // The logo: a rising sparkle while the piece appears, a little tune, and one chord with
  // every quarter turn of the piece (the hand taps at 3.2, 4.5, 5.8 and 7.1 s).
  Audio a(kRate, 8.35);
  Rng rng(2002);
  const int sparkle[] = {72, 74, 76, 79, 81, 84, 86, 88, 91, 93};
  for (int i = 0; i < 10; ++i)
    a.addMono(glock(kRate, noteHz(sparkle[i]), 1.2), 0.35 + i * 0.09, 0.2, -0.5 + i * 0.1);
  addChordPluck(a, {48, false}, 1.25, 2.0, 0.18, rng);
  const Note intro[] = {{79, 1}, {76, 1}, {79, 1}, {84, 3}};
  double t = 1.95;
  for (const Note& n : intro) {
    a.addMono(marimba(kRate, noteHz(n.pitch), 0.9), t, 0.5);
    t += n.eighths * 0.2;
  }
  const Chord turns[] = {{48, false}, {41, false}, {43, false}, {48, false}};
  const int rises[4][3] = {{72, 76, 79}, {77, 81, 84}, {79, 83, 86}, {76, 79, 84}};
  for (int k = 0; k < 4; ++k) {
    const double tap = 3.2 + 1.3 * k;
    a.addMono(woodBlock(kRate, 1400), tap + 0.1, 0.35, -0.2);
    a.addMono(woodBlock(kRate, 1400), tap + 0.33, 0.35, 0.2);
    a.addMono(softBass(kRate, noteHz(turns[k].root - 12), 1.2), tap + 0.46, 0.5);
    for (int i = 0; i < 3; ++i) {
      a.addMono(marimba(kRate, noteHz(rises[k][i]), 0.8), tap + 0.46 + i * 0.16, 0.45, 0.1);
    }
    addChordPluck(a, turns[k], tap + 0.46, 1.0, 0.12, rng);
  }
  // The last turn ends upright: a bright chord that dies away before the menu comes.
  for (int k : {72, 76, 79, 84, 88}) a.addMono(glock(kRate, noteHz(k), 1.0), 7.6, 0.13, 0.1);
  finish(a, 0.8, 10, 500);
  return a;
}

}  // namespace artgen
