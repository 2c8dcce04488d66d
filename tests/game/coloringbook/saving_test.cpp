// Saving: what the picture holds, what the child is told, and that the board stays as it was.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "engine/display/stage.hpp"
#include "tests/game/coloringbook/colouring_book.hpp"

namespace tilly::testing {
namespace {

namespace fs = std::filesystem;

// A PNG read back as RGBA.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  // Rows lie one after another without padding, four bytes a pixel: in a picture 10 wide, (3, 2)
  // starts at (2 * 10 + 3) * 4 = 92. The point is not checked, so callers must stay inside the
  // picture.
  engine::Colour at(int x, int y) const {
    const size_t i =
        (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
  }
};

// Gives nothing if the file cannot be loaded or converted. Both surfaces are freed here; the
// pixels returned are a copy.
std::optional<Picture> readPng(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return std::nullopt;
  // Whatever format the file was loaded in, this one has the bytes in the order r, g, b, a in
  // memory, which at() relies on.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!s) return std::nullopt;
  Picture p{s->w, s->h, {}};
  p.rgba.resize(static_cast<size_t>(s->w) * static_cast<size_t>(s->h) * 4);
  // Copied row by row because a surface's pitch may be larger than the width times four.
  for (int y = 0; y < s->h; ++y)
    std::memcpy(&p.rgba[static_cast<size_t>(y) * static_cast<size_t>(s->w) * 4],
                static_cast<uint8_t*>(s->pixels) + y * s->pitch, static_cast<size_t>(s->w) * 4);
  SDL_FreeSurface(s);
  return p;
}

// Each channel may differ by the tolerance on its own; alpha is not compared.
bool near(engine::Colour a, engine::Colour b, int tolerance = 6) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}
std::string str(engine::Colour c) {
  std::ostringstream o;
  // Without int() the stream would print the channels as characters, not numbers.
  o << int(c.r) << "," << int(c.g) << "," << int(c.b);
  return o.str();
}

// Checks the alert and then answers it, so the test can go on with the board. The assertion leaves
// only this helper, not the calling test.
void expectAlert(ColouringBook& book, const std::string& message) {
  ASSERT_NE(book.alert(), nullptr);
  EXPECT_EQ(book.alert()->title, "Alert");
  EXPECT_EQ(book.alert()->message, message);
  EXPECT_EQ(book.alert()->buttons, std::vector<std::string>{"OK"});
  book.answer(1);
}

size_t filesIn(const std::string& dir) {
  // A folder that was never made counts as holding no files, so a test can ask about one that
  // saving did not create.
  if (!fs::is_directory(dir)) return 0;
  return static_cast<size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

const char* kNothing = "There's nothing drawn to save!";
const char* kFailed = "Your drawing could not be saved. It is still here, so you can try again.";

// What the child's grown-up is told of the last picture saved: where to find it.
std::string savedTo(ColouringBook& book) {
  // HOME may be unset, in which case getenv gives null and an empty string is passed on.
  const char* home = std::getenv("HOME");
  // Takes the last file of the list, so it may only be called once a save has written one.
  return "Your drawing was saved to " +
         engine::shownPlace(book.h.backend().savedFiles().back(), home ? home : "");
}

TEST(Saving, NothingDrawnSaysSoFreshAndAfterClearing) {
  for (bool cleared : {false, true}) {
    SCOPED_TRACE(cleared ? "after clearing" : "fresh");
    ColouringBook book;
    book.openBoard(2);
    if (cleared) {
      book.h.drag(100, 100, 150, 120, 3);
      book.tapButton("clearBtn.png");
      book.answer(1);
    }
    const size_t clicks = book.clicks();
    book.save();
    expectAlert(book, kNothing);
    // A refused save leaves no trace: no click, no save event and no file.
    EXPECT_EQ(book.clicks(), clicks);
    EXPECT_TRUE(book.h.events<engine::events::Save>().empty());
    EXPECT_EQ(filesIn(book.h.backend().saveDir()), 0u);
  }
}

// Eraser strokes are marks on the layer like any others, so the page is not empty and saving goes
// ahead with its click.
TEST(Saving, TheEraserAloneCountsAsDrawn) {
  ColouringBook book;
  book.openBoard();
  book.tapButton("eraserBtn.png");
  book.h.drag(150, 100, 250, 140, 5);
  const size_t clicks = book.clicks();
  book.save();
  EXPECT_EQ(book.clicks(), clicks + 1);
  expectAlert(book, savedTo(book));
  ASSERT_EQ(book.h.backend().savedFiles().size(), 1u);
  EXPECT_TRUE(fs::exists(book.h.backend().savedFiles()[0]));
}

TEST(Saving, APictureOfFreeDrawingIsThePaintOnWhiteAndNothingOfTheBar) {
  ColouringBook book;
  book.openBoard();
  book.tapTarget(4);  // red
  book.paintDot(240, 120);
  book.save();
  expectAlert(book, savedTo(book));
  ASSERT_EQ(book.h.backend().savedFiles().size(), 1u);
  auto pic = readPng(book.h.backend().savedFiles()[0]);
  ASSERT_TRUE(pic) << IMG_GetError();
  // The visible screen at the stage's pixel scale.
  const float scale = book.h.e().stage().scale();
  ASSERT_EQ(pic->width, book.h.e().stage().pixelWidth());
  // A different size would also make the pixel positions worked out from the scale below point to
  // the wrong places.
  ASSERT_EQ(pic->height, book.h.e().stage().pixelHeight());
  const int cx = static_cast<int>(240 * scale), cy = static_cast<int>(120 * scale);
  EXPECT_TRUE(near(pic->at(cx, cy), {242, 7, 0, 255})) << str(pic->at(cx, cy));
  // Everything beyond the dot is bare paper: no bar, no button, no menu.
  const int reach = static_cast<int>((11 + 2) * scale);
  size_t stray = 0;
  for (int y = 0; y < pic->height; ++y)
    for (int x = 0; x < pic->width; ++x) {
      if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= reach * reach) continue;
      // With a tolerance of 0, even a faint trace of a button or the bar counts as stray.
      if (!near(pic->at(x, y), {255, 255, 255, 255}, 0)) ++stray;
    }
  EXPECT_EQ(stray, 0u);
}

TEST(Saving, ThePaintLiesUnderTheLineArt) {
  ColouringBook book;
  book.openBoard(3);
  // Where the motif's picture is dark and where it is white, as the board shows it.
  auto art = readPng(std::string(TILLY_ASSET_DIR) + "/" + kImages + "colorimage3.png");
  ASSERT_TRUE(art);
  // The art is drawn 570 by 360 around (240, 160), so its left edge lies at -45 and its top at
  // -20, partly off the screen. Content point (240, 160) gives 285 / 570, the middle of the
  // picture.
  auto artAt = [&](float x, float y) {  // content point -> the art's pixel
    const int px = static_cast<int>((x - (240 - 285)) / 570 * static_cast<float>(art->width));
    const int py = static_cast<int>((y - (160 - 180)) / 360 * static_cast<float>(art->height));
    return art->at(px, py);
  };
  // Searches the page row by row for the first point that satisfies the wish together with its
  // neighbours two units away on each side. The margin keeps rounding and scaling from landing the
  // later reading on the edge of a line.
  auto find = [&](const std::function<bool(engine::Colour)>& want) -> std::optional<engine::Point> {
    for (float y = 60; y < 180; y += 1)
      for (float x = 80; x < 400; x += 1) {
        bool all = true;
        for (float d : {-2.f, 0.f, 2.f})
          all = all && want(artAt(x + d, y)) && want(artAt(x, y + d));
        if (all) return engine::Point{x, y};
      }
    return std::nullopt;
  };
  auto dark = find([](engine::Colour c) { return c.r < 50 && c.g < 50 && c.b < 50 && c.a == 255; });
  auto paper = find([](engine::Colour c) { return c.r > 250 && c.g > 250 && c.b > 250; });
  // Both points are dereferenced from here on, so the test stops if the picture has no such
  // places.
  ASSERT_TRUE(dark && paper) << "motif 3 has a dark outline and white paper between 60 and 180";

  book.slideTo(100);
  book.tapTarget(6);  // green
  book.paintDot(dark->x, dark->y);
  book.paintDot(paper->x, paper->y);
  book.save();
  expectAlert(book, savedTo(book));
  auto pic = readPng(book.h.backend().savedFiles().at(0));
  ASSERT_TRUE(pic);
  const float scale = book.h.e().stage().scale();
  auto saved = [&](engine::Point p) {
    return pic->at(static_cast<int>(p.x * scale), static_cast<int>(p.y * scale));
  };
  // Multiplying by white changes nothing, so over bare paper the paint keeps its own colour.
  EXPECT_TRUE(near(saved(*paper), {6, 229, 22, 255})) << str(saved(*paper));
  const auto outline = saved(*dark);
  // Multiplying by the dark line keeps it dark: green 229 over a line of 50 gives about 45. Paint
  // lying above the art would show its full green here.
  EXPECT_TRUE(outline.r < 60 && outline.g < 60 && outline.b < 60) << str(outline);
}

// Every object of the scene but the paint: what it is, where it lies, how it looks, in
// stacking order.
std::vector<std::string> layout(ColouringBook& book) {
  std::vector<std::string> out;
  // Held in a std::function because the lambda calls itself for the children and needs a name to
  // do so.
  std::function<void(const engine::DisplayObject&, int)> walk = [&](const engine::DisplayObject& o,
                                                                    int depth) {
    std::ostringstream line;
    const auto c = o.contentCentre();
    line << depth << ' ' << engine::kindName(o.kind()) << ' ';
    if (o.kind() == engine::Kind::Image) line << static_cast<const engine::Image&>(o).file();
    line << " @" << c.x << ',' << c.y << " a" << o.alpha << (o.isVisible ? "" : " hidden");
    out.push_back(line.str());
    // Only a group has children to walk; the check also makes the cast on the next line valid.
    if (o.kind() != engine::Kind::Group) return;
    auto& g = static_cast<const engine::Group&>(o);
    for (const auto& child : g.children()) walk(*child, depth + 1);
  };
  // Starts at the parent of the paint, so the list holds that group and everything below it, but
  // nothing above.
  walk(*book.strokes().parent(), 0);
  return out;
}

// A German parent reads every question and answer of the book in German, and is told the
// picture's folder as the file manager shows it, from the home folder on.
TEST(Saving, EveryAlertOfTheBookSpeaksTheParentsLanguageAndNamesTheFolder) {
  // The process id keeps test runs that go on at the same time out of each other's folders.
  const fs::path home = fs::temp_directory_path() / ("tilly-home-" + std::to_string(::getpid()));
  fs::remove_all(home);
  const char* oldHome = std::getenv("HOME");
  // Copied before HOME is changed, since the pointer from getenv may no longer hold the old value
  // after setenv.
  const std::string keptHome = oldHome ? oldHome : "";
  // The message shortens the path relative to HOME, so the home folder has to be the one that the
  // save folder lies in.
  setenv("HOME", home.c_str(), 1);
  engine::HeadlessOptions o;
  o.language = "de";
  o.saveDir = (home / "Bilder" / "Tilly").string();
  {
    ColouringBook book(o);
    book.openBoard(1);
    book.save();
    EXPECT_EQ(book.alert()->title, "Hinweis");
    EXPECT_EQ(book.alert()->message, "Es ist noch nichts gemalt, das gespeichert werden kann!");
    EXPECT_EQ(book.alert()->buttons, std::vector<std::string>{"OK"});
    book.answer(1);

    book.h.drag(120, 100, 220, 130, 4);
    book.save();
    // The file's name is chosen while saving, so it is taken from the result and not written out
    // in the expected text.
    const std::string name = fs::path(book.h.backend().savedFiles().at(0)).filename().string();
    EXPECT_EQ(book.alert()->message,
              "Das Bild wurde gespeichert unter Bilder \u203a Tilly \u203a " + name);
    book.answer(1);

    const std::pair<const char*, const char*> questions[] = {
        {"clearBtn.png", "Das Bild wird jetzt gelöscht. Möchten Sie wirklich fortfahren?"},
        {"exitBtn.png",
         "Möchten Sie die Malfläche verlassen? Das Bild bleibt erhalten und ist beim nächsten Mal "
         "wieder da."},
    };
    for (const auto& [button, question] : questions) {
      book.tapButton(button);
      ASSERT_NE(book.alert(), nullptr) << button;
      EXPECT_EQ(book.alert()->title, "Achtung");
      EXPECT_EQ(book.alert()->message, question);
      EXPECT_EQ(book.alert()->buttons, (std::vector<std::string>{"OK", "Abbrechen"}));
      // Cancel leaves the page and the scene as they are, so the next question can be asked on the
      // same board.
      book.answer(2);
    }
  }
  if (oldHome) setenv("HOME", keptHome.c_str(), 1);
  fs::remove_all(home);
}

TEST(Saving, AfterASaveEveryControlLiesWhereItLayBefore) {
  ColouringBook book;
  book.openBoard(7);
  book.h.drag(100, 90, 300, 150, 6);
  // Moves the tools away from their starting state, so a save that resets the controls would
  // change the layout.
  book.tapButton("pencilBtn.png");
  const auto before = layout(book);
  const size_t strokes = book.strokes().size();
  // The second round also shows that the first save left nothing behind that hinders or alters
  // another.
  for (int save = 0; save < 2; ++save) {
    book.save();
    expectAlert(book, savedTo(book));
    EXPECT_EQ(layout(book), before);
    EXPECT_EQ(book.strokes().size(), strokes);
  }
  EXPECT_EQ(book.h.backend().savedFiles().size(), 2u);
  // The same picture saved twice must get two names, or the second would overwrite the first.
  EXPECT_NE(book.h.backend().savedFiles()[0], book.h.backend().savedFiles()[1]);
  // The board still paints, above the canvas and below the line art.
  book.paintDot(240, 100);
  EXPECT_EQ(book.strokes().size(), strokes + 1);
}

TEST(Saving, AFolderThatCannotBeWrittenShowsTheFailureAndLeavesNoFile) {
  const fs::path base =
      fs::temp_directory_path() / ("tilly-coloring-" + std::to_string(::getpid()));
  fs::create_directories(base);
  // An ordinary file stands where a folder would be needed, so making a folder below it fails
  // whatever rights the test runs with. The stream is a temporary, closed at the end of this
  // statement.
  std::ofstream(base / "not-a-folder") << "x";
  // The two cases fail at different places: in one the platform is told to refuse, in the other it
  // is willing and the file system stops it. The child must be told the same in both.
  struct Case {
    const char* name;
    bool saveOk;
    std::string dir;
  } cases[] = {
      {"the platform refuses", false, (base / "refused").string()},
      {"the folder lies under a file", true, (base / "not-a-folder" / "pictures").string()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::HeadlessOptions o;
    o.saveOk = c.saveOk;
    o.saveDir = c.dir;
    ColouringBook book(o);
    book.openBoard(1);
    book.h.drag(120, 100, 220, 130, 4);
    const auto before = layout(book);
    book.save();
    expectAlert(book, kFailed);
    EXPECT_EQ(filesIn(c.dir), 0u);
    EXPECT_TRUE(book.h.backend().savedFiles().empty());
    // The alert says that the drawing is still here, so the board and its marks have to be just as
    // before the attempt.
    EXPECT_EQ(layout(book), before);
    // The drag has four moves and so five points: five dots and four segments between them, 2 * 5
    // - 1 = 9.
    EXPECT_EQ(book.strokes().size(), 9u);
  }
  fs::remove_all(base);
}

}  // namespace
}  // namespace tilly::testing
