/*
 * Builds the list of pictures and sounds once, then answers questions about a name by its
 * spelling: which file ships for it, how its high-resolution twin is called, how large it is shown
 * and in which wave it is fetched. Backdrop run-ons come from their own table, both for the list
 * and for their wave and twin limit. A renamed or added asset may therefore need a change in the
 * name tests further down as well as in the list.
 */
#include "game/shared/asset_manifest.hpp"

#include <map>

#include "engine/display/twins.hpp"
#include "game/shared/run_ons.hpp"

namespace tilly {
namespace {

// Single pictures are written out by hand, numbered families are added by loops, then come the
// run-ons and last the sounds. Callers see this order, since assetNames copies it.
std::vector<AssetSpec> makeManifest() {
  std::vector<AssetSpec> m = {
      // Logo screen.
      {"zanduscreen.jpg", 480, 320},
      {"wimbloscreen.jpg", 480, 320},
      {"zandupiece.png", 193, 193},
      {"hand.png", 64, 64},
      {"colorad.png", 224, 170},
      // Menu backdrop and carousel.
      {"chooselevelbg_sky1.jpg", 570, 360},
      {"chooselevelbg_sky2.jpg", 570, 360},
      {"chooselevelbg_sky3.jpg", 570, 360},
      {"chooselevelbg.png", 570, 360},
      {"cloud01.png", 128, 74},
      {"cloud02.png", 114, 54},
      {"levelbutton_mask.png", 512, 256},
      {"slidepoint_off.png", 16, 16},
      {"slidepoint_on.png", 16, 16},
      {"slidepoint_own_off.png", 16, 16},
      {"slidepoint_own_on.png", 16, 16},
      // Menu buttons.
      {"piecebutton1.png", 88, 79},
      {"piecebutton2.png", 88, 79},
      {"piecebutton3.png", 88, 79},
      {"piecerotbutton.png", 86, 86},
      {"coloringbook/images/coloringbook.png", 93, 93},
      {"coloringbook/images/catchimage.png", 570, 360},
      // Puzzle.
      {"bg1@2x.jpg", 570, 360},
      {"piecebg.png", 159, 159},
      {"sliderbg.png", 256, 32},
      {"slider.png", 64, 32},
      {"overlay.png", 570, 360},
      {"difficultybutton.png", 64, 64},
      // The balloon atlas is used at its pixel size on every screen; 512 units at @2x.
      {"balloonframes@2x.png", 512, 512},
      // Colouring book.
      {"coloringbook/images/bottomBar.png", 570, 98},
      {"coloringbook/images/colorpickoverlay.png", 34, 43},
      // A phone's bar: two rows of seven pots in a tray, the tab beside them.
      {"coloringbook/images/bottomBarPhone.png", 570, 98},
      {"coloringbook/images/barTab.png", 120, 34},
      {"coloringbook/images/paintTray.png", 316, 88},
      {"coloringbook/images/paintPot.png", 30, 30},
      {"coloringbook/images/exitBtn.png", 56, 56},
      {"coloringbook/images/clearBtn.png", 56, 56},
      {"coloringbook/images/saveBtn.png", 56, 56},
      {"coloringbook/images/pencilBtn.png", 56, 56},
      {"coloringbook/images/brushBtn.png", 56, 56},
      {"coloringbook/images/eraserBtn.png", 56, 56},
      {"coloringbook/images/bucketBtn.png", 56, 56},
      {"coloringbook/images/undoBtn.png", 56, 56},
      {"coloringbook/images/brushsizeBG.png", 56, 56},
      {"coloringbook/images/menusky.png", 570, 360},
      {"coloringbook/images/menucharacter.png", 202, 212},
      {"coloringbook/images/menuBG.png", 570, 360},
      {"coloringbook/images/transparentoverlay.png", 109, 112},
      // Info screen and promotion.
      {"clownbutton.png", 107, 79},
      {"zanduad.jpg", 570, 360},
      {"infoscreen.png", 570, 360},
      {"logo-twitter.png", 86, 86},
      {"logo-facebook.png", 86, 86},
      {"logo-vote.png", 86, 86},
      {"logo-rss.png", 86, 86},
      {"tellafriend.png", 64, 64},
      {"closebutton.png", 81, 79},
      {"Icon-512.png", 512, 512},
      // More-games badge.
      {"werbung/werbeimg.png", 107, 107},
      {"werbung/werbeiconsheet.png", 240, 240},
      // The sound switch on the info screen, and what shows it off.
      {"soundswitch.png", 60, 60},
      {"soundoff.png", 60, 60},
      // The grown-ups' pictures page: its button, adding and taking away photos, printing.
      {"picturesbutton.png", 56, 56},
      {"addphoto.png", 64, 64},
      {"removephoto.png", 28, 28},
      {"printbutton.png", 56, 56},
      // The grown-ups' settings page, behind the cogwheel on the info screen.
      {"settingsbutton.png", 52, 52},
      {"settingon.png", 96, 50},
      {"settingoff.png", 96, 50},
      {"settingscard.png", 380, 300},
      // The parents' gate.
      {"gatecard.png", 440, 300},
      {"gateslot.png", 110, 70},
      {"gateplus.png", 40, 54},
      {"gateequals.png", 40, 54},
  };
  // Each digit adds two pictures, one after the other: 3 gives "gatedigit3.png" at 40 by 54 and
  // "gatekey3.png" at 70 by 70.
  for (int d = 0; d <= 9; ++d) {
    m.push_back({"gatedigit" + std::to_string(d) + ".png", 40, 54});
    m.push_back({"gatekey" + std::to_string(d) + ".png", 70, 70});
  }
  // Eleven level buttons stand against ten motifs in the next loop, so the two limits are not
  // interchangeable.
  for (int n = 1; n <= 11; ++n) m.push_back({"levelbutton" + std::to_string(n) + ".png", 512, 256});
  for (int n = 1; n <= 10; ++n) {
    m.push_back({"motive_" + std::to_string(n) + ".jpg", 624, 624});
    m.push_back({"motive_" + std::to_string(n) + "_goal.jpg", 312, 312});
  }
  for (int n = 1; n <= 7; ++n) m.push_back({"star" + std::to_string(n) + ".png", 32, 32});
  for (int n = 1; n <= 8; ++n) {
    m.push_back({"puzzlelinkicon0" + std::to_string(n) + ".png", 86, 86});
  }
  // Colouring motifs: landscape buttons are 72 by 60, upright ones 55 by 70.
  const bool wide[12] = {true,  false, false, true, false, true,
                         false, true,  false, true, false, true};
  // Names count from 1 and the table from 0, hence n - 1: motif 1 reads wide[0] and gets a 72 by
  // 60 button, motif 2 reads wide[1] and gets 55 by 70. The picture to colour is 570 by 360 in
  // either case.
  for (int n = 1; n <= 12; ++n) {
    const std::string num = std::to_string(n);
    m.push_back({"coloringbook/images/motiveBtn" + num + ".png", wide[n - 1] ? 72 : 55,
                 wide[n - 1] ? 60 : 70});
    m.push_back({"coloringbook/images/colorimage" + num + ".png", 570, 360});
  }
  for (const auto& r : runOnPictures()) m.push_back({r.name, r.width, r.height});
  const char* sounds[] = {"clicksound.wav",
                          "slide-1.wav",
                          "squeeze-toy-1.wav",
                          "pop1.wav",
                          "pop2.wav",
                          "1_rotate.wav",
                          "2_position.wav",
                          "werbung/Sounds_NewGameAvailable.wav",
                          "sounds/Audiologo.mp3",
                          "sounds/Ingame.mp3",
                          "kids01.m4a",
                          "kids02.m4a",
                          "kids03.m4a"};
  // The zero size is what marks an entry as a sound for isSound, so a picture must never be listed
  // as 0 by 0.
  for (const char* s : sounds) m.push_back({s, 0, 0});
  return m;
}

}  // namespace

// The list is made on the first call and kept, so the returned reference stays valid while the
// program runs.
const std::vector<AssetSpec>& assetManifest() {
  static const std::vector<AssetSpec> manifest = makeManifest();
  return manifest;
}

std::vector<std::string> assetNames() {
  std::vector<std::string> names;
  for (const auto& spec : assetManifest()) names.push_back(spec.name);
  return names;
}

// Only the three cheers are renamed; another name, even one not in the manifest, comes back as it
// was given.
std::string shippedFile(const std::string& name) {
  // The audio library reads no AAC, so the cheers ship as plain wave files.
  static const std::map<std::string, std::string> shipped = {
      {"kids01.m4a", "kids01.wav"},
      {"kids02.m4a", "kids02.wav"},
      {"kids03.m4a", "kids03.wav"},
  };
  const auto it = shipped.find(name);
  return it == shipped.end() ? name : it->second;
}

// The dot belongs to the pattern: the mark counts only directly before an extension.
bool isHighResName(const std::string& name) { return name.find("@2x.") != std::string::npos; }

std::string highResName(const std::string& name) {
  if (isHighResName(name)) return name;
  // The last dot is taken, so a folder or an earlier dot in the name stays untouched. A name
  // without a dot gets the mark at its end.
  const auto dot = name.rfind('.');
  if (dot == std::string::npos) return name + "@2x";
  return name.substr(0, dot) + "@2x" + name.substr(dot);
}

bool isSound(const AssetSpec& spec) { return spec.width == 0 && spec.height == 0; }

float largestScale(const std::string& n) {
  if (n == "balloonframes@2x.png") return 0.8f;  // balloons fly at up to 0.8
  // Nine characters are "star", one digit and ".png", so "star3.png" gives 2 while "star12.png"
  // gives 1. The length is tested first, which keeps n[4] within the string.
  const bool star =
      n.size() == 9 && n.starts_with("star") && n[4] >= '1' && n[4] <= '7' && n.ends_with(".png");
  return star ? 2.0f : 1.0f;
}

// The tests run from the special to the general and the first match wins; what matches none
// belongs to the menu.
FetchWave fetchWave(const std::string& name) {
  // A run-on is looked up first, because its own name would otherwise decide its wave. The call
  // repeats with the backdrop's name, and ends because a backdrop is expected not to be a run-on
  // itself.
  for (const auto& r : runOnPictures())
    if (r.name == name) return fetchWave(r.backdrop);  // with the backdrop it runs on from
  static const char* const logo[] = {"zanduscreen.jpg", "wimbloscreen.jpg", "zandupiece.png",
                                     "hand.png",        "colorad.png",      "sounds/Audiologo.mp3"};
  for (const char* l : logo)
    if (name == l) return FetchWave::Logo;
  // The puzzles' pictures and sounds (the click and the music the menu has already).
  static const char* const puzzle[] = {
      "bg1@2x.jpg",           "piecebg.png",          "sliderbg.png", "slider.png", "overlay.png",
      "difficultybutton.png", "balloonframes@2x.png", "pop1.wav",     "pop2.wav",   "1_rotate.wav",
      "2_position.wav",       "kids01.m4a",           "kids02.m4a",   "kids03.m4a"};
  for (const char* p : puzzle)
    if (name == p) return FetchWave::Puzzle;
  // Comparing floats for equality works here because largestScale returns the literal 2.0f for
  // stars and for nothing else.
  const bool star = largestScale(name) == 2.0f;
  // The prefix takes in both "motive_1.jpg" and "motive_1_goal.jpg". The colouring book's
  // "motiveBtn" pictures begin with their folder and so do not match.
  if (star || name.starts_with("motive_")) return FetchWave::Puzzle;
  // The colouring book's own folder, but for the menu's button into it and what covers the
  // menu as the book opens.
  if (name.starts_with("coloringbook/") && name != "coloringbook/images/coloringbook.png" &&
      name != "coloringbook/images/catchimage.png")
    return FetchWave::ColouringBook;
  // A new picture outside the colouring book's folder lands here unless a test above names it, as
  // the click sound and the music do now.
  return FetchWave::Menu;
}

std::vector<std::string> fetchWaveScenes(FetchWave wave) {
  switch (wave) {
    case FetchWave::Logo:
      return {"logoscreen"};
    case FetchWave::Menu:
      return {"slidemenu", "slidemenu_dummy"};
    case FetchWave::Puzzle:
      return {"puzzle_1", "puzzle_2", "puzzle_3"};
    case FetchWave::ColouringBook:
      return {"coloringbook.drawing"};
  }
  // Reached only by a value outside the four waves. With no default case, a compiler can warn when
  // a new wave is left out of the switch.
  return {};
}

// The run-on test comes first, so the scale plays no part for those pictures and their fixed limit
// applies.
int largestTwin(const AssetSpec& spec) {
  return isRunOn(spec.name) ? kRunOnLargestTwin : engine::twins::largestTwin(largestScale(spec));
}

}  // namespace tilly
