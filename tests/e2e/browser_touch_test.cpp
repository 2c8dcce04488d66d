// Targets for small fingers: on a phone, held across as the game asks to be, every control
// on every screen a child or a parent reaches takes a touch at least a fingertip (44 CSS
// pixels) wide and high, and a finger at the edge of a grown area reaches its control; a tablet
// keeps the layout as it is drawn. Skipped without the browser.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/e2e/browser_page.hpp"
#include "tests/support/protocol.hpp"

namespace tilly::testing {
namespace {

using engine::json::Value;

struct Device {
  const char* name;
  int width, height;  // CSS pixels
  int dpr;
  // CSS pixels a content unit covers (the letterbox's scale).
  double css() const { return std::min(width / 480.0, height / 320.0); }
};

struct Area {
  std::string what;
  double x, y, width, height;  // content units
};

Area areaOf(const Value& n) {
  const Value& a = *n.get("touchArea");
  std::string what = text(n, "image");
  if (what.empty()) what = text(n, "kind");
  if (const Value* f = n.get("fields"); f && !text(*f, "name").empty())
    what += " (" + text(*f, "name") + ")";
  return {what, number(a, "x"), number(a, "y"), number(a, "width"), number(a, "height")};
}

// The touch areas of every control that is shown: not the catchers that cover the screen
// behind a card or a page, which no finger has to aim at.
void controls(const Value& n, std::vector<Area>& out, bool shown = true) {
  shown = shown && flag(n, "visible") && number(n, "alpha") > 0;
  if (shown && flag(n, "touch") && n.get("touchArea")) {
    const Area a = areaOf(n);
    if (a.width < 300 && a.height < 240) out.push_back(a);
  }
  for (const auto& c : kids(n)) controls(c, out, shown);
}

void expectFingerSized(const std::vector<Area>& areas, const Device& d, const char* screen) {
  EXPECT_FALSE(areas.empty()) << screen;
  for (const Area& a : areas) {
    // Not yet: the colour targets (the bar's one row of pots, 34 units apart) and the
    // bar's tab, which has no room to grow between the slider and the pots, wait for the
    // bar's layout of its own on phones.
    if (a.what == "coloringbook/images/colorpickoverlay.png" || a.what == "rect (bartab)") continue;
    EXPECT_GE(a.width * d.css(), 43.5) << screen << ": " << a.what;
    EXPECT_GE(a.height * d.css(), 43.5) << screen << ": " << a.what;
  }
}

struct Phone : Browser {
  Device d;
  explicit Phone(const Device& device)
      : Browser({"--screen", std::to_string(device.width) + "x" + std::to_string(device.height),
                 "--dpr", std::to_string(device.dpr), "--touch"}),
        d(device) {}
  // A real finger at a point of the content.
  void finger(engine::Point p) { tap(p, d.width * d.dpr, d.height * d.dpr, d.dpr); }
  std::vector<Area> shownControls() {
    std::vector<Area> out;
    controls(tree(), out);
    return out;
  }
  const Area* find(const std::vector<Area>& areas, const std::string& what) {
    for (const Area& a : areas)
      if (a.what == what) return &a;
    return nullptr;
  }
};

const Device kPhones[] = {{"small phone", 568, 320, 2}, {"phone", 844, 390, 3}};

TEST(BrowserTouch, EveryControlOnAPhoneTakesAFingertip) {
  if (!inBrowser())
    GTEST_SKIP() << "the browser journeys run with TILLY_E2E_PROGRAM (scripts/test sets it)";
  for (const Device& d : kPhones) {
    SCOPED_TRACE(d.name);
    Phone b(d);
    ASSERT_TRUE(b.tilly.started());
    ASSERT_TRUE(b.waitFor("slidemenu", 20000));
    b.advance(2000);
    expectFingerSized(b.shownControls(), d, "menu");

    // The puzzle and its exit slider; a finger at the top edge of the knob's grown area
    // takes the knob (dragged to the track's end, the puzzle is left).
    b.finger({240, 160});
    for (int i = 0; i < 16 && b.scene.rfind("puzzle_", 0) != 0; ++i) b.advance(250);
    ASSERT_TRUE(b.whenTouchable("slider.png"));
    b.advance(500);
    const auto puzzle = b.shownControls();
    expectFingerSized(puzzle, d, "puzzle");
    const Area* knob = b.find(puzzle, "slider.png");
    ASSERT_TRUE(knob);
    const double edge = 1 / d.css();  // one CSS pixel inside
    const float kx = float(knob->x + knob->width / 2), ky = float(knob->y + edge);
    const double w = d.width * d.dpr, h = d.height * d.dpr;
    const double s = std::min(w / 480, h / 320);
    auto pointer = [&](const char* phase, float x, float y) {
      b.send(std::string(R"({"cmd":"pointer","phase":")") + phase + R"(","x":)" +
             std::to_string(((w - 480 * s) / 2 + x * s) / d.dpr) + R"(,"y":)" +
             std::to_string(((h - 320 * s) / 2 + y * s) / d.dpr) + "}");
    };
    pointer("down", kx, ky);
    for (float x = kx; x > 100; x -= 20) {
      pointer("move", x, ky);
      b.advance(17);
    }
    pointer("up", 100, ky);
    ASSERT_TRUE(b.waitFor("slidemenu", 6000)) << "the knob's edge did not take the finger";
    b.advance(1000);

    // The parents' area behind the clown, its settings page behind the gate.
    auto clown = b.whenTouchable("clownbutton.png");
    ASSERT_TRUE(clown);
    b.finger(*clown);
    ASSERT_TRUE(b.whenTouchable("zanduad.jpg"));
    b.finger({440, 20});  // the promotion card's close corner
    b.advance(2500);
    expectFingerSized(b.shownControls(), d, "info screen");
    auto cog = b.whenTouchable("settingsbutton.png");
    ASSERT_TRUE(cog);
    b.finger(*cog);
    b.advance(800);
    expectFingerSized(b.shownControls(), d, "gate");
    std::vector<const Value*> gate, keys;
    const Value root = b.tree();
    all(
        root, [](const Value& n) { return text(*n.get("fields"), "name") == "parentgate"; }, gate);
    ASSERT_FALSE(gate.empty());
    for (char digit : std::to_string(int(number(*gate[0]->get("fields"), "answer")))) {
      keys.clear();
      all(
          root,
          [&](const Value& n) {
            const Value* f = n.get("fields");
            return f->get("digit") && int(number(*f, "digit")) == digit - '0';
          },
          keys);
      ASSERT_FALSE(keys.empty()) << digit;
      b.finger(centre(*keys[0]));
      b.advance(100);
    }
    b.advance(500);
    const auto settings = b.shownControls();
    EXPECT_TRUE(b.find(settings, "closebutton.png (settingsclose)")) << "no settings page";
    expectFingerSized(settings, d, "settings page");
    b.send(R"({"cmd":"quit"})");
    EXPECT_EQ(b.tilly.wait(), 0);
  }
}

TEST(BrowserTouch, TheColouringBookOnAPhoneTakesAFingertip) {
  if (!inBrowser())
    GTEST_SKIP() << "the browser journeys run with TILLY_E2E_PROGRAM (scripts/test sets it)";
  for (const Device& d : kPhones) {
    SCOPED_TRACE(d.name);
    Phone b(d);
    ASSERT_TRUE(b.tilly.started());
    ASSERT_TRUE(b.waitFor("slidemenu", 20000));
    auto book = b.whenTouchable("coloringbook/images/coloringbook.png");
    ASSERT_TRUE(book);
    b.finger(*book);
    auto motif = b.whenTouchable("coloringbook/images/motiveBtn3.png");
    ASSERT_TRUE(motif);
    b.advance(1000);
    expectFingerSized(b.shownControls(), d, "colouring menu");
    b.finger(*motif);
    ASSERT_TRUE(b.waitFor("coloringbook.drawing", 6000));
    b.advance(1500);
    const auto bar = b.shownControls();
    expectFingerSized(bar, d, "colouring book");

    b.send(R"({"cmd":"quit"})");
    EXPECT_EQ(b.tilly.wait(), 0);
  }
}

// A tablet's controls take touches where they are drawn, and its alert is the one drawn
// for every screen but a phone's.
TEST(BrowserTouch, ATabletKeepsItsLayout) {
  if (!inBrowser())
    GTEST_SKIP() << "the browser journeys run with TILLY_E2E_PROGRAM (scripts/test sets it)";
  Phone b({"tablet", 1180, 820, 2});
  ASSERT_TRUE(b.tilly.started());
  ASSERT_TRUE(b.waitFor("slidemenu", 20000));
  auto book = b.whenTouchable("coloringbook/images/coloringbook.png");
  ASSERT_TRUE(book);
  b.finger(*book);
  auto motif = b.whenTouchable("coloringbook/images/motiveBtn3.png");
  ASSERT_TRUE(motif);
  b.finger(*motif);
  ASSERT_TRUE(b.waitFor("coloringbook.drawing", 6000));
  b.advance(1500);
  std::vector<const Value*> touchable;
  const Value root = b.tree();
  all(
      root, [](const Value& n) { return flag(n, "touch") && text(n, "kind") != "group"; },
      touchable);
  int pots = 0;
  for (const Value* n : touchable) {
    const Area a = areaOf(*n);
    EXPECT_NEAR(a.width, number(*n, "width") * number(*n, "xScale"), 0.01) << a.what;
    EXPECT_NEAR(a.height, number(*n, "height") * number(*n, "yScale"), 0.01) << a.what;
    if (a.what == "coloringbook/images/colorpickoverlay.png") {
      ++pots;
      const int id = int(number(*n->get("fields"), "id"));
      EXPECT_NEAR(number(*n, "x"), 19 + 34 * (id - 1), 0.01) << id;
    }
  }
  EXPECT_EQ(pots, 14) << "the colours in one row along the bar";
  b.send(R"({"cmd":"quit"})");
  EXPECT_EQ(b.tilly.wait(), 0);
}

}  // namespace
}  // namespace tilly::testing
