// The browser fetches the game's files in waves (asset_manifest.hpp), and a scene waits
// only for its own and the first two: each scene, with all it opens, must play on those
// alone. Each case runs the headless game on the assets of its waves only (links to the
// real files) and looks at every picture on the screen: each found its file.
#include "game/shared/asset_manifest.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "engine/display/twins.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/temp_folder.hpp"

namespace tilly::testing {
namespace {

namespace fs = std::filesystem;

// A folder with the shipped files (every twin) of the given waves.
void linkWaves(const fs::path& to, const std::set<FetchWave>& waves) {
  std::map<std::string, FetchWave> waveOf;  // by the family's plain name, as shipped
  for (const auto& spec : assetManifest())
    waveOf[engine::twins::name(shippedFile(spec.name), 1)] = fetchWave(spec.name);
  const fs::path from = TILLY_ASSET_DIR;
  for (const auto& f : fs::recursive_directory_iterator(from)) {
    if (!f.is_regular_file()) continue;
    const std::string rel = fs::relative(f.path(), from).generic_string();
    const auto it = waveOf.find(engine::twins::name(rel, 1));
    if (it == waveOf.end() || !waves.count(it->second)) continue;
    fs::create_directories((to / rel).parent_path());
    fs::create_symlink(f.path(), to / rel);
  }
}

// The pictures on the screen whose files are not there (a card the menu let go of until
// it is dragged in has no texture, but its file).
std::set<std::string> unfound(Harness& h) {
  std::set<std::string> out;
  for (const auto& o :
       h.find([](const engine::DisplayObject& o) { return o.kind() == engine::Kind::Image; })) {
    const auto& img = static_cast<const engine::Image&>(*o);
    if (!img.file().empty() && !h.e().files().exists(img.file())) out.insert(img.file());
  }
  return out;
}

TEST(FetchWaves, EachSceneAndAllItOpensPlaysOnItsOwnWaves) {
  using W = FetchWave;
  struct Case {
    const char* what;
    std::set<FetchWave> waves;
    std::function<void(Harness&)> play;
  };
  auto toMenu = [](Harness& h) {
    ASSERT_TRUE(h.runUntilScene("slidemenu"));
    h.advance(4500);  // the delayed buttons armed, the badge
  };
  // The info button, its card closed, and a link on the info screen: the parents' gate.
  auto openInfo = [&](Harness& h) {
    toMenu(h);
    auto tapOn = [&](const char* file) {
      auto o = h.image(file);
      ASSERT_TRUE(o) << file;
      const auto c = o->contentCentre();
      h.tap(c.x, c.y);
    };
    tapOn("clownbutton.png");
    EXPECT_TRUE(h.image("zanduad.jpg")) << "the card is shown";
    h.tap(440, 20);  // its close zone
    h.advance(3000);
    EXPECT_TRUE(h.image("infoscreen.png")) << "the info screen is open";
    EXPECT_EQ(unfound(h), std::set<std::string>{});
    tapOn("logo-vote.png");
    h.advance(1000);
    EXPECT_TRUE(h.image("gatecard.png")) << "the gate is shown";
  };
  const Case cases[] = {
      {"the logo screen", {W::Logo}, [](Harness& h) { h.advance(1500); }},
      {"the menu", {W::Logo, W::Menu}, toMenu},
      {"the info screen and the parents' gate", {W::Logo, W::Menu}, openInfo},
      {"a puzzle",
       {W::Logo, W::Menu, W::Puzzle},
       [](Harness& h) {
         h.e().scenes().levelVar = 3;
         h.goTo("puzzle_1");
         h.advance(3000);
       }},
      {"the colouring book",
       {W::Logo, W::Menu, W::ColouringBook},
       [](Harness& h) {
         h.goTo("coloringbook.drawing");
         h.advance(3000);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir("tilly-waves");
    linkWaves(dir.path, c.waves);
    const bool start = c.waves.size() < 3;  // the puzzle and the book are entered straight
    Harness h({}, 4, start, dir.path);      // (a seed whose menu asks for no rating)
    c.play(h);
    EXPECT_EQ(unfound(h), std::set<std::string>{});
  }
}

}  // namespace
}  // namespace tilly::testing
