// A saved drawing through the real program: the picture lands in --save-dir as a PNG
// with the paint in it; a save that fails is told, leaves no file and keeps the drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "engine/backend/sdl/surfaces.hpp"
#include "tests/e2e/tilly_process.hpp"

namespace tilly::testing {
namespace {

namespace fs = std::filesystem;
using engine::json::Value;

const Value* findImage(const Value& node, const std::string& image) {
  if (text(node, "image") == image) return &node;
  for (const auto& child : *std::get<std::shared_ptr<engine::json::Array>>(node.get("children")->v))
    if (const Value* found = findImage(child, image)) return found;
  return nullptr;
}

// How many of nine points along paintAndSave's stroke (two pixels a unit, in the saved
// picture as on a 960 x 640 screen) are paint, neither paper nor ink: all but where a line
// of the motif crosses it.
int paintedAlongTheStroke(const engine::Pixels& pic) {
  int painted = 0;
  for (int i = 1; i < 10; ++i) {
    const int x = (150 + i * 15) * 2, y = (100 + i * 8) * 2;
    const uint8_t* px = &pic.rgba[(size_t(y) * pic.width + x) * 4];
    painted += std::max({px[0], px[1], px[2]}) - std::min({px[0], px[1], px[2]}) > 80;
  }
  return painted;
}

struct Journey {
  TillyProcess tilly;
  explicit Journey(const std::vector<std::string>& extra) : tilly(args(extra)) {}
  static std::vector<std::string> args(std::vector<std::string> extra) {
    std::vector<std::string> a = {"--headless", "--automation", "--seed", "2"};
    a.insert(a.end(), extra.begin(), extra.end());
    return a;
  }
  // Waits (in game time) until the picture can be touched, and returns where it is.
  std::optional<engine::Point> whenTouchable(const std::string& image, int limitMs = 20000) {
    for (int waited = 0; waited <= limitMs; waited += 250) {
      auto tree = tilly.command(R"({"cmd":"tree"})");
      if (const Value* n = findImage(*tree.reply.get("root"), image))
        if (number(*n, "alpha") == 1 && std::get<bool>(n->get("touch")->v))
          return engine::Point{float(number(*n, "x")), float(number(*n, "y"))};
      tilly.command(R"({"cmd":"advance","ms":250})");
    }
    return std::nullopt;
  }
  void touch(const char* phase, float x, float y) {
    tilly.command(std::string(R"({"cmd":"touch","phase":")") + phase + R"(","x":)" +
                  std::to_string(x) + R"(,"y":)" + std::to_string(y) + "}");
  }
  void tap(engine::Point p) {
    touch("began", p.x, p.y);
    touch("ended", p.x, p.y);
  }
  // From the start to a painted board, then the save button.
  // A share sheet answers when the parent keeps or closes it, in the browser's own time:
  // up to two seconds of it, the game's time moving on meanwhile.
  void waitForTheSave() {
    for (int waited = 0; waited < 40 && events("save").empty(); ++waited) {
      usleep(50 * 1000);
      tilly.command(R"({"cmd":"advance","ms":50})");
    }
  }
  void paintAndSave() {
    auto book = whenTouchable("coloringbook/images/coloringbook.png");
    ASSERT_TRUE(book);
    tap(*book);
    // The colouring menu takes a choice once its character has risen.
    tilly.command(R"({"cmd":"advance","ms":3000})");
    auto motif = whenTouchable("coloringbook/images/motiveBtn3.png");
    ASSERT_TRUE(motif);
    tap(*motif);
    tilly.command(R"({"cmd":"advance","ms":2000})");
    touch("began", 150, 100);
    for (int i = 1; i <= 10; ++i) touch("moved", 150 + i * 15.f, 100 + i * 8.f);
    touch("ended", 300, 180);
    tilly.command(R"({"cmd":"advance","ms":100})");
    auto save = whenTouchable("coloringbook/images/saveBtn.png");
    ASSERT_TRUE(save);
    tap(*save);
    tilly.command(R"({"cmd":"advance","ms":300})");
  }
  // The events so far, for a failure's message.
  std::string trace() {
    std::string out;
    for (const auto& e : tilly.events()) out += engine::json::encode(e) + "\n";
    return out;
  }
  std::vector<Value> events(const std::string& ev) {
    std::vector<Value> out;
    for (const auto& e : tilly.events())
      if (text(e, "ev") == ev) out.push_back(e);
    return out;
  }
};

TEST(SavingThroughTheProtocol, ADrawingLandsInTheSaveFolderWithItsPaint) {
  char pattern[] = "/tmp/tilly-saves-XXXXXX";
  const std::string dir = mkdtemp(pattern);
  {
    Journey j({"--save-dir", dir + "/Pictures"});
    j.paintAndSave();
    auto saves = j.events("save");
    ASSERT_EQ(saves.size(), 1u) << j.trace();
    EXPECT_TRUE(std::get<bool>(saves[0].get("ok")->v));
    const std::string file = text(saves[0], "file");
    EXPECT_EQ(fs::path(file).parent_path(), dir + "/Pictures");
    auto pic = engine::readPicture(file);
    ASSERT_TRUE(pic);
    EXPECT_GE(paintedAlongTheStroke(*pic), 6);
    auto alerts = j.events("alert");
    ASSERT_FALSE(alerts.empty());
    // The desktop names the folder it wrote into; the browser says it was downloaded.
    const char* program = std::getenv("TILLY_E2E_PROGRAM");
    const std::string name = fs::path(file).filename().string();
    EXPECT_EQ(text(alerts.back(), "message"),
              program && *program ? "Your drawing was downloaded as \u201c" + name +
                                        "\u201d; you will find it in your downloads."
                                  : "Your drawing was saved to " + file);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir + "/Pictures"), fs::directory_iterator()),
              1);
    j.tilly.command(R"({"cmd":"quit"})");
    EXPECT_EQ(j.tilly.wait(), 0);
  }
  fs::remove_all(dir);
}

// In the browser on a tablet, the picture goes to the share sheet: kept there, the child
// and the parent are told it went to the share menu, not that it was downloaded.
TEST(SavingThroughTheProtocol, APictureKeptFromTheShareSheetIsSaidToBeThere) {
  const char* program = std::getenv("TILLY_E2E_PROGRAM");
  if (!program || !*program) GTEST_SKIP() << "the browser's share sheet";
  char pattern[] = "/tmp/tilly-saves-XXXXXX";
  const std::string dir = mkdtemp(pattern);
  {
    Journey j({"--save-dir", dir, "--fault", "shared"});
    j.paintAndSave();
    j.waitForTheSave();
    auto saves = j.events("save");
    ASSERT_EQ(saves.size(), 1u) << j.trace();
    EXPECT_TRUE(std::get<bool>(saves[0].get("ok")->v));
    auto alerts = j.events("alert");
    ASSERT_FALSE(alerts.empty());
    EXPECT_EQ(text(alerts.back(), "message"),
              "Your drawing was handed to the share menu: choose there where to keep it.");
    j.tilly.command(R"({"cmd":"quit"})");
    EXPECT_EQ(j.tilly.wait(), 0);
  }
  fs::remove_all(dir);
}

// Whichever way the save fails (the game refuses it; in the browser, the browser makes no
// file for the download, or the parent closes the share sheet), the child is told, no file appears,
// and the drawing is still on the board once the alert is closed.
TEST(SavingThroughTheProtocol, AFailedSaveIsToldAndLeavesNoFileAndTheDrawingStays) {
  const char* program = std::getenv("TILLY_E2E_PROGRAM");
  const bool browser = program && *program;
  std::vector<std::vector<std::string>> ways = {{"--save", "fail"}};
  if (browser) {
    ways.push_back({"--fault", "save"});
    // The share sheet closed without saving: nothing was saved.
    ways.push_back({"--fault", "share"});
  }
  for (const auto& way : ways) {
    SCOPED_TRACE(way.back());
    char pattern[] = "/tmp/tilly-saves-XXXXXX";
    const std::string dir = mkdtemp(pattern);
    {
      std::vector<std::string> args = {"--save-dir", dir};
      args.insert(args.end(), way.begin(), way.end());
      Journey j(args);
      j.paintAndSave();
      j.waitForTheSave();
      auto saves = j.events("save");
      ASSERT_EQ(saves.size(), 1u) << j.trace();
      EXPECT_FALSE(std::get<bool>(saves[0].get("ok")->v));
      auto alerts = j.events("alert");
      ASSERT_FALSE(alerts.empty());
      EXPECT_EQ(text(alerts.back(), "message"),
                "Your drawing could not be saved. It is still here, so you can try again.");
      EXPECT_TRUE(fs::is_empty(dir));
      j.tilly.command(R"({"cmd":"alert","button":1})");
      j.tilly.command(R"({"cmd":"advance","ms":500})");
      EXPECT_EQ(text(j.tilly.command(R"({"cmd":"state"})").reply, "scene"), "coloringbook.drawing");
      const std::string shot = j.tilly.dir() + "/after.png";
      j.tilly.command(R"({"cmd":"screenshot","file":")" + shot + R"("})");
      auto pic = engine::readPicture(shot);
      ASSERT_TRUE(pic);
      EXPECT_GE(paintedAlongTheStroke(*pic), 6) << "the stroke is still on the board";
      j.tilly.command(R"({"cmd":"quit"})");
      EXPECT_EQ(j.tilly.wait(), 0);
    }
    fs::remove_all(dir);
  }
}

}  // namespace
}  // namespace tilly::testing
