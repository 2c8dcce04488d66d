// The sound switch as it is kept: what a kept text means, what is written back, and the
// switch on the info screen turning every sound silent without shortening any.
#include "game/shared/sound_setting.hpp"

#include <gtest/gtest.h>

#include "engine/audio/audio.hpp"
#include "engine/platform/platform.hpp"
#include "game/slidemenu/infoscreen.hpp"
#include "tests/support/menu_run.hpp"

namespace tilly {
namespace {

using testing::MenuRun;

TEST(SoundSetting, OnlyAClearOffLineSilencesTheGame) {
  const std::pair<std::string, bool> cases[] = {
      {"", true},
      {"sound=off\n", false},
      {"sound=on\n", true},
      {"  sound=off \r\n", false},
      {"sound=off", false},  // no line end: a file cut short is still read
      {"sound=offf\n", true},
      {"sound = off\n", true},
      {"\x7f"
       "ELF\x02\x01\x01\x00\xff\xfe",
       true},
      {"volume=3\nsound=off\nlater=1\n", false},
      {"sound=off\nsound=on\n", true},  // the last word counts
  };
  for (const auto& [text, on] : cases) EXPECT_EQ(soundFromSettings(text), on) << '"' << text << '"';
}

TEST(SoundSetting, WritingKeepsOtherLinesAndOneSoundLine) {
  EXPECT_EQ(settingsWithSound("", false), "sound=off\n");
  EXPECT_EQ(settingsWithSound("a=1\nsound=off\n\nb=2", true), "sound=on\na=1\nb=2\n");
  EXPECT_TRUE(soundFromSettings(settingsWithSound("sound=off\n", true)));
}

engine::HeadlessOptions keeping(const std::string& settings) {
  auto o = testing::logicOnly();
  o.settings = settings;
  return o;
}

// The info screen at rest, its switch found by its name.
engine::ObjectRef openSwitch(MenuRun& m) {
  m.at(4500);
  m.tap({424, 275});
  m.tap({440, 20});
  m.h.advance(3000);
  auto found = m.h.find([](const engine::DisplayObject& o) {
    auto it = o.fields.find("name");
    return it != o.fields.end() && it->second == engine::FieldValue(std::string("soundswitch"));
  });
  return found.empty() ? nullptr : found.front();
}

TEST(SoundSetting, TheSwitchSilencesEverySoundRemembersAndKeepsLengths) {
  engine::Ms heardLength = 0, mutedLength = 0;
  std::string kept;
  {
    MenuRun m(keeping(""));
    auto button = openSwitch(m);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->getBool("on"));
    m.h.clearEvents();
    m.tap({button->x, button->y});
    EXPECT_FALSE(button->getBool("on"));
    EXPECT_TRUE(m.h.e().audio().muted());
    kept = m.h.e().backend().platform->readSettings();
    EXPECT_EQ(kept, "sound=off\n");
    // The click of the press is made silently, and says so.
    ASSERT_FALSE(m.h.events<engine::events::Sound>().empty());
    EXPECT_TRUE(m.h.events<engine::events::Sound>().back().muted);

    // A muted sound still takes its time: a completion waits for its whole length.
    for (bool muted : {false, true}) {
      m.h.e().audio().setMuted(muted);
      auto squeeze = m.h.e().audio().load("squeeze-toy-1.wav");
      const engine::Ms start = m.h.e().now();
      engine::Ms ended = 0;
      m.h.e().audio().play(squeeze, [&] { ended = m.h.e().now(); });
      m.h.advance(3000);
      (muted ? mutedLength : heardLength) = ended - start;
      m.h.e().audio().release(squeeze);
    }
  }
  EXPECT_GT(heardLength, 100);
  EXPECT_NEAR(mutedLength, heardLength, 0.01);

  // The next run starts silent, and the switch turns it back on.
  {
    testing::Harness started(keeping(kept));
    EXPECT_TRUE(started.e().audio().muted()) << "the start-up reads what was kept";
  }
  MenuRun next(keeping(kept));
  applyKeptSound(next.h.game());  // as the start-up does
  EXPECT_TRUE(next.h.e().audio().muted());
  auto button = openSwitch(next);
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->getBool("on"));
  next.tap({button->x, button->y});
  EXPECT_TRUE(button->getBool("on"));
  EXPECT_EQ(next.h.e().backend().platform->readSettings(), "sound=on\n");
  EXPECT_FALSE(next.h.events<engine::events::Sound>().back().muted);
}

}  // namespace
}  // namespace tilly
