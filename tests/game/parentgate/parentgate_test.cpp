// The parents' gate on the real menu: every way out of the game, each tried with the gate
// passed, failed and closed; what goes out, `rated`, and that nothing is left behind.
#include "game/parentgate/parentgate.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>

#include "engine/core/types.hpp"
#include "engine/display/stage.hpp"
#include "engine/input/touch.hpp"
#include "engine/loop/leak_check.hpp"
#include "engine/platform/services.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/rateapp/rateapp.hpp"
#include "game/settings.hpp"
#include "tests/support/menu_run.hpp"

namespace tilly {
namespace {

using testing::MenuRun;

// Drives a real menu to each tap that would leave the game and answers the parents' gate in three
// ways. waysOut() lists the exits as a pair of steps, reach and take, so the main test can count
// listeners and objects between them. answerGate() reads the expected sum from the open gate and
// presses keys found by their fields. What went out is read from the recorded url, mail and
// analytics events. Three smaller tests cover the sums drawn, a scene change under the gate and a
// second question.
constexpr engine::Point kInfoButton{424, 275};
// With the promotion card up, a tap here leads on to the info screen, while a tap on kCardMiddle
// is itself a way out.
constexpr engine::Point kCardCorner{440, 20};
constexpr engine::Point kCardMiddle{240, 200};
constexpr engine::Point kBadge{53.5f, 53.5f};

// Fields hold values of several types, so the string type is tested before std::get, which would
// throw on another. The first match is returned, or null when there is none.
engine::ObjectRef named(MenuRun& m, const std::string& name) {
  auto all = m.h.find([&](const engine::DisplayObject& o) {
    auto it = o.fields.find("name");
    return it != o.fields.end() && std::get_if<std::string>(&it->second) &&
           std::get<std::string>(it->second) == name;
  });
  return all.empty() ? nullptr : all.front();
}

// The count() test comes first so that an object without a digit can't pass for a key, whatever
// getInt gives for a missing field.
engine::ObjectRef key(MenuRun& m, int digit) {
  auto all = m.h.find([&](const engine::DisplayObject& o) {
    return o.fields.count("digit") && o.getInt("digit") == digit;
  });
  return all.empty() ? nullptr : all.front();
}

// A failed ASSERT returns from this helper alone; the calling test runs on and fails in its later
// expectations.
void press(MenuRun& m, const engine::ObjectRef& o) {
  ASSERT_NE(o, nullptr);
  m.h.tap(o->x, o->y);
}

// Gives -1 with no gate on screen. Real sums start at 10, so answerGate() can tell the two apart.
int answer(MenuRun& m) {
  auto gate = named(m, "parentgate");
  return gate ? gate->getInt("answer") : -1;
}

enum class Outcome { Passed, Failed, Closed };

// Types the sum digit by digit. For 13, passing presses 1 and 3, failing presses 1 and 4: the
// first digit is right, so the gate has to judge the whole answer. The last % 10 keeps the wrong
// digit on the keypad.
void answerGate(MenuRun& m, Outcome outcome) {
  const int sum = answer(m);
  ASSERT_GE(sum, 10) << "the gate is not open";
  switch (outcome) {
    case Outcome::Passed:
      press(m, key(m, sum / 10));
      press(m, key(m, sum % 10));
      break;
    case Outcome::Failed:
      press(m, key(m, sum / 10));
      press(m, key(m, (sum % 10 + 1) % 10));
      break;
    case Outcome::Closed:
      press(m, named(m, "parentgateclose"));
      break;
  }
}

// The info screen at rest, with every icon answering.
void openInfoScreen(MenuRun& m) {
  m.at(4500);
  m.tap(kInfoButton);
  m.tap(kCardCorner);
  // Lets the screen settle, so the counts taken after reach don't include objects still on their
  // way.
  m.h.advance(3000);
}

struct WayOut {
  std::string name;
  std::function<void(MenuRun&)> reach;  // up to the last tap
  // Called a second time after a refusal, so it must work again from the state that the closed
  // gate leaves.
  std::function<void(MenuRun&)> take;   // the tap that would leave the game
  std::string address;                  // what goes out when passed ("" = the mail draft)
  std::string analytics;                // the event logged once it has gone out, if any
  // Marks the exit that sets `rated`. The test puts it to 0 first, so a 1 afterwards proves it was
  // written; for the others it is expected to stay 1.
  bool rates = false;
};

std::vector<WayOut> waysOut() {
  using namespace settings;
  auto nothing = [](MenuRun&) {};
  std::vector<WayOut> out = {
      {"the rate prompt's OK", nothing,
       [](MenuRun& m) {
         rateApp(m.h.game()).showrateapp();
         m.h.e().services().pressAlertButton(1);
       },
       std::string(kDeveloperPage), "Opened RATE APP!", true},
      {"the promotion card",
       [](MenuRun& m) {
         m.at(4500);
         m.tap(kInfoButton);
       },
       [](MenuRun& m) { m.tap(kCardMiddle); }, std::string(kDeveloperPage), ""},
      {"the more-games badge", [](MenuRun& m) { m.at(6000); },
       [](MenuRun& m) {
         m.tap(kBadge);
         m.h.advance(2000);  // the squeeze plays out, then the gate opens
       },
       std::string(kDeveloperPage), "Opened RATE APP!"},
      {"tell a friend", openInfoScreen,
       [](MenuRun& m) {
         m.tap({390, 190});
       },
       "", ""},
  };
  struct Link {
    const char* icon;
    engine::Point at;
    std::string_view address;
  };
  const Link links[] = {
      {"icon_twitter", {164, 256}, kMicroblogPage}, {"icon_facebook", {244, 256}, kSocialPage},
      {"icon_vote", {324, 256}, kReviewPage},       {"icon_website", {84, 256}, kWebsite},
      {"icon_game1", {118, 113}, kDeveloperPage},   {"icon_game2", {198, 113}, kDeveloperPage},
      {"icon_game3", {278, 113}, kDeveloperPage},   {"icon_game4", {358, 113}, kDeveloperPage},
      {"icon_game5", {294, 185}, kDeveloperPage},   {"icon_game6", {224, 185}, kDeveloperPage},
      {"icon_game7", {154, 185}, kDeveloperPage},   {"icon_moregames", {77, 182}, kDeveloperPage},
  };
  for (const Link& l : links)
    out.push_back({l.icon, openInfoScreen, [at = l.at](MenuRun& m) { m.tap(at); },
                   std::string(l.address), "?"});
  return out;
}

size_t goneOut(MenuRun& m) {
  return m.h.events<engine::events::Url>().size() + m.h.events<engine::events::Mail>().size();
}

TEST(ParentGate, EveryWayOutWaitsForTheGrownUp) {
  for (const WayOut& way : waysOut()) {
    for (Outcome outcome : {Outcome::Passed, Outcome::Failed, Outcome::Closed}) {
      SCOPED_TRACE(way.name + (outcome == Outcome::Passed   ? ", passed"
                               : outcome == Outcome::Failed ? ", failed"
                                                            : ", closed"));
      MenuRun m;
      if (way.rates) m.h.game().rated = 0;
      way.reach(m);
      const size_t listeners = m.h.e().pending().listeners;
      const size_t objects = m.h.e().objectCount();
      way.take(m);
      ASSERT_TRUE(parentGateOpen(m.h.game()));
      EXPECT_EQ(goneOut(m), 0u) << "out before the gate was answered";
      const size_t analytics = m.h.events<engine::events::Analytics>().size();

      answerGate(m, outcome);
      EXPECT_FALSE(parentGateOpen(m.h.game()));
      EXPECT_EQ(m.h.e().pending().listeners, listeners);
      if (outcome == Outcome::Passed) {
        ASSERT_EQ(goneOut(m), 1u);
        if (way.address.empty()) {
          EXPECT_EQ(m.h.events<engine::events::Mail>().front().subject, "Look What I'm playing!");
        } else {
          EXPECT_EQ(m.h.events<engine::events::Url>().front().address, way.address);
        }
        if (!way.analytics.empty()) {
          ASSERT_EQ(m.h.events<engine::events::Analytics>().size(), analytics + 1);
          if (way.analytics != "?") {
            EXPECT_EQ(m.h.events<engine::events::Analytics>().back().name, way.analytics);
          }
        }
        EXPECT_EQ(m.h.game().rated, 1);
      } else {
        EXPECT_EQ(goneOut(m), 0u);
        EXPECT_EQ(m.h.events<engine::events::Analytics>().size(), analytics);
        EXPECT_EQ(m.h.game().rated, way.rates ? 0 : 1);
        // The screen is as it was before the tap (an icon's press bounce aside).
        EXPECT_EQ(m.h.e().objectCount(), objects);
        // And the way out answers again.
        m.h.advance(1000);
        way.take(m);
        EXPECT_TRUE(parentGateOpen(m.h.game())) << "the way out did not answer again";
        answerGate(m, Outcome::Closed);
      }
      // Nothing of the gate or of what it held back outlives the menu.
      m.h.goTo("puzzle_1");
      EXPECT_EQ(engine::describe(engine::findLeaks(m.h.e())), "");
    }
  }
}

// What a child could learn from the card or the keys: nothing. The answer's digits take
// every value (the first 2 to 9), no digit shown is the answer's first, and each key place
// holds each digit as often as another.
TEST(ParentGate, QuestionsLeaveNoDigitOrKeyPlaceToLearn) {
  MenuRun m;
  constexpr int kQuestions = 8000;
  std::set<int> answers;
  int placeHolds[10][10] = {};
  for (int i = 0; i < kQuestions; ++i) {
    const GateQuestion q = drawGateQuestion(m.h.game());
    ASSERT_TRUE(q.a >= 10 && q.b >= 10 && q.answer() <= 99) << q.a << " + " << q.b;
    ASSERT_NE(q.answer() / 10, q.a / 10);
    ASSERT_NE(q.answer() / 10, q.b / 10);
    answers.insert(q.answer());
    std::set<int> digits(q.keys.begin(), q.keys.end());
    ASSERT_EQ(digits.size(), 10u);
    for (int place = 0; place < 10; ++place) ++placeHolds[place][q.keys[place]];
  }
  EXPECT_EQ(answers.size(), 80u);  // 20 to 99
  for (int place = 0; place < 10; ++place)
    for (int digit = 0; digit < 10; ++digit)
      EXPECT_NEAR(placeHolds[place][digit], kQuestions / 10, kQuestions / 40)
          << "digit " << digit << " at place " << place;
}

// A child who cannot read the sum taps: at random, one spot again and again, or a pattern.
// None passes more often than a random answer does (once in a hundred); the bound is twice
// that, far above chance, where a gate with keys in fixed places let one spot through in
// one question in eight. TILLY_GATE_QUESTIONS runs more questions and prints the rates.
TEST(ParentGate, NoTappingPassesMoreOftenThanARandomAnswer) {
  const char* more = std::getenv("TILLY_GATE_QUESTIONS");
  const int questions = more ? std::max(1, std::atoi(more)) : 4000;
  MenuRun m;
  m.at(1500);
  auto& game = m.h.game();
  // Two taps at key places (0 to 9, row by row), or -1 for a place drawn at random.
  struct Way {
    std::string name;
    int first, second;
  };
  std::vector<Way> ways = {{"random places", -1, -1}, {"two neighbours", 0, 1}, {"a column", 2, 7}};
  for (int place = 0; place < 10; ++place)
    ways.push_back({"place " + std::to_string(place) + " drummed", place, place});
  for (const Way& way : ways) {
    int passes = 0;
    for (int i = 0; i < questions; ++i) {
      bool passed = false;
      askParent(game, [&] { passed = true; });
      ASSERT_TRUE(parentGateOpen(game));
      for (int place : {way.first, way.second}) {
        if (!parentGateOpen(game)) break;
        const engine::Point at = gateKeyPlace(place < 0 ? game.random(0, 9) : place);
        m.h.e().touch(engine::Phase::Began, at.x, at.y);
        m.h.e().touch(engine::Phase::Ended, at.x, at.y);
      }
      if (parentGateOpen(game)) answerGate(m, Outcome::Closed);
      passes += passed;
    }
    const double rate = double(passes) / questions;
    if (more)
      std::printf("%-20s %6d of %d passed: %.3f %%\n", way.name.c_str(), passes, questions,
                  100 * rate);
    EXPECT_LE(rate, 0.02) << way.name;
  }
}

// A grown-up at a keyboard types the answer; a wrong digit turns the gate away as a wrong
// key does, and with no gate open a digit does nothing.
TEST(ParentGate, DigitsTypedOnAKeyboardAnswerIt) {
  MenuRun m;
  m.at(1500);
  auto& e = m.h.e();
  e.digitKey(4);
  for (bool right : {true, false}) {
    SCOPED_TRACE(right ? "right" : "wrong");
    int passed = 0, turnedAway = 0;
    askParent(
        m.h.game(), [&] { ++passed; }, [&] { ++turnedAway; });
    const int sum = answer(m);
    e.digitKey(sum / 10);
    EXPECT_TRUE(parentGateOpen(m.h.game()));
    e.digitKey(right ? sum % 10 : (sum + 1) % 10);
    EXPECT_FALSE(parentGateOpen(m.h.game()));
    EXPECT_EQ(passed, right ? 1 : 0);
    EXPECT_EQ(turnedAway, right ? 0 : 1);
    e.digitKey(sum / 10);
    EXPECT_EQ(passed + turnedAway, 1);
  }
}

TEST(ParentGate, ASceneChangeUnderTheGateTakesTheQuestionAway) {
  MenuRun m;
  m.at(1500);
  int passed = 0, turnedAway = 0;
  askParent(
      m.h.game(), [&] { ++passed; }, [&] { ++turnedAway; });
  ASSERT_TRUE(parentGateOpen(m.h.game()));
  // Goes straight to the scene manager, since the gate stands unanswered.
  m.h.game().scenes().gotoScene("puzzle_1");
  m.h.runUntilScene("puzzle_1");
  // Time for a late callback to fire, which the counters would then show.
  m.h.advance(100);
  EXPECT_FALSE(parentGateOpen(m.h.game()));
  // The sum is 0 only if neither callback ran, as both can just count up.
  EXPECT_EQ(passed + turnedAway, 0) << "nothing of a scene that is gone may run";
  EXPECT_EQ(engine::describe(engine::findLeaks(m.h.e())), "");
}

TEST(ParentGate, ASecondQuestionWhileOneIsOpenIsTurnedAway) {
  MenuRun m;
  m.at(1500);
  int first = 0, second = 0;
  askParent(m.h.game(), [&] { ++first; });
  askParent(
      m.h.game(), [&] { ++second; }, [&] { second = -1; });
  // Read without advancing time: the refusal comes within the call itself.
  EXPECT_EQ(second, -1);
  answerGate(m, Outcome::Passed);
  // The refused question neither replaced the open gate nor dropped its callback.
  EXPECT_EQ(first, 1);
}

}  // namespace
}  // namespace tilly

namespace tilly {
namespace {

// The gate's veil covers the visible screen at every shape, however wide or tall (a fixed
// square once left the ends of a 1200x60 strip to the menu), and again after a resize.
TEST(ParentGate, TheVeilTakesEveryTouchOnTheScreenAtEveryShape) {
  for (auto [w, h] : {std::pair{2520, 1080}, {390, 844}, {1200, 60}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    MenuRun m;
    m.h.e().stage().setScreen(w, h);  // without drawing, the stage is told the screen's size
    m.at(4500);
    askParent(m.h.game(), [] {});
    auto& stage = m.h.e().stage();
    for (int resized = 0; resized < 2; ++resized) {
      const float x0 = stage.screenOriginX() + 1, y0 = stage.screenOriginY() + 1;
      const float x1 = stage.contentWidth() - stage.screenOriginX() - 1;
      const float y1 = stage.contentHeight() - stage.screenOriginY() - 1;
      for (engine::Point p : {engine::Point{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}}) {
        const auto hits = m.h.e().input().hitTest(p);
        ASSERT_FALSE(hits.empty());
        EXPECT_EQ(hits.front()->getString("name"), "parentgateveil") << p.x << ", " << p.y;
      }
      stage.setScreen(h, w);  // turned
    }
    answerGate(m, Outcome::Closed);
  }
}

}  // namespace
}  // namespace tilly

namespace tilly {
namespace {

// A key counts only when the finger that came down on it comes up on it: not at its start,
// not when the touch is cancelled (a second finger, the window losing focus), not when the
// finger slides off first.
TEST(ParentGate, AKeyCountsOnlyWhenTheFingerComesUpOnIt) {
  using engine::Phase;
  MenuRun m;
  m.at(1500);
  askParent(m.h.game(), [] {});
  auto k = key(m, answer(m) / 10);
  ASSERT_NE(k, nullptr);
  const engine::Point on{k->x, k->y}, off{k->x, k->y - 60};
  auto typed = [&] {
    return m.h.find([](const engine::DisplayObject& o) { return o.fields.count("typed") > 0; })
        .size();
  };
  struct Case {
    const char* name;
    std::vector<std::pair<Phase, engine::Point>> touch;
    size_t typed;
  };
  const Case cases[] = {
      {"only down", {{Phase::Began, on}}, 0},
      {"cancelled", {{Phase::Cancelled, on}}, 0},
      {"down, then cancelled", {{Phase::Began, on}, {Phase::Cancelled, on}}, 0},
      {"slid off", {{Phase::Began, on}, {Phase::Moved, off}, {Phase::Ended, off}}, 0},
      {"down and up on it", {{Phase::Began, on}, {Phase::Ended, on}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& [phase, p] : c.touch) m.h.e().touch(phase, p.x, p.y);
    EXPECT_TRUE(parentGateOpen(m.h.game()));
    EXPECT_EQ(typed(), c.typed);
  }
}

}  // namespace
}  // namespace tilly
