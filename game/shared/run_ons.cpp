#include "game/shared/run_ons.hpp"

namespace tilly {
namespace {

// How far past a backdrop's edges a screen may reach. A 570 x 360 backdrop on a 1:2
// screen (480 x 960 units) leaves 300 above and below; on 2560 x 1080 or 3440 x 1440
// (up to 764 x 320 units) it leaves 97 at each side. The 480 x 320 logo pictures leave
// 320 and 142.
constexpr int kTall = 300, kWide = 100;
constexpr int kLogoTall = 320, kLogoWide = 145;

struct Backdrop {
  const char* name;
  int width, height;
  bool top, bottom, sides;
};

// The menu's sky needs no bottom: the meadow in front of it runs on down, opaque; the
// meadow needs no top, where it is clear and the sky shows. So in the colouring book.
constexpr Backdrop kBackdrops[] = {
    {"zanduscreen.jpg", 480, 320, true, true, true},
    {"wimbloscreen.jpg", 480, 320, true, true, true},
    {"chooselevelbg_sky1.jpg", 570, 360, true, false, true},
    {"chooselevelbg_sky2.jpg", 570, 360, true, false, true},
    {"chooselevelbg_sky3.jpg", 570, 360, true, false, true},
    {"chooselevelbg.png", 570, 360, false, true, true},
    {"bg1@2x.jpg", 570, 360, true, true, true},
    {"coloringbook/images/menusky.png", 570, 360, true, false, true},
    {"coloringbook/images/menuBG.png", 570, 360, false, true, true},
    {"infoscreen.png", 570, 360, true, true, true},
};

std::vector<RunOnPicture> make() {
  std::vector<RunOnPicture> out;
  for (const auto& b : kBackdrops) {
    const bool logo = b.width == 480;
    const int tall = logo ? kLogoTall : kTall, wide = logo ? kLogoWide : kWide;
    auto add = [&](RunOnSide side, int w, int h) {
      out.push_back({b.name, runOnName(b.name, side), side, w, h});
    };
    if (b.top) add(RunOnSide::Top, b.width, tall);
    if (b.bottom) add(RunOnSide::Bottom, b.width, tall);
    if (b.sides) {
      add(RunOnSide::Left, wide, b.height);
      add(RunOnSide::Right, wide, b.height);
    }
  }
  return out;
}

}  // namespace

const std::vector<RunOnPicture>& runOnPictures() {
  static const std::vector<RunOnPicture> pictures = make();
  return pictures;
}

bool isRunOn(const std::string& name) {
  for (const auto& r : runOnPictures())
    if (r.name == name) return true;
  return false;
}

std::string runOnName(const std::string& backdrop, RunOnSide side) {
  static const char* const kSuffix[] = {"_top", "_bottom", "_left", "_right"};
  // Before a twin's "@2x" or the extension, so that its twins are named as every other's.
  const size_t slash = backdrop.find_last_of('/');
  const size_t from = slash == std::string::npos ? 0 : slash;
  size_t at = backdrop.find('@', from);
  if (at == std::string::npos) at = backdrop.find_last_of('.');
  if (at == std::string::npos || at < from) at = backdrop.size();
  return backdrop.substr(0, at) + kSuffix[static_cast<int>(side)] + backdrop.substr(at);
}

}  // namespace tilly
