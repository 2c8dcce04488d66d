// The parents' area: the info button, the promotion card, the info screen's links and
// mail, and a close that leaves nothing behind and hands the menu back.
#include "game/slidemenu/infoscreen.hpp"

#include <gtest/gtest.h>

#include "engine/audio/audio.hpp"
#include "engine/core/types.hpp"
#include "engine/display/display.hpp"
#include "engine/display/stage.hpp"
#include "engine/input/touch.hpp"
#include "engine/platform/services.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/settings.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/menu_run.hpp"

namespace tilly {
namespace {

using engine::Phase;
using testing::Harness;

constexpr engine::Point kInfoButton{424, 275};  // 56 and 45 units in from the bottom-right corner
// Inside the card's corner, which reaches from x 410 rightwards and from y 60 upwards. A release
// here goes on to the info screen without opening a page, so openScreen leaves urls() empty.
constexpr engine::Point kCloseZone{440, 20};
constexpr engine::Point kBare{240, 40};  // on the backdrop, clear of every icon
constexpr engine::Point kCloseButton{438, 40};
constexpr engine::Point kTellAFriend{390, 190};

// One entry for each picture the open screen shows. screenObjects() counts against this list, so a
// picture added to the screen must be added here too, and the 15 expected in the closing test
// raised with it.
const char* const kScreenPictures[] = {
    "infoscreen.png",       "logo-twitter.png",     "logo-facebook.png",    "logo-vote.png",
    "logo-rss.png",         "puzzlelinkicon01.png", "puzzlelinkicon02.png", "puzzlelinkicon03.png",
    "puzzlelinkicon04.png", "puzzlelinkicon05.png", "puzzlelinkicon06.png", "puzzlelinkicon07.png",
    "puzzlelinkicon08.png", "tellafriend.png",      "closebutton.png"};

// With mailOk false the simulated device has no mail client, which is how the test of the failed
// mail gets its alert.
engine::HeadlessOptions quiet(bool mailOk = true) {
  engine::HeadlessOptions o;
  o.render = false;
  o.mailOk = mailOk;
  return o;
}

// The parents' area on a bare menu: a view whose only control is a full-screen stand-in
// for the menu beneath, which counts the taps that reach it.
struct Parents {
  explicit Parents(engine::HeadlessOptions options = quiet()) : h(std::move(options), 1, false) {
    // The links as they go out once a grown-up is through (the gate has tests of its own).
    h.game().parentGate = false;
    auto& display = h.e().display();
    view = display.newGroup();
    menu = display.newRect(view.get(), 0, 0, 570, 360);
    menu->x = 240;
    menu->y = 160;
    menu->setTouchHandler([this](engine::DisplayObject&, const engine::TouchEvent& ev) {
      if (ev.phase == Phase::Ended) ++menuTaps;
      return true;
    });
    MenuControls controls{view.get(), h.e().audio().load("clicksound.wav"), [this] { ++detached; },
                          [this] { ++reattached; }};
    info = std::make_unique<InfoScreen>(h.game(), controls);
    info->setupInfoButton();
  }

  void tap(engine::Point p) { h.tap(p.x, p.y); }
  void touch(Phase phase, engine::Point p) { h.touch(phase, p.x, p.y); }
  // From the menu's delayed setup to an armed info button.
  void armed() { h.advance(3000); }
  // The first tap brings up the card, the second is released in its corner and replaces it with
  // the info screen. No time is advanced in between or afterwards, so callers start at the first
  // moment of the pop-in. The info button must be armed beforehand.
  void openScreen() {
    tap(kInfoButton);
    tap(kCloseZone);
  }
  void openScreenAtRest() {
    openScreen();
    // By 3000 ms the pop-in is over and the icons have their resting scale of 0.8, though the
    // wobble that follows it goes on.
    h.advance(3000);
  }
  size_t screenObjects() {
    size_t n = 0;
    // Adds up every match of each name, so a picture left over from an earlier visit raises the
    // sum just as a missing one lowers it.
    for (const char* file : kScreenPictures) n += h.images(file).size();
    return n;
  }
  size_t clicks() const {
    auto s = h.sounds();
    return std::count(s.begin(), s.end(), "clicksound.wav");
  }
  const std::vector<std::string>& urls() { return h.backend().openedUrls(); }

  // Members are destroyed in reverse order: info goes first, while the counters its callbacks
  // touch, the view and the engine inside h still exist. Keep h first and info last.
  Harness h;
  std::shared_ptr<engine::Group> view;
  std::shared_ptr<engine::Rect> menu;
  int menuTaps = 0, detached = 0, reattached = 0;
  std::unique_ptr<InfoScreen> info;
};

// What the engine still has running, as one comparable line.
std::string pending(engine::Engine& e) {
  // Built as text so that a failed comparison prints every counter and shows at once which kind of
  // thing was left over. The object count catches display objects that no timer or tween refers
  // to.
  const auto p = e.pending();
  return "timers " + std::to_string(p.timers) + ", tweens " + std::to_string(p.tweens) +
         ", frameCalls " + std::to_string(p.frameCalls) + ", listeners " +
         std::to_string(p.listeners) + ", sounds " + std::to_string(p.sounds) + ", objects " +
         std::to_string(e.objectCount());
}

TEST(InfoScreen, InfoButtonAnswersOnceItHasFadedIn) {
  Parents p;
  const auto& button = *p.info->infoButton();
  EXPECT_FLOAT_EQ(button.alpha, 0);
  p.h.advance(2700);
  // Still fading at 2700 ms, so this tap must do nothing; the one at 2900 ms opens the card. The
  // arming lies between the two, which is why armed() waits 3000 ms.
  p.tap(kInfoButton);
  EXPECT_EQ(p.info->card(), nullptr);

  p.h.advance(200);
  p.tap(kInfoButton);
  ASSERT_NE(p.info->card(), nullptr);
  EXPECT_EQ(p.detached, 1);
  EXPECT_EQ(p.clicks(), 1u);
  // The button loses its handler as the card opens, so a second tap cannot stack another card on
  // the first.
  EXPECT_FALSE(button.hasTouchHandler());
}

// A motif tap takes away only the handler of an armed button: one still fading in, or
// coming back after a close, is armed by its own timer. Only the menu's exit stops that.
TEST(InfoScreen, InfoButtonAfterAMotifTapOrTheMenusExit) {
  // act runs 1000 ms into the button's fade, before it is armed. Cases that need an armed button
  // first wait another 2000 ms to reach 3000.
  struct Case {
    const char* name;
    std::function<void(Parents&)> act;
    bool armedAfter;
  };
  const Case cases[] = {
      {"menu left before the button appeared", [](Parents& p) { p.info->menuExit(); }, false},
      {"motif tapped before the button appeared", [](Parents& p) { p.info->detachInfoButton(); },
       true},
      {"motif tapped while the button comes back after a close",
       [](Parents& p) {
         p.h.advance(2000);
         p.openScreenAtRest();
         p.tap(kCloseButton);
         // The button is armed again about 2200 ms after a close, so at 1900 ms its timer is still
         // waiting. Detaching now finds no handler to take away, and the timer arms the button
         // later.
         p.h.advance(1900);
         p.info->detachInfoButton();
       },
       true},
      {"motif tapped once the button was armed",
       [](Parents& p) {
         p.h.advance(2000);
         p.info->detachInfoButton();
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Parents p;
    p.h.advance(1000);
    c.act(p);
    // Long enough for any timer still waiting: the first fade has under 2000 ms left here, and the
    // return after a close about 300 ms.
    p.h.advance(5000);
    EXPECT_EQ(p.info->infoButton()->hasTouchHandler(), c.armedAfter);
    p.tap(kInfoButton);
    EXPECT_EQ(p.info->card() != nullptr, c.armedAfter);
  }
}

TEST(InfoScreen, CardReleasedInTheCornerOpensNoAddressElsewhereOurPage) {
  struct Case {
    float x, y;
    Phase phase;
    bool opensPage;
    const char* console;
  };
  const Case cases[] = {
      {420, 30, Phase::Ended, false, "420, 30"},      {410, 60, Phase::Ended, false, "410, 60"},
      {409.5f, 60, Phase::Ended, true, "409.5, 60"},  {410, 60.5f, Phase::Ended, true, "410, 60.5"},
      {240, 160, Phase::Ended, true, "240, 160"},     {470, 5, Phase::Cancelled, false, "470, 5"},
      {100, 250, Phase::Cancelled, true, "100, 250"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.console);
    Parents p;
    p.armed();
    p.tap(kInfoButton);
    ASSERT_NE(p.info->card(), nullptr);
    EXPECT_EQ(p.h.image("zanduad.jpg"), p.info->card());

    p.touch(Phase::Began, {240, 160});
    p.touch(Phase::Moved, {c.x, c.y});
    p.touch(c.phase, {c.x, c.y});

    ASSERT_EQ(p.urls().size(), c.opensPage ? 1u : 0u);
    if (c.opensPage) {
      EXPECT_EQ(p.urls()[0], settings::kDeveloperPage);
    }
    EXPECT_EQ(p.h.count(&engine::events::Console::text, c.console), 1u);
    EXPECT_EQ(p.h.image("zanduad.jpg"), nullptr);
    EXPECT_TRUE(p.info->open());
    EXPECT_EQ(p.menuTaps, 0);
  }
}

TEST(InfoScreen, LinkIconsFireOnATouchEndingOverThemNotOnCancel) {
  using settings::kPromotedTitles;
  auto promoted = [](size_t n) {
    return "Clicked for " + std::string(kPromotedTitles[n]) + " (TradeDoublerLink)";
  };
  struct Row {
    const char* field;
    engine::Point at;
    std::string_view address;
    std::string event;
  };
  const Row rows[] = {
      {"icon_twitter", {164, 256}, settings::kMicroblogPage, "Open Twitter"},
      {"icon_facebook", {244, 256}, settings::kSocialPage, "Open Facebook"},
      {"icon_vote", {324, 256}, settings::kReviewPage, "Clicked Open Vote (NEW TradeDoublerLink)"},
      {"icon_website", {84, 256}, settings::kWebsite, "Open Website"},
      {"icon_game1", {118, 113}, settings::kDeveloperPage, promoted(0)},
      {"icon_game2", {198, 113}, settings::kDeveloperPage, promoted(1)},
      {"icon_game3", {278, 113}, settings::kDeveloperPage, promoted(2)},
      {"icon_game4", {358, 113}, settings::kDeveloperPage, promoted(3)},
      {"icon_game5", {294, 185}, settings::kDeveloperPage, promoted(4)},
      {"icon_game6", {224, 185}, settings::kDeveloperPage, promoted(5)},
      {"icon_game7", {154, 185}, settings::kDeveloperPage, promoted(6)},
      {"icon_moregames", {77, 182}, settings::kDeveloperPage, "Clicked for MORE GAMES button!"},
  };
  EXPECT_EQ(kPromotedTitles[3], kPromotedTitles[5]);

  Parents p;
  p.armed();
  p.openScreenAtRest();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.field);
    p.h.clearEvents();
    const size_t opened = p.urls().size();

    p.touch(Phase::Began, kBare);
    p.touch(Phase::Cancelled, row.at);
    EXPECT_EQ(p.urls().size(), opened);

    p.touch(Phase::Began, kBare);
    p.touch(Phase::Ended, row.at);
    ASSERT_EQ(p.urls().size(), opened + 1);
    EXPECT_EQ(p.urls().back(), row.address);
    auto analytics = p.h.events<engine::events::Analytics>();
    ASSERT_EQ(analytics.size(), 1u);
    EXPECT_EQ(analytics[0].name, row.event);
    EXPECT_EQ(p.clicks(), 1u);
  }
  EXPECT_TRUE(p.info->open());
  EXPECT_EQ(p.menuTaps, 0);
}

TEST(InfoScreen, PressSwellsTheIconAndOpensOnlyOnRelease) {
  Parents p;
  p.armed();
  p.openScreenAtRest();
  const auto& facebook = *p.info->icons().at("icon_facebook");
  EXPECT_FLOAT_EQ(facebook.xScale, 0.8f);
  p.touch(Phase::Began, {244, 256});
  // Held for 1150 ms, the icon grows from 0.8 past 0.85 with no page opened. The release opens it,
  // and within 600 ms the icon is back at 0.8.
  p.h.advance(1150);
  EXPECT_GT(facebook.xScale, 0.85f);
  EXPECT_TRUE(p.urls().empty());
  p.touch(Phase::Ended, {244, 256});
  EXPECT_EQ(p.urls().size(), 1u);
  p.h.advance(600);
  EXPECT_NEAR(facebook.xScale, 0.8f, 1e-3);
}

TEST(InfoScreen, IconsPopInThenWobble) {
  Parents p;
  p.armed();
  p.openScreen();
  const auto& vote = *p.info->icons().at("icon_vote");
  const auto& close = *p.info->icons().at("icon_closewindow");
  EXPECT_FLOAT_EQ(vote.xScale, 0.01f);
  // The close button skips the pop-in and has its full size from the start, which lets the closing
  // tests tap it 0 ms after the screen opens.
  EXPECT_FLOAT_EQ(close.xScale, 1);
  p.h.advance(1190);
  EXPECT_GT(vote.xScale, 0.5f);  // in-expo: most of the swell comes at the end
  p.h.advance(800);
  EXPECT_NEAR(vote.xScale, 0.8f, 1e-3);
  EXPECT_FLOAT_EQ(vote.rotation, 0);
  // Counted from the opening: 1190 + 800 = 1990 ms so far, and 340 more make 2330. The icon is
  // still upright then, has turned one way by 2530 ms and the other way by 3130 ms.
  p.h.advance(2330 - 1990);
  EXPECT_FLOAT_EQ(vote.rotation, 0);
  p.h.advance(200);
  EXPECT_GT(vote.rotation, 0);
  p.h.advance(600);
  EXPECT_LT(vote.rotation, 0);
}

TEST(InfoScreen, TellAFriendComposesOurMail) {
  Parents p;
  p.armed();
  p.openScreenAtRest();
  p.tap(kTellAFriend);
  ASSERT_EQ(p.h.backend().mails().size(), 1u);
  const auto& mail = p.h.backend().mails()[0];
  EXPECT_EQ(mail.to, "");
  EXPECT_EQ(mail.subject, "Look What I'm playing!");
  EXPECT_EQ(mail.body,
            "I have a lot of fun with this puzzle game... maybe you want to play it too? Tilly is "
            "FREE, on a computer or in a web browser, here: " +
                std::string(settings::kHomepage) +
                " \nIf you want to see more FREE games for kids, please go to " +
                std::string(settings::kWebsite));
  EXPECT_EQ(mail.attachmentPath, p.h.e().files().path("Icon-512.png"));
  EXPECT_EQ(mail.attachmentType, "image");
  EXPECT_EQ(p.h.count(&engine::events::Analytics::name, "Clicked for TELL A FRIEND!"), 1u);
  EXPECT_EQ(p.h.events<engine::events::Analytics>().size(), 1u);
  EXPECT_FALSE(p.h.e().services().alertOpen());
}

TEST(InfoScreen, WithoutAMailClientSaysSoAndStaysUsable) {
  Parents p(quiet(false));
  p.armed();
  p.openScreenAtRest();
  p.tap(kTellAFriend);

  auto analytics = p.h.events<engine::events::Analytics>();
  ASSERT_EQ(analytics.size(), 2u);
  EXPECT_EQ(analytics[0].name, "Clicked for TELL A FRIEND!");
  EXPECT_EQ(analytics[1].name, "Tell A Friend failed... No Email Client!");
  const engine::Alert* alert = p.h.e().services().openAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title, "Error");
  EXPECT_EQ(alert->message,
            "Mail Popup can't be shown! Please make sure you have a Mail account on this device!");
  EXPECT_EQ(alert->buttons, std::vector<std::string>{"OK"});

  ASSERT_TRUE(p.h.e().services().pressAlertButton(1));
  p.h.advance(100);
  EXPECT_TRUE(p.info->open());
  p.tap({244, 256});
  EXPECT_EQ(p.urls(), std::vector<std::string>{std::string(settings::kSocialPage)});
  p.tap(kCloseButton);
  p.h.advance(2000);
  EXPECT_FALSE(p.info->open());
}

// In the parent's language, the mail invites to our homepage and the failure says so too.
TEST(InfoScreen, TheMailAndItsFailureSpeakTheParentsLanguage) {
  for (bool mailOk : {true, false}) {
    auto o = quiet(mailOk);
    o.language = "ja";
    Parents p(o);
    p.armed();
    p.openScreenAtRest();
    p.tap(kTellAFriend);
    ASSERT_EQ(p.h.backend().mails().size(), 1u);
    const auto& mail = p.h.backend().mails()[0];
    EXPECT_EQ(mail.subject, "いま遊んでいるゲームを見て！");
    EXPECT_NE(mail.body.find("Tillyはパソコンやウェブブラウザで無料で遊べます。こちらから：" +
                             std::string(settings::kHomepage) + " \n"),
              std::string::npos)
        << mail.body;
    EXPECT_NE(mail.body.find(std::string(settings::kWebsite)), std::string::npos);
    const engine::Alert* alert = p.h.e().services().openAlert();
    EXPECT_EQ(alert != nullptr, !mailOk);
    if (!alert) continue;
    EXPECT_EQ(alert->title, "エラー");
    EXPECT_EQ(alert->message,
              "メール画面を表示できません！この端末にメールアカウントが設定されているか確認してく"
              "ださい！");
    EXPECT_EQ(alert->buttons, std::vector<std::string>{"OK"});
  }
}

TEST(InfoScreen, ClosingLeavesNothingBehindWhenEverItComes) {
  // From the card's release to the close: during the swell, the squash, the settle, the wobble.
  for (engine::Ms after : {0.0, 250.0, 1300.0, 1450.0, 1500.0, 3000.0}) {
    SCOPED_TRACE(after);
    Parents p;
    p.armed();
    // Taken with the info button armed and its fade finished. The comparison at the end is fair
    // only once the button has come back to that same state.
    const std::string before = pending(p.h.e());
    p.openScreen();
    EXPECT_EQ(p.screenObjects(), 15u);
    p.h.advance(after);
    p.tap(kCloseButton);
    // The callback comes with the tap itself, before any closing animation has run; the backdrop
    // goes on shielding the menu for the time being.
    EXPECT_EQ(p.reattached, 1);

    p.h.advance(1900);
    EXPECT_EQ(p.screenObjects(), 0u);
    EXPECT_FALSE(p.info->open());
    EXPECT_TRUE(p.info->icons().empty());
    // 1900 + 1200 = 3100 ms after the close, well past the button's return at about 2200 ms, so
    // its own timer and fade no longer show in the counts.
    p.h.advance(1200);
    EXPECT_EQ(pending(p.h.e()), before);
  }
}

TEST(InfoScreen, ShieldsTheMenuUntilTheBackdropHasGoneThenHandsItBack) {
  Parents p;
  p.armed();
  p.tap(kInfoButton);
  // Released outside the corner, so it opens the page and the info screen. The next tap follows
  // without a frame in between and must already find the backdrop in the way.
  p.tap({100, 100});  // on the card
  p.tap(kBare);       // at once, before the backdrop's fade has drawn a frame
  EXPECT_EQ(p.menuTaps, 0);
  p.h.advance(3000);
  p.tap(kBare);
  EXPECT_EQ(p.menuTaps, 0);

  p.tap(kCloseButton);
  const engine::Ms closed = p.h.e().now();
  p.h.advance(1800);
  p.tap(kBare);
  p.tap(kInfoButton);
  EXPECT_EQ(p.menuTaps, 0);
  // Waits are worked out from the moment of the close, so the taps made meanwhile cannot shift the
  // 1900 ms mark.
  p.h.advance(closed + 1900 - p.h.e().now());
  p.tap(kBare);
  EXPECT_EQ(p.menuTaps, 1);

  // The info button comes back 2200 ms after the close began.
  p.h.advance(closed + 2150 - p.h.e().now());
  p.tap(kInfoButton);
  // Too early at 2150 ms; 100 ms later the same tap brings up the card. Two openings and one close
  // give the counts at the end.
  EXPECT_EQ(p.info->card(), nullptr);
  p.h.advance(100);
  p.tap(kInfoButton);
  EXPECT_NE(p.info->card(), nullptr);
  EXPECT_EQ(p.detached, 2);
  EXPECT_EQ(p.reattached, 1);
}

TEST(InfoScreen, TwentyVisitsLeaveTheEngineAsTheyFoundIt) {
  Parents p;
  p.armed();
  const std::string before = pending(p.h.e());
  for (int i = 0; i < 20; ++i) {
    p.openScreen();
    // Runs from 0 to 19 * 137 = 2603 ms, the last visits reaching past the start of the vote
    // icon's wobble after 2330 ms.
    p.h.advance(137.0 * i);  // closes during every stage of the pop-in and the wobble
    p.tap(kCloseButton);
    // Must exceed the 2200 ms the info button needs to return, or the next openScreen() would tap
    // a button that is not armed.
    p.h.advance(3000);
  }
  EXPECT_EQ(pending(p.h.e()), before);
  EXPECT_EQ(p.urls().size(), 0u);
}

TEST(InfoScreen, MenuDestroyedWhileItIsOpenLeavesNothing) {
  Parents p;
  p.armed();
  // The raw counters, not the text of pending(): destroying the menu also removes the info button,
  // so the object count cannot match what it was before.
  const auto before = p.h.e().pending();
  p.openScreen();
  p.h.advance(1500);  // wobbles have begun for some icons, not yet for others
  p.info->menuDestroy();
  p.h.advance(2000);
  EXPECT_EQ(p.screenObjects(), 0u);
  EXPECT_EQ(p.h.image("clownbutton.png"), nullptr);
  EXPECT_EQ(p.h.e().pending().timers, before.timers);
  EXPECT_EQ(p.h.e().pending().tweens, before.tweens);
}

// The real menu around it: its option buttons rest while the parents' area is open and
// answer again once the backdrop has gone; the badge cannot be reached meanwhile.
// A motif tapped while the info button still fades in does not keep it dead: it answers
// from about 4000 ms, and a card opened in the launch's last moments leaves with the menu.
TEST(InfoScreen, InTheMenuAMotifTapLeavesAFadingButtonToBeArmed) {
  testing::MenuRun m;
  // The launch takes about 950 ms, so a motif tapped at 3300 brings the puzzle at about 4250. That
  // leaves a short gap after the button is armed in which the card can still be opened, and 4100
  // falls into it.
  m.at(3300);
  m.tap({testing::MenuRun::kCentreX, testing::MenuRun::kCentreY});
  m.at(4100);
  ASSERT_TRUE(m.h.image("clownbutton.png")->hasTouchHandler());
  m.tap(kInfoButton);
  EXPECT_NE(m.h.image("zanduad.jpg"), nullptr);
  m.at(5500);
  EXPECT_EQ(m.arrivals["puzzle_1"].size(), 1u);
  EXPECT_EQ(m.h.image("zanduad.jpg"), nullptr);
}

TEST(InfoScreen, InTheMenuTheButtonsAnswerAgainOnceTheBackdropHasGone) {
  testing::MenuRun m;
  // Looks the picture up on each call and reads its flag, so the comparisons below see the state
  // at that moment.
  auto rotationOn = [&] { return m.h.image("piecerotbutton.png")->getBool("on"); };
  auto squeezes = [&] { return m.sounds("squeeze-toy-1.wav"); };
  m.at(4100);
  const bool on = rotationOn();
  m.tap(kInfoButton);
  ASSERT_NE(m.h.image("zanduad.jpg"), nullptr);
  m.tap(kCloseZone);
  m.at(7500);
  m.tap(testing::MenuRun::kRotationButton);
  const size_t squeezed = squeezes();
  m.tap({53.5f, 53.5f});  // the more-games badge
  // Gives a delayed reaction to either tap time to show before the flag and the sound count are
  // compared.
  m.h.advance(2000);
  EXPECT_EQ(rotationOn(), on);
  EXPECT_EQ(squeezes(), squeezed);

  m.tap(kCloseButton);
  // Taken with since() because at() counts from the start of the run, not from the engine's clock.
  const engine::Ms closed = m.since();
  m.at(closed + 1800);
  m.tap(testing::MenuRun::kRotationButton);
  EXPECT_EQ(rotationOn(), on);
  m.at(closed + 1900);
  EXPECT_EQ(m.h.image("infoscreen.png"), nullptr);
  m.tap(testing::MenuRun::kRotationButton);
  EXPECT_EQ(rotationOn(), !on);
  m.tap(testing::MenuRun::kPieceButton);
  // Nine is one step on from the starting four, so this was the first tap to reach the piece
  // button.
  EXPECT_EQ(m.h.game().scenes().piecenum, 9);
  m.at(closed + 2300);
  m.tap(kInfoButton);
  EXPECT_NE(m.h.image("zanduad.jpg"), nullptr);
}

}  // namespace
}  // namespace tilly

namespace tilly {
namespace {

// The name of what takes a touch at `p` first ("" for an object without one, "none").
std::string takerAt(testing::MenuRun& m, engine::Point p) {
  const auto hits = m.h.e().input().hitTest(p);
  if (hits.empty()) return "none";
  auto it = hits.front()->fields.find("name");
  return it != hits.front()->fields.end() ? std::get<std::string>(it->second) : "";
}

// The visible screen's corners, just inside.
std::vector<engine::Point> screenCorners(const engine::Stage& s) {
  const float x0 = s.screenOriginX() + 1, y0 = s.screenOriginY() + 1;
  const float x1 = s.contentWidth() - s.screenOriginX() - 1;
  const float y1 = s.contentHeight() - s.screenOriginY() - 1;
  return {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
}

// On screens of every shape the card and the info screen are drawn to the screen's edges
// and take every touch there: the badge pinned to the top-left corner, outside their
// pictures on a wide or a tall screen, never answers through them.
TEST(InfoScreen, TheCardAndTheScreenTakeEveryTouchAtEveryShape) {
  for (auto [w, h] : {std::pair{2520, 1080}, {390, 844}, {1200, 60}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    testing::MenuRun m;
    m.h.e().stage().setScreen(w, h);  // without drawing, the stage is told the screen's size
    m.h.game().parentGate = false;
    m.at(4500);
    const auto& stage = m.h.e().stage();
    const engine::Point badge{stage.screenOriginX() + 53.5f, stage.screenOriginY() + 53.5f};
    auto button = m.h.image("clownbutton.png");
    ASSERT_NE(button, nullptr);
    m.tap({button->x, button->y});
    ASSERT_NE(m.h.image("zanduad.jpg"), nullptr);
    for (engine::Point p : screenCorners(stage)) {
      const std::string taker = takerAt(m, p);
      EXPECT_TRUE(taker == "zanduad" || taker == "screenshield")
          << taker << " at " << p.x << ", " << p.y;
    }
    m.tap(kCloseZone);
    m.h.advance(3000);
    ASSERT_NE(m.h.image("infoscreen.png"), nullptr);
    for (engine::Point p : screenCorners(stage)) {
      const std::string taker = takerAt(m, p);
      EXPECT_TRUE(taker == "infoscreen" || taker == "screenshield")
          << taker << " at " << p.x << ", " << p.y;
    }
    m.tap(badge);
    m.h.advance(2000);
    EXPECT_EQ(m.sounds("squeeze-toy-1.wav"), 0u);
    EXPECT_TRUE(m.h.events<engine::events::Url>().empty());
  }
}

}  // namespace
}  // namespace tilly
