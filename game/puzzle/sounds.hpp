// The puzzle's sounds, loaded at every entry and released when the scene is destroyed.
#pragma once
#include "engine/audio/audio.hpp"
#include "game/shared/game.hpp"

namespace tilly::puzzle {

struct PuzzleSounds {
  engine::Sound bgmusic, clickSound, rotateSound, positionSound, blobSound, blobSound2, kidSound;

  // Loads the music and starts it once (not looped), then loads the others; the cheer is
  // drawn from three, one chance in three each.
  void loadAndStartMusic(Game& game);
  void releaseMusic(engine::Audio& audio);
  void releaseAll(engine::Audio& audio);
};

}  // namespace tilly::puzzle
