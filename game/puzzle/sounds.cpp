/*
 * Fills the seven sound handles through the audio engine, and gives back either the music alone or
 * the whole set.
 */
#include "game/puzzle/sounds.hpp"
#include "engine/loop/engine.hpp"

#include <string>

namespace tilly::puzzle {

void PuzzleSounds::loadAndStartMusic(Game& game) {
  auto& audio = game.e.audio();
  bgmusic = audio.load("sounds/Ingame.mp3");
  audio.play(bgmusic);
  clickSound = audio.load("clicksound.wav");
  rotateSound = audio.load("1_rotate.wav");
  positionSound = audio.load("2_position.wav");
  blobSound = audio.load("pop1.wav");
  blobSound2 = audio.load("pop2.wav");
  // The draw becomes part of the file name: a 2 loads "kids02.m4a".
  kidSound = audio.load("kids0" + std::to_string(game.random(1, 3)) + ".m4a");
}

void PuzzleSounds::releaseMusic(engine::Audio& audio) { audio.release(bgmusic); }

// The music is in this list too, whether or not releaseMusic ran before.
void PuzzleSounds::releaseAll(engine::Audio& audio) {
  for (auto* s :
       {&bgmusic, &clickSound, &rotateSound, &positionSound, &blobSound, &blobSound2, &kidSound})
    audio.release(*s);
}

}  // namespace tilly::puzzle
