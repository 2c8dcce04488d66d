// The little band of Tilly's music, each voice a function that renders one note.
#pragma once
#include "audio/synth.hpp"

namespace artgen {

std::vector<float> marimba(int rate, double hz, double seconds);
std::vector<float> glock(int rate, double hz, double seconds);
std::vector<float> softBass(int rate, double hz, double seconds);
std::vector<float> flute(int rate, double hz, double seconds);
std::vector<float> kick(int rate);
std::vector<float> shaker(int rate, Rng& rng);
std::vector<float> snap(int rate, Rng& rng);
std::vector<float> woodBlock(int rate, double hz);

}  // namespace artgen
