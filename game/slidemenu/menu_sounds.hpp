// The menu's music and sounds, loaded at will-enter and released at destroy; the carousel,
// the option buttons and the parents' area share them.
#pragma once
#include "engine/audio/audio.hpp"

namespace tilly {

struct MenuSounds {
  engine::Sound music, click, slide, squeeze;

  void load(engine::Audio& audio) {
    music = audio.load("sounds/Ingame.mp3");
    click = audio.load("clicksound.wav");
    slide = audio.load("slide-1.wav");
    squeeze = audio.load("squeeze-toy-1.wav");
  }
  void release(engine::Audio& audio) {
    for (auto* sound : {&click, &slide, &squeeze, &music}) audio.release(*sound);
  }
};

}  // namespace tilly
