// The parents' gate on the real menu: every way out of the game, each tried with the gate
// passed, failed and closed; what goes out, `rated`, and that nothing is left behind.
#include "game/parentgate/parentgate.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/loop/leak_check.hpp"
#include "game/rateapp/rateapp.hpp"
#include "game/settings.hpp"
#include "tests/support/menu_run.hpp"
#include "engine/platform/services.hpp"
#include "engine/scene/scene_manager.hpp"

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
         // The prompt's answer is given through the platform services, not by a tap on the stage.
         m.h.e().services->pressAlertButton(1);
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
  // The twelve icons of the info screen differ just in place and address, so they share one reach
  // step and one kind of take.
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
  // The point is copied into the lambda because links is gone once this function returns. The "?"
  // asks for one more analytics event without fixing its name.
  for (const Link& l : links)
    out.push_back({l.icon, openInfoScreen, [at = l.at](MenuRun& m) { m.tap(at); },
                   std::string(l.address), "?"});
  return out;
}

// Adds both channels, so a mail draft sent in place of a page, or beside it, shows up in the
// count.
size_t goneOut(MenuRun& m) { return m.h.events("url").size() + m.h.events("mail").size(); }

TEST(ParentGate, EveryWayOutWaitsForTheGrownUp) {
  for (const WayOut& way : waysOut()) {
    // Sixteen ways out times three outcomes make 48 runs, each on a fresh menu so that no state
    // leaks from one to the next.
    for (Outcome outcome : {Outcome::Passed, Outcome::Failed, Outcome::Closed}) {
      SCOPED_TRACE(way.name + (outcome == Outcome::Passed   ? ", passed"
                               : outcome == Outcome::Failed ? ", failed"
                                                            : ", closed"));
      MenuRun m;
      if (way.rates) m.h.game().rated = 0;
      way.reach(m);
      // Both counts are taken after reach and before take: they describe the screen the gate must
      // give back.
      const size_t listeners = m.h.e().pending().listeners;
      const size_t objects = m.h.e().objectCount();
      way.take(m);
      ASSERT_TRUE(parentGateOpen(m.h.game()));
      EXPECT_EQ(goneOut(m), 0u) << "out before the gate was answered";
      // Counted with the gate already open, so that an event logged by the tap itself isn't
      // mistaken for one logged on passing.
      const size_t analytics = m.h.events("analytics").size();

      answerGate(m, outcome);
      EXPECT_FALSE(parentGateOpen(m.h.game()));
      // Holds for all three outcomes, as the gate's own listeners must go even when it was passed.
      EXPECT_EQ(m.h.e().pending().listeners, listeners);
      if (outcome == Outcome::Passed) {
        // Exactly one event, and an ASSERT, because front() below needs a non-empty list.
        ASSERT_EQ(goneOut(m), 1u);
        if (way.address.empty()) {
          EXPECT_EQ(m.h.events("mail").front().text("subject"), "Look What I'm playing!");
        } else {
          EXPECT_EQ(m.h.events("url").front().text("address"), way.address);
        }
        if (!way.analytics.empty()) {
          ASSERT_EQ(m.h.events("analytics").size(), analytics + 1);
          if (way.analytics != "?") {
            EXPECT_EQ(m.h.events("analytics").back().text("name"), way.analytics);
          }
        }
        EXPECT_EQ(m.h.game().rated, 1);
      } else {
        EXPECT_EQ(goneOut(m), 0u);
        EXPECT_EQ(m.h.events("analytics").size(), analytics);
        // A refused rate prompt leaves the 0 set above, so the player still counts as not having
        // rated.
        EXPECT_EQ(m.h.game().rated, way.rates ? 0 : 1);
        // The screen is as it was before the tap (an icon's press bounce aside).
        EXPECT_EQ(m.h.e().objectCount(), objects);
        // And the way out answers again.
        m.h.advance(1000);
        way.take(m);
        EXPECT_TRUE(parentGateOpen(m.h.game())) << "the way out did not answer again";
        // Closes the gate again before the scene change below, so that the leak check starts from
        // the same state as in the other runs.
        answerGate(m, Outcome::Closed);
      }
      // Nothing of the gate or of what it held back outlives the menu.
      m.h.goTo("puzzle_1");
      // describe() gives an empty text for no leaks; otherwise the failure message names them.
      EXPECT_EQ(engine::describe(engine::findLeaks(m.h.e())), "");
    }
  }
}

TEST(ParentGate, SumsNeedTwoDigitsSoAGuessPassesOnceInAHundred) {
  MenuRun m;
  std::set<std::pair<int, int>> seen;
  // About 60 draws for each of the 33 pairs if they come evenly, enough to meet them all.
  for (int i = 0; i < 2000; ++i) {
    const GateSum s = drawGateSum(m.h.game());
    ASSERT_TRUE(s.a >= 4 && s.a <= 9 && s.b >= 4 && s.b <= 9) << s.a << " + " << s.b;
    ASSERT_GE(s.answer(), 10);
    seen.insert({s.a, s.b});
  }
  EXPECT_EQ(seen.size(), 33u);  // every pair of 4..9 but 4 + 4, 4 + 5 and 5 + 4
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
