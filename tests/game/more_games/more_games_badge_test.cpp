// The more-games badge: where it sits, how its icon cycles, when it answers a tap, and
// that nothing of it outlives deletewerbung.
#include "game/more_games/more_games_badge.hpp"

#include <gtest/gtest.h>

#include "engine/audio/audio.hpp"
#include "engine/core/random.hpp"
#include "engine/core/types.hpp"
#include "engine/display/display.hpp"
#include "engine/display/object.hpp"
#include "engine/display/sprite.hpp"
#include "engine/display/stage.hpp"
#include "engine/input/touch.hpp"
#include "game/settings.hpp"
#include "tests/support/harness.hpp"

namespace tilly {
namespace {

using engine::Phase;
using testing::Harness;

// Runs the badge on a headless engine and checks its place, its icon's animation, its answer to
// touches and its removal. Each test builds a Badge, moves the harness's clock forward and reads
// back what was recorded: sounds, opened addresses, events, timers and objects. Nearly everything
// hangs on two moments: 600 ms after showing, when the badge starts to answer, and the end of the
// squeeze sound plus 50 ms, when the page opens.
engine::HeadlessOptions screen(int w = 960, int h = 640) {
  engine::HeadlessOptions o;
  o.screenWidth = w;
  o.screenHeight = h;
  o.render = false;
  return o;
}

// The badge on a bare group of its own, as the menu shows it.
struct Badge {
  explicit Badge(engine::HeadlessOptions options = screen(), uint64_t seed = 1)
      : h(std::move(options), seed, false), moreGames(h.game()) {
    h.game().parentGate = false;  // the page as it opens once a grown-up is through
    view = h.e().display().newGroup();
    moreGames.showwerbung(*view);
  }
  engine::Point centre() const { return {moreGames.badge()->x, moreGames.badge()->y}; }
  void touch(Phase phase, engine::Point p) { h.touch(phase, p.x, p.y); }
  void tapBadge() {
    touch(Phase::Began, centre());
    touch(Phase::Ended, centre());
  }
  size_t squeezes() const {
    // Kept in a local so that begin and end belong to the same list.
    auto s = h.sounds();
    return std::count(s.begin(), s.end(), "squeeze-toy-1.wav");
  }
  size_t newGameSounds() const {
    auto s = h.sounds();
    return std::count(s.begin(), s.end(), "werbung/Sounds_NewGameAvailable.wav");
  }
  engine::Ms squeezeLength() {
    // The length is asked of the audio backend, so the tests that wait for the squeeze follow the
    // sound file if it changes.
    auto sound = h.e().audio().load("squeeze-toy-1.wav");
    return h.e().backend().audio->length(sound.id);
  }
  // The order of these members matters: moreGames is built from h.game(), so h must come first,
  // and as members are destroyed in reverse, h also goes last.
  Harness h;
  std::shared_ptr<engine::Group> view;
  MoreGamesBadge moreGames;
};

// A seed whose first draw from 1 to 6 is 3: the badge's own draw plays the new-game sound.
uint64_t seedThatPlaysTheNewGameSound() {
  // The seed found is right for the badge only as long as nothing else draws from the harness's
  // generator before it does.
  for (uint64_t seed = 1;; ++seed) {
    engine::Random r(seed);
    if (r.range(1, 6) == 3) return seed;
  }
}

TEST(MoreGamesBadge, SitsInTheTopLeftCornerOfTheVisibleScreenWithTheIconOnTop) {
  for (auto [w, hgt] : {std::pair{960, 640}, std::pair{1136, 640}, std::pair{1024, 768}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(hgt));
    Badge b(screen(w, hgt));
    auto& stage = b.h.e().stage();
    const auto& badge = *b.moreGames.badge();
    const auto& icon = *b.moreGames.icon();
    // 53.5 is half the badge's width of 107, so its left edge lies on the edge of the visible
    // screen.
    EXPECT_FLOAT_EQ(badge.x, stage.screenOriginX() + 53.5f);
    EXPECT_FLOAT_EQ(badge.y, stage.screenOriginY() + 53.5f);
    EXPECT_FLOAT_EQ(badge.width(), 107);
    EXPECT_FLOAT_EQ(icon.x, badge.x - 0.5f);
    EXPECT_FLOAT_EQ(icon.y, badge.y - 4.5f);
    ASSERT_EQ(b.view->numChildren(), 2u);
    EXPECT_EQ(b.view->child(1), b.moreGames.icon());
  }
}

TEST(MoreGamesBadge, IconCyclesThroughItsSequenceOncePerMinute) {
  Badge b;
  auto& icon = static_cast<engine::Sprite&>(*b.moreGames.icon());
  EXPECT_EQ(icon.sequence(), "iconanim");
  EXPECT_TRUE(icon.isPlaying());
  // (time into the pass, frame shown): 2400 ms a step, frames 23 and 21 twice.
  const std::vector<std::pair<engine::Ms, int>> steps = {
      {100, 23},  {4700, 23},  {4900, 21},  {9500, 21},  {9700, 22},  {12100, 9},
      {26500, 1}, {45700, 15}, {55300, 20}, {57700, 19}, {60100, 23}, {65000, 21}};
  for (auto [at, frame] : steps) {
    // The table holds times since the start while advance() takes a distance, so the rows must
    // stay in rising order. A pass is 25 steps of 2400 ms, 60000 ms in all: 65000 is 5000 into the
    // second pass, step 2, which shows frame 21 as 4900 did.
    b.h.advance(at - b.h.e().now());
    EXPECT_EQ(icon.frame(), frame) << "at " << at << " ms";
  }
}

TEST(MoreGamesBadge, AnswersOnlyFrom600Ms) {
  Badge b;
  b.h.advance(500);
  b.tapBadge();
  b.h.advance(50);
  EXPECT_EQ(b.squeezes(), 0u);
  // The clock now stands past 600 ms; the first tap, at 500, came too early and made no sound.
  b.h.advance(100);
  b.tapBadge();
  EXPECT_EQ(b.squeezes(), 1u);
}

TEST(MoreGamesBadge, TapSqueezesThenOpensOurPageOnceTheSoundHasPlayedOut) {
  Badge b;
  b.h.advance(700);
  const engine::Ms length = b.squeezeLength();
  // With a length of 0 the half-way tap below would not fall inside the squeeze.
  ASSERT_GT(length, 0);
  b.tapBadge();
  const engine::Ms tapped = b.h.e().now();
  EXPECT_TRUE(b.moreGames.badge()->getBool("active"));

  // A second tap while it squeezes does nothing.
  b.h.advance(length / 2);
  b.tapBadge();
  // The two halves and 40 ms end just short of the 50 ms pause after the sound, so no page may be
  // open yet; the 100 ms that follow carry the clock past it.
  b.h.advance(length / 2 + 40);
  EXPECT_TRUE(b.h.backend().openedUrls().empty());

  b.h.advance(100);
  ASSERT_EQ(b.h.backend().openedUrls(),
            (std::vector<std::string>{std::string(settings::kDeveloperPage)}));
  auto urls = b.h.events<engine::events::Url>();
  ASSERT_EQ(urls.size(), 1u);
  EXPECT_GE(urls[0].t, tapped + length + 50);
  EXPECT_LE(urls[0].t, tapped + length + 50 + 3 * engine::kFrameMs);
  EXPECT_EQ(b.squeezes(), 1u);
  EXPECT_EQ(b.h.count(&engine::events::Analytics::name, "Opened RATE APP!"), 1u);
  EXPECT_EQ(b.h.count(&engine::events::Console::text, "now showing the rateapp window!"), 1u);
  EXPECT_FALSE(b.moreGames.badge()->getBool("active"));

  // And it listens again.
  b.tapBadge();
  b.h.advance(length + 200);
  // The list of opened addresses keeps growing, so the second page makes it 2.
  EXPECT_EQ(b.h.backend().openedUrls().size(), 2u);
}

TEST(MoreGamesBadge, OnlyATouchThatBeganOnTheBadgeCounts) {
  struct Case {
    const char* name;
    bool beganOnBadge, endedOnBadge;
    Phase end;
    bool opens;
  };
  const Case cases[] = {
      {"tap", true, true, Phase::Ended, true},
      {"lifted elsewhere", true, false, Phase::Ended, true},
      {"cancelled elsewhere", true, false, Phase::Cancelled, true},
      {"began elsewhere", false, true, Phase::Ended, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Badge b;
    b.h.advance(700);
    const engine::Point away{300, 220};
    // Where the touch begins decides: once begun on the badge it opens the page even when lifted
    // or cancelled elsewhere, and ending on the badge does not help one that began away from it.
    b.touch(Phase::Began, c.beganOnBadge ? b.centre() : away);
    b.touch(Phase::Moved, {200, 200});
    b.touch(c.end, c.endedOnBadge ? b.centre() : away);
    // Well past the sound and its 50 ms pause, so a count of 0 means the page is not coming, not
    // that it is late.
    b.h.advance(b.squeezeLength() + 200);
    EXPECT_EQ(b.h.backend().openedUrls().size(), c.opens ? 1u : 0u);
    EXPECT_EQ(b.squeezes(), c.opens ? 1u : 0u);
  }
}

TEST(MoreGamesBadge, PlaysTheNewGameSoundAt600MsWhenItsDrawIsThree) {
  Badge b(screen(), seedThatPlaysTheNewGameSound());
  b.h.advance(575);
  EXPECT_EQ(b.newGameSounds(), 0u);
  // 575 + 40 = 615, so the sound has to start between the two checks, around 600.
  b.h.advance(40);
  EXPECT_EQ(b.newGameSounds(), 1u);
}

TEST(MoreGamesBadge, NothingOfItFiresAfterDeletewerbung) {
  struct Case {
    const char* name;
    engine::Ms deleteAt;
    bool tap;
  };
  for (const Case& c :
       {Case{"while waiting to arm", 300, false}, Case{"while squeezing", 700, true}}) {
    SCOPED_TRACE(c.name);
    Badge b(screen(), seedThatPlaysTheNewGameSound());
    // Taken before the clock moves, while the arming timer still waits; the counts at the end are
    // measured against this.
    const auto before = b.h.e().pending();
    const size_t objects = b.h.e().objectCount();
    b.h.advance(c.deleteAt);
    if (c.tap) b.tapBadge();
    b.moreGames.deletewerbung();
    b.h.advance(5000);

    // Deleting at 700 comes after the new-game sound was played, and the record keeps it; deleting
    // at 300 must stop it from playing at all.
    EXPECT_EQ(b.newGameSounds(), c.deleteAt > 600 ? 1u : 0u);
    EXPECT_TRUE(b.h.backend().openedUrls().empty());
    EXPECT_TRUE(b.h.events<engine::events::Analytics>().empty());
    EXPECT_EQ(b.view->numChildren(), 0u);
    // The badge and its icon are the two objects gone; the group they sat in belongs to the test
    // and stays.
    EXPECT_EQ(b.h.e().objectCount(), objects - 2);
    // One timer fewer in both cases: at 300 the deletion has to cancel it, at 700 it has already
    // fired. A timer left over from the squeeze would show here as well.
    EXPECT_EQ(b.h.e().pending().timers, before.timers - 1);  // the arming timer
    EXPECT_EQ(b.h.e().audio().playing(), 0u);
  }
}

}  // namespace
}  // namespace tilly
