// The browser build against the desktop's headless render: one script drives both at
// once (the browser through TILLY_E2E_PROGRAM, tools/web-automation/tilly-web), and at
// every screen of the journeys (logo, menu, a puzzle, its reward, the colouring book
// painted, a fill of the bucket and its undo, the parents' area) both give the same
// events and show the same pixels, within a few levels of rounding: they draw the same
// draw list. Skipped without the browser.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <memory>
#include <set>

#include "engine/backend/sdl/surfaces.hpp"
#include "tests/e2e/browser_page.hpp"
#include "tests/e2e/solving.hpp"
#include "tests/e2e/tilly_process.hpp"
#include "tests/game/puzzle/puzzle_fixture.hpp"
#include "tests/support/protocol.hpp"

namespace tilly::testing {
namespace {

using engine::json::Value;

// The same commands to the desktop's headless program and to the browser; the desktop's
// replies steer the script.
struct Twins : JourneySteps<Twins> {
  std::unique_ptr<TillyProcess> desktopTwin, browser;
  TillyProcess& desktop;
  std::string scene;
  int cheers = 0;
  explicit Twins(std::vector<std::string> browserExtra = {}) : desktop(makeDesktop(desktopTwin)) {
    std::vector<std::string> args{"--automation", "--seed", "4", "--quiet"};
    args.insert(args.end(), browserExtra.begin(), browserExtra.end());
    browser = std::make_unique<TillyProcess>(args);
  }
  // The desktop's own program, not the one TILLY_E2E_PROGRAM names.
  static TillyProcess& makeDesktop(std::unique_ptr<TillyProcess>& slot) {
    const std::string program = std::getenv("TILLY_E2E_PROGRAM");
    setenv("TILLY_E2E_PROGRAM", "", 1);
    slot = std::make_unique<TillyProcess>(
        std::vector<std::string>{"--headless", "--automation", "--seed", "4", "--quiet"});
    setenv("TILLY_E2E_PROGRAM", program.c_str(), 1);
    return *slot;
  }
  Value send(const std::string& command) {
    auto d = desktop.command(command);
    auto b = browser->command(command);
    EXPECT_TRUE(d.complete && b.complete) << command;
    EXPECT_EQ(d.events.size(), b.events.size()) << "events after " << command;
    for (const auto& ev : d.events) {
      if (text(ev, "ev") == "scene") scene = text(ev, "name");
      if (text(ev, "ev") == "sound" && text(ev, "file").rfind("kids0", 0) == 0) ++cheers;
    }
    return d.reply;
  }
  // `name` picks one of several of that picture (the book's menu and board both have a
  // back button).
  std::optional<engine::Point> whenTouchable(const std::string& image, const std::string& name = "",
                                             bool shown = true) {
    return touchable(image, 6000, shown ? Alpha::Full : Alpha::Any, name);
  }

  // Both screenshots of this frame: the same size, and every pixel within `tolerance`
  // levels in each channel but for a few where antialiased edges round the other way.
  void compareScreens(const std::string& name) {
    SCOPED_TRACE(name);
    const std::string a = desktop.dir() + "/" + name + "-desktop.png";
    const std::string b = browser->dir() + "/" + name + "-browser.png";
    send(R"({"cmd":"screenshot","file":")" + a + R"("})");
    browser->command(R"({"cmd":"screenshot","file":")" + b + R"("})");
    desktop.command(R"({"cmd":"state"})");
    auto pa = engine::readPicture(a), pb = engine::readPicture(b);
    ASSERT_TRUE(pa && pb);
    ASSERT_EQ(pa->width, pb->width);
    ASSERT_EQ(pa->height, pb->height);
    constexpr int kTolerance = 8;
    size_t off = 0;
    int worst = 0;
    for (size_t i = 0; i < pa->rgba.size(); ++i) {
      const int d = std::abs(int(pa->rgba[i]) - int(pb->rgba[i]));
      worst = std::max(worst, d);
      if (d > kTolerance) ++off;
    }
    const size_t pixels = pa->rgba.size() / 4;
    EXPECT_LE(off, pixels / 1000) << off << " channel values of " << pixels
                                  << " pixels differ by more than " << kTolerance
                                  << " (the largest by " << worst << "); see " << a << " and " << b;
    if (::testing::Test::HasFailure()) keep(a, b);
  }
  // The logo, the menu and the puzzle the picture in the middle opens, each as the desktop
  // draws it; the tiles have landed.
  void throughToAPuzzle() {
    advance(1500);
    compareScreens("logo");
    ASSERT_TRUE(waitFor("slidemenu", 20000));
    advance(2000);
    compareScreens("menu");
    tap({240, 160});
    for (int i = 0; i < 16 && scene.rfind("puzzle_", 0) != 0; ++i) advance(250);
    ASSERT_EQ(scene.rfind("puzzle_", 0), 0u) << scene;
    advance(kLanded + 100);
    compareScreens("puzzle");
  }
  // Leaves the pair behind for a look when they differ.
  static void keep(const std::string& a, const std::string& b) {
    std::error_code ec;
    for (const auto& f : {a, b})
      std::filesystem::copy_file(f, "/tmp/" + std::filesystem::path(f).filename().string(),
                                 std::filesystem::copy_options::overwrite_existing, ec);
  }
};

TEST(Browser, TheParentsAreaLooksAsTheDesktopDrawsIt) {
  if (!inBrowser())
    GTEST_SKIP() << "the browser journeys run with TILLY_E2E_PROGRAM (scripts/test sets it)";
  Twins t;
  ASSERT_TRUE(t.desktop.started() && t.browser->started());
  ASSERT_TRUE(t.waitFor("slidemenu", 20000));
  auto info = t.whenTouchable("clownbutton.png");
  ASSERT_TRUE(info);
  t.tap(*info);
  t.advance(1500);
  t.compareScreens("parents");
  t.send(R"({"cmd":"quit"})");
  EXPECT_EQ(t.desktop.wait(), 0);
  EXPECT_EQ(t.browser->wait(), 0);
}

// A grown-up at a keyboard types the gate's answer: the page hands the digits to the game,
// and what the gate guards goes on: the promotion card leaves for its address.
TEST(Browser, AGrownUpTypesTheGatesAnswerOnTheKeyboard) {
  if (!inBrowser())
    GTEST_SKIP() << "the browser journeys run with TILLY_E2E_PROGRAM (scripts/test sets it)";
  Browser b({});
  ASSERT_TRUE(b.tilly.started());
  ASSERT_TRUE(b.waitFor("slidemenu", 20000));
  auto clown = b.whenTouchable("clownbutton.png");
  ASSERT_TRUE(clown);
  b.tap(*clown);
  ASSERT_TRUE(b.whenTouchable("zanduad.jpg"));
  b.tap({240, 160});  // the card, away from its close corner: the gate asks first
  b.advance(500);
  auto gate = [&]() -> std::optional<int> {
    std::vector<const engine::json::Value*> found;
    const auto root = b.tree();
    all(
        root,
        [](const engine::json::Value& n) {
          const auto* f = n.get("fields");
          return f && text(*f, "name") == "parentgate";
        },
        found);
    if (found.empty()) return std::nullopt;
    return int(number(*found[0]->get("fields"), "answer"));
  };
  const auto answer = gate();
  ASSERT_TRUE(answer) << "no gate in front of the card's address";
  for (int digit : {*answer / 10, *answer % 10})
    EXPECT_TRUE(ok(b.send(R"({"cmd":"key","key":")" + std::to_string(digit) + R"("})")));
  b.advance(100);
  EXPECT_FALSE(gate()) << "the gate is still there after its answer was typed";
  // The typed answer opened the card's address between two commands: its event is told.
  const auto& seen = b.tilly.events();
  EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](const engine::json::Value& ev) {
    return text(ev, "ev") == "url";
  })) << "the address the typed answer opened was never told";
  // Answered, the card goes (its address opens); turned away, it would stay as it was.
  std::vector<const engine::json::Value*> cards;
  const auto root = b.tree();
  all(
      root, [](const engine::json::Value& n) { return text(n, "image") == "zanduad.jpg"; }, cards);
  EXPECT_TRUE(cards.empty()) << "the gate turned the typed answer away";
  b.send(R"({"cmd":"quit"})");
  EXPECT_EQ(b.tilly.wait(), 0);
}

TEST(Browser, EveryScreenOfAJourneyLooksAsTheDesktopDrawsIt) {
  if (!inBrowser())
    GTEST_SKIP() << "the browser journeys run with TILLY_E2E_PROGRAM (scripts/test sets it)";
  Twins t;
  ASSERT_TRUE(t.desktop.started() && t.browser->started());
  // A puzzle; every tile dropped into its field.
  t.throughToAPuzzle();
  if (::testing::Test::HasFatalFailure()) return;
  const int variant = t.scene.back() - '0';
  const Value state = t.send(R"({"cmd":"state"})");
  const bool turning = flag(state, "rotvalue");
  solvePuzzle(t, variant, turning, [&] { return t.cheers > 0; });
  ASSERT_GT(t.cheers, 0) << "the puzzle is solved";
  t.advance(1500);  // stars and balloons at their fullest
  t.compareScreens("reward");
  ASSERT_TRUE(t.waitFor("slidemenu", 60000));

  // The colouring book, a stroke painted across the picture.
  auto book = t.whenTouchable("coloringbook/images/coloringbook.png");
  ASSERT_TRUE(book);
  t.tap(*book);
  t.advance(3000);
  auto motif = t.whenTouchable("coloringbook/images/motiveBtn3.png");
  ASSERT_TRUE(motif);
  t.tap(*motif);
  ASSERT_TRUE(t.waitFor("coloringbook.drawing", 6000));
  t.advance(1500);
  t.touch("began", {150, 120});
  for (int i = 1; i <= 12; ++i) {
    t.advance(1000.0 / 60);
    t.touch("moved", {150.f + i * 15, 120.f + (i % 4) * 12});
  }
  t.touch("ended", {330, 156});
  t.advance(500);
  t.compareScreens("colouring");
  // The bucket pours the colour into the small balloon; undo takes the fill back and
  // leaves the stroke.
  auto bucket = t.whenTouchable("coloringbook/images/bucketBtn.png", "bucket", false);
  ASSERT_TRUE(bucket);
  t.tap(*bucket);
  t.advance(300);
  t.tap({400, 130});
  t.advance(500);
  t.compareScreens("bucket");
  auto undo = t.whenTouchable("coloringbook/images/undoBtn.png", "undo");
  ASSERT_TRUE(undo);
  t.tap(*undo);
  t.advance(500);
  EXPECT_EQ(number(t.send(R"({"cmd":"state"})"), "undo"), 1);
  t.compareScreens("undo");

  t.send(R"({"cmd":"quit"})");
  EXPECT_EQ(t.desktop.wait(), 0);
  EXPECT_EQ(t.browser->wait(), 0);
}

// A first visit on a slow network: the game starts on the logo screen's files alone, the
// rest comes after its first frame, and a scene whose pictures are not there yet waits for
// them with the game's time standing still, so every screen and event is the desktop's.
TEST(Browser, AFirstVisitStartsOnTheLogosFilesAndLaterScenesWaitForTheirOwn) {
  if (!inBrowser())
    GTEST_SKIP() << "the browser journeys run with TILLY_E2E_PROGRAM (scripts/test sets it)";
  Twins t({"--fault", "slow=4000"});
  ASSERT_TRUE(t.desktop.started() && t.browser->started());
  auto served = [&] {
    std::set<std::string> names;
    const Value r = t.browser->command(R"({"cmd":"served"})").reply;
    for (const auto& a : *std::get<std::shared_ptr<engine::json::Array>>(r.get("assets")->v))
      names.insert(std::get<std::string>(a.v));
    return names;
  };
  const auto first = served();
  EXPECT_EQ(first.count("hand.png"), 1u);
  for (const auto& name : first)
    EXPECT_TRUE(name.starts_with("zandu") || name.starts_with("wimblo") ||
                name.starts_with("hand") || name.starts_with("colorad") ||
                name == "sounds/Audiologo.mp3")
        << name << " came before the game started";
  t.throughToAPuzzle();
  if (::testing::Test::HasFatalFailure()) return;
  EXPECT_GT(served().size(), first.size());
  const Value fetched = t.browser->command(R"({"cmd":"fetched"})").reply;
  ASSERT_TRUE(flag(fetched, "ok"));
  EXPECT_LT(number(fetched, "firstFrame") + 3000, number(fetched, "fetched"))
      << "the first frame came long before the last of the files";
  t.send(R"({"cmd":"quit"})");
  EXPECT_EQ(t.desktop.wait(), 0);
  EXPECT_EQ(t.browser->wait(), 0);
}

TEST(Browser, APhoneAndATabletPlayByTouch) {
  if (!inBrowser())
    GTEST_SKIP() << "the browser journeys run with TILLY_E2E_PROGRAM (scripts/test sets it)";
  struct Device {
    const char* name;
    int width, height;  // CSS pixels
    double dpr;
  };
  for (const Device& d : {Device{"phone", 844, 390, 3}, Device{"tablet", 1180, 820, 2}}) {
    SCOPED_TRACE(d.name);
    Browser b({"--screen", std::to_string(d.width) + "x" + std::to_string(d.height), "--dpr",
               std::to_string(int(d.dpr)), "--touch"});
    ASSERT_TRUE(b.tilly.started());
    ASSERT_TRUE(b.waitFor("slidemenu", 20000));
    b.send(R"({"cmd":"advance","ms":2000})");
    const std::string shot = b.tilly.dir() + "/menu.png";
    b.send(R"({"cmd":"screenshot","file":")" + shot + R"("})");
    auto picture = engine::readPicture(shot);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, int(d.width * d.dpr)) << "the canvas has every device pixel";
    EXPECT_EQ(picture->height, int(d.height * d.dpr));
    // A finger on the menu's picture opens its puzzle.
    b.tap({240, 160}, picture->width, picture->height, d.dpr);
    for (int i = 0; i < 16 && b.scene.rfind("puzzle_", 0) != 0; ++i)
      b.send(R"({"cmd":"advance","ms":250})");
    EXPECT_EQ(b.scene.rfind("puzzle_", 0), 0u) << "a tap opened " << b.scene;
    b.send(R"({"cmd":"quit"})");
    EXPECT_EQ(b.tilly.wait(), 0);
  }
}

TEST(Browser, AfterOneVisitThePageReloadsAndPlaysWithTheServerStopped) {
  if (!inBrowser())
    GTEST_SKIP() << "the browser journeys run with TILLY_E2E_PROGRAM (scripts/test sets it)";
  Browser b({});
  ASSERT_TRUE(b.tilly.started());
  b.send(R"({"cmd":"advance","ms":1000})");
  // The relay waits until the offline copy is kept, stops its server and reloads.
  EXPECT_TRUE(flag(b.send(R"({"cmd":"offline"})"), "ok"));
  b.scene.clear();
  ASSERT_TRUE(b.waitFor("slidemenu", 20000))
      << "the game starts again from the kept copy and reaches its menu";
  const Value state = b.send(R"({"cmd":"state"})");
  EXPECT_EQ(text(state, "scene"), "slidemenu");
  b.send(R"({"cmd":"quit"})");
  EXPECT_EQ(b.tilly.wait(), 0);
}

// A drawing kept in the browser's storage is there again after a reload, pixel for pixel.
TEST(Browser, ADrawingKeptInTheBrowserIsThereAgainAfterAReload) {
  if (!inBrowser())
    GTEST_SKIP() << "the browser journeys run with TILLY_E2E_PROGRAM (scripts/test sets it)";
  Browser browser({});
  ASSERT_TRUE(browser.tilly.started());
  ASSERT_TRUE(browser.waitFor("slidemenu", 20000));
  browser.openColouringPage(3, 8000);
  for (float y : {90.f, 140.f}) {
    browser.touch("began", {110, y});
    for (float x = 130; x <= 330; x += 20) browser.touch("moved", {x, y + (x - 110) / 4});
    browser.touch("ended", {330, y + 55});
  }
  browser.advance(200);
  const auto before = browser.shotPixels(browser.tilly.dir() + "/before.png");

  EXPECT_TRUE(flag(browser.send(R"({"cmd":"offline"})"), "ok"));
  browser.scene.clear();
  ASSERT_TRUE(browser.waitFor("slidemenu", 20000));
  browser.openColouringPage(3, 8000);
  const auto after = browser.shotPixels(browser.tilly.dir() + "/after.png");
  ASSERT_FALSE(before.empty());
  EXPECT_TRUE(before == after) << "the page shows other pixels after the reload";
  browser.send(R"({"cmd":"quit"})");
  EXPECT_EQ(browser.tilly.wait(), 0);
}

// A browser that refuses to keep the pages (its quota: every write is too big) lets the
// child paint on, keeps the drawing for the visit and says so once, however many strokes
// it refuses.
TEST(Browser, ARefusedQuotaKeepsThePlayGoingAndSaysSoOnce) {
  if (!inBrowser())
    GTEST_SKIP() << "the browser journeys run with TILLY_E2E_PROGRAM (scripts/test sets it)";
  Browser browser({"--fault", "storage"});
  ASSERT_TRUE(browser.tilly.started());
  ASSERT_TRUE(browser.waitFor("slidemenu", 20000));
  browser.openColouringPage(5, 8000);
  for (float y : {90.f, 120.f, 150.f}) {
    browser.touch("began", {110, y});
    for (float x = 130; x <= 330; x += 20) browser.touch("moved", {x, y + (x - 110) / 4});
    browser.touch("ended", {330, y + 55});
    browser.advance(1200);  // each stroke and its picture handed to the refusing store
  }
  const auto painted = browser.shotPixels(browser.tilly.dir() + "/painted.png");
  browser.tap(browser.touchableOrFail("coloringbook/images/exitBtn.png", 8000));
  browser.advance(500);
  EXPECT_TRUE(flag(browser.send(R"({"cmd":"alert","button":1})"), "ok"));
  ASSERT_TRUE(browser.waitFor("slidemenu", 20000));
  browser.openColouringPage(5, 8000);
  EXPECT_TRUE(browser.shotPixels(browser.tilly.dir() + "/again.png") == painted)
      << "the drawing is kept for the visit";
  browser.send(R"({"cmd":"quit"})");
  EXPECT_EQ(browser.tilly.wait(), 0);
  const std::string log = browser.tilly.errors();
  const auto told = log.find("cannot keep the drawing");
  ASSERT_NE(told, std::string::npos) << log;
  EXPECT_NE(log.find("Quota", told), std::string::npos) << "the quota is named: " << log;
  EXPECT_EQ(log.find("cannot keep the drawing", told + 1), std::string::npos) << "told once";
}

// A page that cannot start says why on the page, naming the file it could not fetch, and
// the relay ends with what the page shows.
TEST(Browser, APageThatCannotStartSaysWhyOnThePage) {
  if (!inBrowser())
    GTEST_SKIP() << "the browser journeys run with TILLY_E2E_PROGRAM (scripts/test sets it)";
  struct Case {
    const char* fault;
    const char* shown;
  };
  for (const Case& c : {
           Case{"no-webgl", "Tilly cannot start: this browser cannot draw with WebGL 2."},
           Case{"missing=hand.png", "Tilly cannot start: a file is missing: hand.png"},
           Case{"missing=sounds/Audiologo.mp3",
                "Tilly cannot start: a file is missing: sounds/Audiologo.mp3"},
           // A school's copy opened from its folder says how to serve it instead.
           Case{"file",
                "Tilly has to be opened through a web server, not straight from its folder."},
       }) {
    SCOPED_TRACE(c.fault);
    TillyProcess tilly({"--automation", "--quiet", "--fault", c.fault});
    ASSERT_TRUE(tilly.started());
    EXPECT_EQ(tilly.wait(), 1);
    EXPECT_NE(tilly.errors().find(std::string("the page says: ") + c.shown), std::string::npos)
        << tilly.errors();
  }
}

// Anyone can send a child a link. A page served from elsewhere takes no protocol (which
// would freeze the game for a stranger's commands): it plays as ever. And what the page says
// of an option it cannot take never repeats the words the address gave it.
TEST(Browser, APageObeysNoStrangersAddress) {
  if (!inBrowser())
    GTEST_SKIP() << "the browser journeys run with TILLY_E2E_PROGRAM (scripts/test sets it)";
  {
    SCOPED_TRACE("served as another site");
    TillyProcess tilly({"--automation", "--quiet", "--host", "tilly.example"});
    ASSERT_TRUE(tilly.started());
    EXPECT_EQ(tilly.wait(), 1);
    EXPECT_NE(tilly.errors().find("the page takes no automation"), std::string::npos)
        << tilly.errors();
  }
  {
    SCOPED_TRACE("a value of its own words");
    TillyProcess tilly(
        {"--automation", "--quiet", "--seed", "YOUR TABLET IS LOCKED call 555-0100"});
    ASSERT_TRUE(tilly.started());
    EXPECT_EQ(tilly.wait(), 1);
    const std::string log = tilly.errors();
    const size_t said = log.find("the page says: ");
    ASSERT_NE(said, std::string::npos) << log;
    const std::string shown = log.substr(said, log.find('\n', said) - said);
    EXPECT_NE(shown.find("Tilly cannot start: --seed wants"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("TABLET"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("555"), std::string::npos) << shown;
  }
}

// With no room for the offline copy (every write of the cache refused) the game starts and
// plays as ever; the page tells of it once.
TEST(Browser, AFullOfflineCacheNeverStopsPlay) {
  if (!inBrowser())
    GTEST_SKIP() << "the browser journeys run with TILLY_E2E_PROGRAM (scripts/test sets it)";
  Browser b({"--fault", "storage"});
  ASSERT_TRUE(b.tilly.started());
  ASSERT_TRUE(b.waitFor("slidemenu", 20000));
  b.send(R"({"cmd":"advance","ms":2000})");
  b.tap({240, 160}, 960, 640, 1);
  for (int i = 0; i < 16 && b.scene.rfind("puzzle_", 0) != 0; ++i)
    b.send(R"({"cmd":"advance","ms":250})");
  EXPECT_EQ(b.scene.rfind("puzzle_", 0), 0u) << "a tap opened " << b.scene;
  b.send(R"({"cmd":"quit"})");
  EXPECT_EQ(b.tilly.wait(), 0);
  const std::string log = b.tilly.errors();
  const auto told = log.find("offline cache: QuotaExceededError");
  EXPECT_NE(told, std::string::npos) << "the cache was refused";
  EXPECT_EQ(log.find("offline cache:", told + 1), std::string::npos) << "and told once";
}

// A running page hidden (another tab, the home screen) stands still and goes on where it
// was when shown; turned to portrait it lays out afresh and a finger still finds the
// menu's picture.
TEST(Browser, ARunningPagePausesWhileHiddenAndLaysOutAfreshOnAResize) {
  if (!inBrowser())
    GTEST_SKIP() << "the browser journeys run with TILLY_E2E_PROGRAM (scripts/test sets it)";
  Browser b({});
  ASSERT_TRUE(b.tilly.started());
  ASSERT_TRUE(b.waitFor("slidemenu", 20000));
  const double shown = number(b.send(R"({"cmd":"advance","ms":1000})"), "t");
  EXPECT_TRUE(flag(b.send(R"({"cmd":"visibility","hidden":true})"), "ok"));
  EXPECT_EQ(number(b.send(R"({"cmd":"advance","ms":1000})"), "t"), shown) << "paused";
  EXPECT_TRUE(flag(b.send(R"({"cmd":"visibility","hidden":false})"), "ok"));
  EXPECT_NEAR(number(b.send(R"({"cmd":"advance","ms":1000})"), "t"), shown + 1000, 1) << "going on";

  EXPECT_TRUE(flag(b.send(R"({"cmd":"resize","width":600,"height":900})"), "ok"));
  b.send(R"({"cmd":"advance","ms":500})");
  const std::string shot = b.tilly.dir() + "/portrait.png";
  b.send(R"({"cmd":"screenshot","file":")" + shot + R"("})");
  auto picture = engine::readPicture(shot);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 600);
  EXPECT_EQ(picture->height, 900);
  // A tall screen puts the menu's pictures lower: the first one is where the tree says.
  std::vector<const Value*> first;
  const Value root = *b.send(R"({"cmd":"tree"})").get("root");
  all(
      root, [](const Value& n) { return text(n, "image") == "levelbutton1.png"; }, first);
  ASSERT_EQ(first.size(), 1u);
  b.tap(centre(*first[0]), 600, 900, 1);
  for (int i = 0; i < 16 && b.scene.rfind("puzzle_", 0) != 0; ++i)
    b.send(R"({"cmd":"advance","ms":250})");
  EXPECT_EQ(b.scene.rfind("puzzle_", 0), 0u) << "a tap opened " << b.scene;
  b.send(R"({"cmd":"quit"})");
  EXPECT_EQ(b.tilly.wait(), 0);
}

// On a phone held upright the page shows its turn-me picture (a tablet turning) over the
// game, which stands still until the phone is turned; held sideways it shows none. A
// puzzle turned upright and back goes on where it was, every tile where it lay.
TEST(Browser, AnUprightPhoneShowsATabletTurningOverThePausedGame) {
  if (!inBrowser())
    GTEST_SKIP() << "the browser journeys run with TILLY_E2E_PROGRAM (scripts/test sets it)";
  const std::string turnme = R"({"cmd":"turnme"})";
  {
    Browser upright({"--screen", "390x844", "--touch"});
    ASSERT_TRUE(upright.tilly.started());
    EXPECT_TRUE(flag(upright.send(turnme), "shown"));
    const double t = number(upright.send(R"({"cmd":"advance","ms":1000})"), "t");
    EXPECT_EQ(number(upright.send(R"({"cmd":"advance","ms":1000})"), "t"), t) << "paused";
    upright.send(R"({"cmd":"quit"})");
    EXPECT_EQ(upright.tilly.wait(), 0);
  }
  Browser b({"--screen", "844x390", "--touch"});
  ASSERT_TRUE(b.tilly.started());
  EXPECT_FALSE(flag(b.send(turnme), "shown"));
  ASSERT_TRUE(b.waitFor("slidemenu", 20000));
  b.send(R"({"cmd":"advance","ms":2000})");
  b.tap({240, 160}, 844, 390, 1);
  for (int i = 0; i < 16 && b.scene.rfind("puzzle_", 0) != 0; ++i)
    b.send(R"({"cmd":"advance","ms":250})");
  ASSERT_EQ(b.scene.rfind("puzzle_", 0), 0u) << "a tap opened " << b.scene;
  b.send(R"({"cmd":"advance","ms":4000})");  // the tiles have landed
  auto tiles = [&b] {
    std::vector<const Value*> found;
    const Value root = *b.send(R"({"cmd":"tree"})").get("root");
    all(
        root, [](const Value& n) { return text(n, "image").rfind("motive_", 0) == 0; }, found);
    std::vector<std::pair<double, double>> at;
    for (const Value* n : found) at.push_back({number(*n, "x"), number(*n, "y")});
    return at;
  };
  const auto before = tiles();
  ASSERT_FALSE(before.empty());
  const double t = number(b.send(R"({"cmd":"advance","ms":0})"), "t");
  EXPECT_TRUE(flag(b.send(R"({"cmd":"resize","width":390,"height":844})"), "ok"));
  EXPECT_TRUE(flag(b.send(turnme), "shown"));
  EXPECT_EQ(number(b.send(R"({"cmd":"advance","ms":1000})"), "t"), t) << "paused";
  EXPECT_TRUE(flag(b.send(R"({"cmd":"resize","width":844,"height":390})"), "ok"));
  EXPECT_FALSE(flag(b.send(turnme), "shown"));
  EXPECT_EQ(tiles(), before);
  EXPECT_EQ(b.scene.rfind("puzzle_", 0), 0u);
  EXPECT_NEAR(number(b.send(R"({"cmd":"advance","ms":1000})"), "t"), t + 1000, 1) << "going on";
  b.send(R"({"cmd":"quit"})");
  EXPECT_EQ(b.tilly.wait(), 0);
}

// The page fetches, of each picture, the twin the game draws on its screen, and no other
// beside the picture itself: sharp at twice its size for a star, thrown at that size; at
// 0.8 of the frames' size for the balloons, as they fly; at its own for any other.
TEST(Browser, ThePageFetchesTheTwinsTheGameDrawsOnItsScreen) {
  if (!inBrowser())
    GTEST_SKIP() << "the browser journeys run with TILLY_E2E_PROGRAM (scripts/test sets it)";
  // The stars and the balloons are the puzzles' pictures: until a puzzle is opened the page
  // fetches their light twins (sharp at half the screen's scale), then their sharp ones.
  struct Case {
    int width, height, dpr;  // CSS pixels
    const char *starLight, *star, *balloonsLight, *balloons, *hand;
  };
  // 2 device pixels a unit; then a phone's 3.66 (a canvas of 2532 x 1170).
  const Case cases[] = {{960, 640, 1, "star3@2x.png", "star3@4x.png", "balloonframes@2x.png",
                         "balloonframes@4x.png", "hand@2x.png"},
                        {844, 390, 3, "star3@4x.png", "star3@14x.png", "balloonframes@3x.png",
                         "balloonframes@6x.png", "hand@4x.png"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " +
                 std::to_string(c.dpr));
    Browser b({"--screen", std::to_string(c.width) + "x" + std::to_string(c.height), "--dpr",
               std::to_string(c.dpr)});
    ASSERT_TRUE(b.tilly.started());
    EXPECT_TRUE(flag(b.send(R"({"cmd":"fetched"})"), "ok"));  // the later scenes' files too
    std::set<std::string> served = b.names(R"({"cmd":"served"})", "assets");
    for (const char* wanted :
         {"star3.png", c.starLight, "balloonframes@2x.png", c.balloonsLight, c.hand})
      EXPECT_EQ(served.count(wanted), 1u) << wanted;
    for (const char* sharp : {c.star, c.balloons})
      EXPECT_EQ(served.count(sharp), 0u) << sharp << " before a puzzle was opened";

    ASSERT_TRUE(b.waitFor("slidemenu", 20000));
    b.send(R"({"cmd":"advance","ms":2000})");
    b.tap({240, 160}, c.width * c.dpr, c.height * c.dpr, c.dpr);
    for (int i = 0; i < 16 && b.scene.rfind("puzzle_", 0) != 0; ++i)
      b.send(R"({"cmd":"advance","ms":250})");
    ASSERT_EQ(b.scene.rfind("puzzle_", 0), 0u) << "a tap opened " << b.scene;
    served = b.names(R"({"cmd":"served"})", "assets");
    for (const char* sharp : {c.star, c.balloons})
      EXPECT_EQ(served.count(sharp), 1u) << sharp << " once a puzzle is open";
    b.send(R"({"cmd":"quit"})");
    EXPECT_EQ(b.tilly.wait(), 0);
  }
}

// The canvas as the browser shows it (drawn again only where frames differed) beside the
// game's own screenshot, which draws the frame whole: the same to the byte.
void expectCanvasShowsTheFrame(Browser& b, const std::string& name) {
  const std::string game = b.tilly.dir() + "/" + name + "-game.png",
                    shown = b.tilly.dir() + "/" + name + "-canvas.png";
  b.send(R"({"cmd":"screenshot","file":")" + game + R"("})");
  EXPECT_TRUE(flag(b.send(R"({"cmd":"canvas","file":")" + shown + R"("})"), "ok"));
  auto g = engine::readPicture(game), c = engine::readPicture(shown);
  ASSERT_TRUE(g && c);
  ASSERT_EQ(g->width, c->width);
  ASSERT_EQ(g->height, c->height);
  size_t differing = 0;
  for (size_t i = 0; i < g->rgba.size(); ++i) differing += g->rgba[i] != c->rgba[i];
  EXPECT_EQ(differing, 0u) << name << ": see " << game << " and " << shown;
}

// A page at rest draws nothing on its canvas, which goes on showing the game's frame as
// it was drawn; a resize, a page hidden and shown and a lost and restored context each draw
// it again, and then it rests again. Frames that move are drawn only where they changed,
// and the canvas shows them as drawn whole.
TEST(Browser, APageAtRestDrawsNothingAndItsCanvasKeepsTheFrame) {
  if (!inBrowser())
    GTEST_SKIP() << "the browser journeys run with TILLY_E2E_PROGRAM (scripts/test sets it)";
  Browser b({});
  ASSERT_TRUE(b.tilly.started());
  b.send(R"({"cmd":"advance","ms":3000})");
  expectCanvasShowsTheFrame(b, "the logo");
  ASSERT_TRUE(b.waitFor("slidemenu", 20000));
  b.send(R"({"cmd":"advance","ms":3000})");
  expectCanvasShowsTheFrame(b, "the menu");
  b.tap({240, 160}, 960, 640, 1);  // the puzzle in the middle, which then waits for a child
  for (int i = 0; i < 16 && b.scene.rfind("puzzle_", 0) != 0; ++i)
    b.send(R"({"cmd":"advance","ms":250})");
  ASSERT_EQ(b.scene.rfind("puzzle_", 0), 0u);
  b.send(R"({"cmd":"advance","ms":4000})");
  auto draws = [&] { return number(b.send(R"({"cmd":"drawn"})"), "canvas"); };
  auto expectAtRest = [&](const std::string& after) {
    const double before = draws();
    for (int i = 0; i < 5; ++i) b.send(R"({"cmd":"advance","ms":200})");
    EXPECT_EQ(draws(), before) << "drawn at rest after " << after;
    expectCanvasShowsTheFrame(b, after);
  };
  expectAtRest("the puzzle's start");

  struct Case {
    const char* what;
    std::vector<std::string> commands;
  };
  const Case cases[] = {
      {"a resize", {R"({"cmd":"resize","width":900,"height":600})"}},
      {"the page hidden and shown",
       {R"({"cmd":"visibility","hidden":true})", R"({"cmd":"visibility","hidden":false})"}},
      {"a lost and restored context",
       {R"({"cmd":"context","lost":true})", R"({"cmd":"context","lost":false})"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const double before = draws();
    for (const auto& command : c.commands) EXPECT_TRUE(flag(b.send(command), "ok")) << command;
    b.send(R"({"cmd":"advance","ms":100})");
    EXPECT_GT(draws(), before) << "not drawn again";
    expectAtRest(c.what);
  }
  b.send(R"({"cmd":"quit"})");
  EXPECT_EQ(b.tilly.wait(), 0);

  Browser book({});
  ASSERT_TRUE(book.waitFor("slidemenu", 20000));
  book.tap({52, 180.5f}, 960, 640, 1);
  book.send(R"({"cmd":"advance","ms":2000})");
  expectCanvasShowsTheFrame(book, "the colouring book");
  book.tap({140, 45}, 960, 640, 1);
  book.send(R"({"cmd":"advance","ms":2000})");
  expectCanvasShowsTheFrame(book, "a colouring page");
  book.send(R"({"cmd":"quit"})");
  EXPECT_EQ(book.tilly.wait(), 0);
}

}  // namespace
}  // namespace tilly::testing
