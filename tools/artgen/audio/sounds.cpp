/*
 * Lists the sounds to be made and writes one of them to disk. Each entry pairs a game name with
 * the function that synthesises it. writeSound runs that function, looks up the shipped file for
 * the name and picks the encoder from that file's ending.
 */
#include "audio/sounds.hpp"

#include "audio/encode.hpp"
#include "game/shared/asset_manifest.hpp"

namespace artgen {

std::vector<Sound> allSounds() {
  // The tune first: it takes longest, and the job runner starts jobs in this order.
  return {
      {"sounds/Ingame.mp3", makeTune, true},
      {"sounds/Audiologo.mp3", makeJingle, true},
      {"kids01.m4a", [] { return makeCheer(1); }},
      {"kids02.m4a", [] { return makeCheer(2); }},
      {"kids03.m4a", [] { return makeCheer(3); }},
      {"clicksound.wav", makeClick},
      {"slide-1.wav", makeSlide},
      {"squeeze-toy-1.wav", makeSqueeze},
      {"pop1.wav", [] { return makePop(1); }},
      {"pop2.wav", [] { return makePop(2); }},
      {"1_rotate.wav", makeRotate},
      {"2_position.wav", makePosition},
      {"werbung/Sounds_NewGameAvailable.wav", makeNewGame},
  };
}

void writeSound(const Sound& s, const std::string& dir) {
  const Audio a = s.make();
  const std::string file = dir + "/" + tilly::shippedFile(s.name);
  // The ending tested is the shipped file's, not the game name's. The size check keeps size() - 4
  // from wrapping round on a short string. Only the WAV writer is given the stereo flag.
  if (file.size() > 4 && file.compare(file.size() - 4, 4, ".mp3") == 0)
    writeMp3(a, file);
  else
    writeWav(a, file, s.stereo);
}

}  // namespace artgen
