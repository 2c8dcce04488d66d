// Services: address rules, events, alerts as a queued modal card, memory trim.
#include "engine/platform/services.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "engine/anim/timer.hpp"
#include "engine/core/log.hpp"
#include "engine/display/display.hpp"
#include "engine/display/stage.hpp"
#include "engine/input/touch.hpp"
#include "engine/loop/engine.hpp"

namespace engine {
namespace {

// Stands in for the system: it records what reaches it and gives fixed answers, so a test can tell
// a call the services refused from one they passed on.
class FakePlatform : public Platform {
 public:
  bool openUrl(const std::string& a) override {
    opened.push_back(a);
    return true;
  }
  bool composeMail(const MailDraft& d) override {
    mails.push_back(d);
    // The draft is recorded even when the answer is false, so a test can play a system without
    // working mail.
    return mailOk;
  }
  SaveResult savePicture(const Pixels&) override {
    return SaveResult::written("/pics/tilly-1.png");
  }
  std::string language() override { return "de-AT"; }
  std::string osVersion() override { return "7.1"; }
  LocalTime localTime() override { return {21, 30}; }
  std::vector<std::string> opened;
  std::vector<MailDraft> mails;
  bool mailOk = true;
};

// The platform is declared before the engine that is given its address, so it is built first and
// destroyed last.
struct ServicesTest : ::testing::Test {
  FakePlatform platform;
  Engine e{Backend{nullptr, nullptr, &platform}, EngineOptions{}};
  std::vector<Event> events;
  void SetUp() override {
    // The events hook keeps a copy of each event in the order reported; the tests index into that
    // order.
    e.events = [this](const Event& event) { events.push_back(event); };
  }
  // Event i, which must be of that kind (std::get fails the test otherwise).
  template <class Kind>
  const Kind& told(size_t i) const {
    // at() throws when fewer events came than the test expects, so a missing event fails the test
    // instead of reading past the end.
    return std::get<Kind>(events.at(i));
  }
};

TEST_F(ServicesTest, OnlyHttpAndHttpsAddressesAreOpened) {
  EXPECT_TRUE(e.services().openUrl("https://example.org/a"));
  EXPECT_TRUE(e.services().openUrl("HTTP://example.org/b"));
  EXPECT_FALSE(e.services().openUrl("file:///etc/passwd"));
  EXPECT_FALSE(e.services().openUrl("javascript:alert(1)"));
  EXPECT_FALSE(e.services().openUrl("itms-apps://x"));
  EXPECT_EQ(platform.opened,
            (std::vector<std::string>{"https://example.org/a", "HTTP://example.org/b"}));
  // Five addresses were tried and two opened; a refused one leaves no event.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(told<events::Url>(0).address, "https://example.org/a");
}

TEST_F(ServicesTest, MailAnalyticsAndSaveAreReported) {
  // The platform turns the mail down, yet the request is still reported as event 0.
  platform.mailOk = false;
  EXPECT_FALSE(e.services().composeMail({"a@b.c", "Hi", "Look \"here\"", "/tmp/x.png", "image"}));
  const auto level = log::level();
  // Verbose lets the start message through whatever level was set before; the old level is put
  // back so that later tests keep theirs.
  log::setLevel(log::Level::Verbose);
  ::testing::internal::CaptureStderr();
  e.services().analyticsStart("KEY");
  const std::string said = ::testing::internal::GetCapturedStderr();
  log::setLevel(level);
  EXPECT_TRUE(e.services().analyticsStarted());
  // The log a parent may read names no id and says where the events go.
  EXPECT_EQ(said.find("KEY"), std::string::npos) << said;
  EXPECT_NE(said.find("stay on this computer"), std::string::npos) << said;
  e.services().analyticsLog("User started the game");
  std::optional<SaveResult> r;
  e.services().savePicture(Pixels{1, 1, {0, 0, 0, 255}},
                           [&](const SaveResult& saved) { r = saved; });
  // The result comes through the callback, so the save has to be finished before r is read.
  e.services().finishSaves(true);
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->ok);
  // Mail, analytics and save give one event each, in the order of the calls; starting analytics
  // gives none.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(told<events::Mail>(0).body, "Look \"here\"");
  EXPECT_EQ(told<events::Mail>(0).attachment, "/tmp/x.png");
  EXPECT_EQ(told<events::Analytics>(1).name, "User started the game");
  EXPECT_TRUE(told<events::Save>(2).ok);
  EXPECT_EQ(e.services().language(), "de-AT");
  EXPECT_EQ(e.services().localTime().hour, 21);
}

TEST_F(ServicesTest, AlertsQueueAndRunTheirCompletionAsTheApp) {
  std::vector<std::string> answers;
  // 99 is neither the asking owner, 4, nor the expected 0, so the check below shows that the
  // completion really set it.
  OwnerId owner = 99;
  e.runAs(4, [&] {
    e.services().showAlert({"Rate", "Do you like it?", {"OK", "Later"}, [&](int b) {
                              answers.push_back("first " + std::to_string(b));
                              owner = e.currentOwner();
                            }});
    e.services().showAlert(
        {"Saved", "", {"OK"}, [&](int b) { answers.push_back("second " + std::to_string(b)); }});
  });
  ASSERT_TRUE(e.services().alertOpen());
  EXPECT_EQ(e.services().openAlert()->title, "Rate");
  ASSERT_EQ(events.size(), 1u);  // only the open one is reported
  EXPECT_EQ(told<events::Alert>(0).buttons, (std::vector<std::string>{"OK", "Later"}));
  // Buttons count from 1, so with two of them 3 is refused, and the alert stays open for the
  // presses below.
  EXPECT_FALSE(e.services().pressAlertButton(3));
  e.cancelOwnedBy(4);  // the scene that asked is gone; the answer still comes
  EXPECT_TRUE(e.services().pressAlertButton(2));
  // The completion runs as owner 0, not as the cancelled owner 4, which is why its answer still
  // arrives.
  EXPECT_EQ(owner, 0u);
  // Closing the first alert opens the queued one, and only then is that one reported.
  EXPECT_EQ(events.size(), 2u);
  EXPECT_EQ(e.services().openAlert()->title, "Saved");
  EXPECT_TRUE(e.services().pressAlertButton(1));
  EXPECT_FALSE(e.services().alertOpen());
  EXPECT_FALSE(e.services().pressAlertButton(1));
  EXPECT_EQ(answers, (std::vector<std::string>{"first 2", "second 1"}));
}

TEST_F(ServicesTest, OpenAlertSwallowsTouchesAndTimeGoesOn) {
  int sceneTouches = 0, timer = 0;
  // The rectangle is centred on the content and covers all 480 x 320 of it, so a touch the alert
  // let through would be counted wherever it landed.
  auto bg = e.display().newRect(nullptr, 240, 160, 480, 320);
  bg->setTouchHandler([&](DisplayObject&, const TouchEvent&) { return ++sceneTouches > 0; });
  e.timers().after(100, [&] { ++timer; });
  int answer = 0;
  e.services().showAlert({"T", "M", {"OK"}, [&](int b) { answer = b; }});
  // A tap in the corner, away from the card, neither reaches the scene nor answers the alert.
  e.touch(Phase::Began, 10, 10);
  e.touch(Phase::Ended, 10, 10);
  e.advance(200);
  EXPECT_EQ(sceneTouches, 0);
  EXPECT_EQ(timer, 1);
  EXPECT_EQ(answer, 0);
  EXPECT_TRUE(e.services().alertOpen());
  // Released on its button: it answers.
  Point button{};
  bool found = false;
  // The button is found by tapping across the lower half in steps of 4 by 1 units, so the test
  // doesn't depend on the card's layout. Both loops stop at the first answer: with the alert gone,
  // a further tap would reach the rectangle and spoil the count below.
  for (float y = 160; y < 320 && !found; y += 1)
    for (float x = 100; x < 380 && !found; x += 4) {
      e.touch(Phase::Began, x, y);
      e.touch(Phase::Ended, x, y);
      if (answer) {
        button = {x, y};
        found = true;
      }
    }
  EXPECT_TRUE(found);
  EXPECT_EQ(answer, 1);
  EXPECT_FALSE(e.services().alertOpen());
  EXPECT_EQ(e.stage().overlay().numChildren(), 0u);
  e.touch(Phase::Began, 10, 10);
  // Exactly one: the scan's taps were swallowed, and this first touch after the alert reaches the
  // scene.
  EXPECT_EQ(sceneTouches, 1);
  (void)button;
}

TEST_F(ServicesTest, MemoryTrimIsATimerOfTheApp) {
  // Asked for as owner 6 but not owned by it, so cancelling that owner leaves the timer pending.
  // One step then runs it, and it isn't set again.
  e.runAs(6, [&] { e.services().requestMemoryTrim(1); });
  e.cancelOwnedBy(6);
  EXPECT_EQ(e.timers().pending(), 1u);
  e.step();
  EXPECT_EQ(e.timers().pending(), 0u);
}

}  // namespace
}  // namespace engine
