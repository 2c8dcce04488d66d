// The grown-ups' choices as they are kept: a damaged value means its default.
#include "game/shared/parent_settings.hpp"

#include <gtest/gtest.h>

namespace tilly {
namespace {

TEST(ParentSettings, EachValueIsReadOnlyWhenItIsOneTheGameWrites) {
  struct Case {
    const char* text;
    bool rotation;
    int pieces;
    bool ratePrompt, promotion;
  } cases[] = {
      {"", true, 4, true, true},
      {"rotation=off\npieces=16\nrateprompt=off\npromotion=off\n", false, 16, false, false},
      {"  pieces=9 \r\n", true, 9, true, true},
      {"pieces=8\nrotation=no\npromotion=0\nrateprompt=offf\n", true, 4, true, true},
      {"pieces=99999999999999999999\n", true, 4, true, true},
      {"pieces=-4\npieces=\n", true, 4, true, true},
      {"rotation=off\nrotation=on\n", true, 4, true, true},     // the last line counts
      {"rotation=off\nrotation=maybe\n", true, 4, true, true},  // and a damaged one is none
      {"\x7f"
       "ELF\x02\x01\x01\x00\xff\xfe",
       true, 4, true, true},
      {"sound=off\npromotion=off", true, 4, true, false},  // no line end: a file cut short
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const ParentSettings s = parentSettingsFrom(c.text);
    EXPECT_EQ(s.rotation, c.rotation);
    EXPECT_EQ(s.pieces, c.pieces);
    EXPECT_EQ(s.ratePrompt, c.ratePrompt);
    EXPECT_EQ(s.promotion, c.promotion);
  }
}

}  // namespace
}  // namespace tilly
