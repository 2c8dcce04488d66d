// The platform slider: its look chosen from the OS version text, and that it reports only
// while a finger drags it.
#include "engine/widget/slider.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/backend/headless/headless.hpp"
#include "engine/input/touch.hpp"
#include "engine/loop/engine.hpp"

namespace {

using engine::Phase;
using engine::SliderLook;

// The look turns on the character 7 alone: "17.4" and "10.7.5" are Flat, while the spelled-out
// "seven" and an empty text are Classic.
TEST(SliderLook, TheDigitSevenAnywhereChoosesTheFlatLook) {
  struct Case {
    const char* os;
    SliderLook look;
  } cases[] = {
      {"7.0", SliderLook::Flat},      {"iPhone OS 7.1.2", SliderLook::Flat},
      {"17.4", SliderLook::Flat},     {"10.7.5", SliderLook::Flat},
      {"6.1.3", SliderLook::Classic}, {"Debian GNU/Linux 12", SliderLook::Classic},
      {"", SliderLook::Classic},      {"seven", SliderLook::Classic},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::sliderLookFor(c.os), c.look) << '"' << c.os << '"';
}

// A slider at left 140, top 244 on a bare engine, recording what it reports.
class SliderTest : public ::testing::Test {
 protected:
  // Member order matters: the engine is built from backend_, and slider, declared after e_, is
  // destroyed while the display and input it was given still exist.
  SliderTest() : backend_(options()), e_(backend_.backend(), engine::EngineOptions{}) {
    engine::SliderOptions so;
    so.left = 140;
    so.top = 244;
    so.value = 40;
    so.onChange = [this](int v) { reports.push_back(v); };
    slider = std::make_unique<engine::Slider>(e_.display(), e_.input(), nullptr, std::move(so));
  }
  static engine::HeadlessOptions options() {
    engine::HeadlessOptions o;
    o.render = false;
    return o;
  }
  // Two units per position from the left edge, so position 55 is at x 250 and position 130, past
  // the end, at 400.
  float xOf(int position) const { return 140 + 2.0f * static_cast<float>(position); }
  static constexpr float kMidY = 244 + engine::Slider::kHeight / 2;

  engine::HeadlessBackend backend_;
  engine::Engine e_;
  std::unique_ptr<engine::Slider> slider;
  std::vector<int> reports;
};

// Touching down reports 40 even though the value is already 40. Position 130 is clamped to 100 and
// -20 to 0, and lifting the finger where it last moved adds no fifth report.
TEST_F(SliderTest, ADragReportsEveryPositionAndHoldsOnPastTheEnds) {
  e_.touch(Phase::Began, xOf(40), kMidY);
  e_.touch(Phase::Moved, xOf(55), kMidY);
  // Well off the band and past the right end: the slider keeps the finger, clamped.
  e_.touch(Phase::Moved, xOf(130), kMidY - 80);
  e_.touch(Phase::Moved, xOf(-20), kMidY);
  e_.touch(Phase::Ended, xOf(-20), kMidY);
  EXPECT_EQ(reports, (std::vector<int>{40, 55, 100, 0}));
  EXPECT_EQ(slider->value(), 0);
  EXPECT_EQ(slider->group()->getInt("value"), 0);
  EXPECT_EQ(e_.input().focus(), nullptr);
}

// setValue clamps too, 250 to 100, but stays silent, so a handler can call it without setting
// itself off again.
TEST_F(SliderTest, SettingTheValueFromCodeNeverReports) {
  slider->setValue(75);
  slider->setValue(250);
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(slider->value(), 100);
}

TEST_F(SliderTest, MovesOfATouchThatBeganElsewhereAreNotReported) {
  e_.touch(Phase::Began, 20, 20);
  e_.touch(Phase::Moved, xOf(60), kMidY);
  e_.touch(Phase::Ended, xOf(60), kMidY);
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(slider->value(), 40);
}

TEST_F(SliderTest, AHandlerThatSetsTheValueBackPinsTheKnob) {
  // The fixture's slider stands at the same spot, so it goes first.
  slider.reset();
  engine::SliderOptions so;
  so.left = 140;
  so.top = 244;
  // The handler captures this variable by reference and reads it only when a touch reports, so it
  // must be set before the first touch.
  engine::Slider* pinned = nullptr;
  so.onChange = [&](int) { pinned->setValue(0); };
  auto s = std::make_unique<engine::Slider>(e_.display(), e_.input(), nullptr, std::move(so));
  pinned = s.get();
  e_.touch(Phase::Began, xOf(30), kMidY);
  e_.touch(Phase::Moved, xOf(80), kMidY);
  EXPECT_EQ(s->value(), 0);
}

}  // namespace
