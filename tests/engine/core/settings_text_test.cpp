// Settings text: what a line means, and a rewrite that keeps the game's own settings and
// never grows past what a store may hold, whatever an older game or a damaged file left.
#include "engine/core/settings_text.hpp"

#include <gtest/gtest.h>

namespace engine::settings {
namespace {

constexpr std::string_view kKnown[] = {"sound", "pieces"};

TEST(SettingsText, FindsTheLastLineOfAName) {
  EXPECT_EQ(find("", "sound"), std::nullopt);
  EXPECT_EQ(find("sound=off\n", "sound"), "off");
  EXPECT_EQ(find("  sound=off \r\nsounds=on\n", "sound"), "off");
  EXPECT_EQ(find("sound=off\nsound=on", "sound"), "on");
  EXPECT_EQ(find(std::string("sound=o\0ff\n", 11), "sound"), std::nullopt);
}

TEST(SettingsText, ARewriteKeepsKnownNamesFirstAndOtherSettingsAsTheyCame) {
  struct Case {
    const char* name;
    std::string old, written;
  };
  const Case cases[] = {
      {"nothing yet", "", "sound=off\n"},
      {"the known in their order, the rest after", "b=2\npieces=9\nsound=on\na=1\n",
       "sound=off\npieces=9\nb=2\na=1\n"},
      {"a name said twice keeps its last word", "a=1\nsound=on\na=2\npieces=4\npieces=16",
       "sound=off\npieces=16\na=2\n"},
      {"lines of no setting go", std::string("\n=3\nnoequals\nc=\x01\n\0\0\0\nd=4\n", 25),
       "sound=off\nd=4\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(with(c.old, "sound", "off", kKnown), c.written);
  }
}

// A store filled to the brim with lines of another game (or with NUL bytes) must still take
// the switch: what the game knows goes in, the rest only while it fits.
TEST(SettingsText, ARewriteNeverGrowsPastTheStore) {
  std::string brim;
  for (int i = 0; brim.size() + 12 <= kLargest; ++i)
    brim += "other" + std::to_string(1000 + i) + "=x\n";
  const std::string fills[] = {brim, std::string(kLargest, '\0'), "pieces=9\n" + brim,
                               brim + "pieces=9\n"};
  for (const std::string& old : fills) {
    const std::string out = with(old, "sound", "off", kKnown);
    EXPECT_LE(out.size(), kLargest);
    EXPECT_EQ(find(out, "sound"), "off");
    if (old.find("pieces=9") != std::string::npos) {
      EXPECT_EQ(find(out, "pieces"), "9");
    }
  }
  EXPECT_EQ(with(brim, "sound", "off", kKnown).rfind("sound=off\nother1000=x\n", 0), 0u);
}

}  // namespace
}  // namespace engine::settings
