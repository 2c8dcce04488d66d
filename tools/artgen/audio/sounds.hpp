// The game's sounds: each a function that synthesises it, written as WAV or MP3 by the
// extension of the file that ships for its name.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "audio/synth.hpp"

namespace artgen {

struct Sound {
  std::string name;  // the game's name, as in the asset manifest
  std::function<Audio()> make;
  bool stereo = false;
};

std::vector<Sound> allSounds();
void writeSound(const Sound& sound, const std::string& dir);

// The pieces, one file each.
Audio makeClick();
Audio makeSlide();
Audio makeSqueeze();
Audio makePop(int variant);
Audio makeRotate();
Audio makePosition();
Audio makeNewGame();
Audio makeJingle();
Audio makeTune();
Audio makeCheer(int variant);

}  // namespace artgen
