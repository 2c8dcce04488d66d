// Targets for small fingers: on a phone, held across as the game asks to be, every control
// on every screen a child or a parent reaches takes a touch at least a fingertip (44 CSS
// pixels) wide and high, an alert's words read at 16 CSS pixels or more, and a finger at
// the edge of a grown area reaches its control; a tablet
// keeps the layout as it is drawn. Skipped without the browser.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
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

// An alert's buttons, each the bounds of the parts of its face.
std::vector<Area> alertButtons(const Value& overlay) {
  std::vector<Area> buttons;
  std::vector<const Value*> parts;
  all(
      overlay, [](const Value& n) { return number(*n.get("fields"), "button") > 0; }, parts);
  for (const Value* p : parts) {
    const size_t i = size_t(number(*p->get("fields"), "button"));
    if (buttons.size() < i) buttons.resize(i, {"", 1e9, 1e9, -1e9, -1e9});
    Area& b = buttons[i - 1];  // x0, y0, x1, y1 until the end
    const double w = number(*p, "width") / 2, h = number(*p, "height") / 2;
    b.what = "alert button " + std::to_string(i);
    b.x = std::min(b.x, number(*p, "x") - w);
    b.y = std::min(b.y, number(*p, "y") - h);
    b.width = std::max(b.width, number(*p, "x") + w);
    b.height = std::max(b.height, number(*p, "y") + h);
  }
  for (Area& b : buttons) b.width -= b.x, b.height -= b.y;
  return buttons;
}

bool isPot(const Area& a) { return a.what == "coloringbook/images/colorpickoverlay.png"; }

void expectFingerSized(const std::vector<Area>& areas, const Device& d, const char* screen) {
  EXPECT_FALSE(areas.empty()) << screen;
  for (const Area& a : areas) {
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
  // From the start to the colouring book's menu: where a motif is, once it takes touches.
  std::optional<engine::Point> openBook() {
    if (!tilly.started() || !waitFor("slidemenu", 20000)) return std::nullopt;
    auto book = whenTouchable("coloringbook/images/coloringbook.png");
    if (!book) return std::nullopt;
    finger(*book);
    return whenTouchable("coloringbook/images/motiveBtn3.png");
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

TEST(BrowserTouch, TheColouringBookAndItsAlertOnAPhoneTakeAFingertip) {
  if (!inBrowser())
    GTEST_SKIP() << "the browser journeys run with TILLY_E2E_PROGRAM (scripts/test sets it)";
  for (const Device& d : kPhones) {
    SCOPED_TRACE(d.name);
    Phone b(d);
    auto motif = b.openBook();
    ASSERT_TRUE(motif) << "no way to the colouring book's menu";
    b.advance(1000);
    expectFingerSized(b.shownControls(), d, "colouring menu");
    b.finger(*motif);
    ASSERT_TRUE(b.waitFor("coloringbook.drawing", 6000));
    b.advance(1500);
    const auto bar = b.shownControls();
    expectFingerSized(bar, d, "colouring book");
    // Neighbouring pots meet and never overlap: a finger between two takes one.
    std::vector<Area> pots;
    std::copy_if(bar.begin(), bar.end(), std::back_inserter(pots), isPot);
    EXPECT_EQ(pots.size(), 14u);
    for (size_t i = 0; i < pots.size(); ++i)
      for (size_t j = i + 1; j < pots.size(); ++j) {
        const Area &p = pots[i], &q = pots[j];
        const double across = std::min(p.x + p.width, q.x + q.width) - std::max(p.x, q.x),
                     down = std::min(p.y + p.height, q.y + q.height) - std::max(p.y, q.y);
        EXPECT_FALSE(across > 0.01 && down > 0.01) << "pots " << i + 1 << " and " << j + 1;
      }

    // A finger one CSS pixel inside the top of the tab's grown area sends the bar down.
    const Area* tab = b.find(bar, "rect (bartab)");
    ASSERT_TRUE(tab);
    auto barY = [&] {
      std::vector<const Value*> found;
      const Value root = b.tree();
      all(
          root,
          [](const Value& n) { return text(n, "image").find("/bottomBar") != std::string::npos; },
          found);
      return found.empty() ? -1.0 : number(*found[0], "y");
    };
    const double before = barY();
    b.finger({float(tab->x + tab->width / 2), float(tab->y + 1 / d.css())});
    b.advance(600);
    EXPECT_GT(barY(), before + 50) << "the tab's edge did not take the finger";
    b.finger({float(tab->x + tab->width / 2), float(tab->y + 82 + tab->height / 2)});
    b.advance(600);
    EXPECT_NEAR(barY(), before, 0.5) << "the bar came back";

    // The bin asks first; the alert's words are big enough to read and its buttons to
    // press, and a finger one CSS pixel inside the top of "Cancel" answers it.
    const Area* bin = b.find(bar, "coloringbook/images/clearBtn.png");
    ASSERT_TRUE(bin);
    b.finger({float(bin->x + bin->width / 2), float(bin->y + bin->height / 2)});
    for (int i = 0; i < 20 && b.send(R"({"cmd":"state"})").get("alert")->isNull(); ++i)
      b.advance(100);
    const Value overlay = *b.send(R"({"cmd":"tree"})").get("overlay");
    const auto buttons = alertButtons(overlay);
    ASSERT_EQ(buttons.size(), 2u);
    expectFingerSized(buttons, d, "alert");
    std::vector<const Value*> words;
    all(
        overlay, [](const Value& n) { return number(*n.get("fields"), "size") > 0; }, words);
    EXPECT_EQ(words.size(), 4u) << "title, question and two answers";
    for (const Value* w : words)
      EXPECT_GE(number(*w->get("fields"), "size") * d.css(), 15.9) << text(*w, "kind");
    const Area& cancel = buttons[1];
    b.finger({float(cancel.x + cancel.width / 2), float(cancel.y + 1 / d.css())});
    b.advance(100);
    EXPECT_TRUE(b.send(R"({"cmd":"state"})").get("alert")->isNull())
        << "the edge of the alert's button did not answer it";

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
  auto motif = b.openBook();
  ASSERT_TRUE(motif) << "no way to the colouring book's menu";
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
