// Text in every script the game's 21 languages use, from fonts fontconfig finds, wrapped
// where each script allows.
#include "engine/backend/sdl/fonts.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <set>

namespace engine {
namespace {

struct Drawn {
  int width = 0, height = 0;
  std::vector<uint8_t> alpha;
  size_t inked() const {
    size_t n = 0;
    for (uint8_t a : alpha) n += a > 64;
    return n;
  }
};

Drawn draw(Fonts& fonts, const std::string& text, int wrap = 0) {
  SDL_Surface* s = fonts.render(text, 24, Colour{10, 20, 30, 255}, wrap, false);
  EXPECT_NE(s, nullptr) << text;
  if (!s) return {};
  Drawn d{s->w, s->h, {}};
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      const uint8_t* px = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      if (px[3]) {
        EXPECT_EQ(px[0] * 1000 + px[1], 10 * 1000 + 20);  // one colour throughout
      }
      d.alpha.push_back(px[3]);
    }
  SDL_FreeSurface(s);
  return d;
}

TEST(Fonts, EveryScriptOfTheGamesLanguagesHasItsGlyphs) {
  Fonts fonts;
  ASSERT_FALSE(fonts.files(false).empty());
  // A letter no font has is drawn as the same empty box, whatever the letter.
  const Drawn missing = draw(fonts, "\xF4\x8F\xBF\xBD");  // U+10FFFD, private use
  // Letters of the rating prompt and its buttons in the game's languages, one at a time.
  for (const char* letter :
       {"A",  "é",  "ß",  "å",  "ø",  "ğ",  "ı",  "ş",  "ă",  "ạ",  "ữ",  "đ",
        "Ω",  "λ",  "ί",  "Ж",  "ы",  "あ", "ア", "評", "価", "協", "力", "终",
        "评", "谢", "한", "감", "십", "ก",  "ข",  "ณ",  "ี",   "！", "。", "，"}) {
    SCOPED_TRACE(letter);
    Drawn d = draw(fonts, letter);
    EXPECT_GT(d.inked(), 0u);
    EXPECT_NE(d.alpha, missing.alpha);
  }
}

TEST(Fonts, LinesBreakBetweenWordsOrAnywhereInCjkAndThai) {
  Fonts fonts;
  const struct {
    const char* text;
    int wrap;
  } cases[] = {
      {"Gefällt Ihnen diese App? Bitte bewerten Sie sie!", 200},
      {"このアプリが気に入ったら評価してください。", 200},
      {"如果您喜欢这个应用程序，请给它评分。", 200},
      {"หากคุณชอบแอปนี้ โปรดให้คะแนนเรา", 150},
      {"Supercalifragilisticexpialidocious", 120},  // one word longer than the line
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Drawn one = draw(fonts, c.text);
    Drawn wrapped = draw(fonts, c.text, c.wrap);
    EXPECT_GT(one.width, c.wrap);
    EXPECT_LE(wrapped.width, c.wrap);
    EXPECT_GE(wrapped.height, 2 * one.height);
    // No letter is lost on the way: about as much ink either way.
    EXPECT_NEAR(double(wrapped.inked()), double(one.inked()), one.inked() * 0.1);
  }
  // A line break in the text starts a new line; short lines are centred.
  Drawn two = draw(fonts, "OK\nCancel and more");
  Drawn single = draw(fonts, "OK");
  EXPECT_GE(two.height, 2 * single.height);
  size_t firstInk = two.width;
  for (int y = 0; y < single.height; ++y)
    for (int x = 0; x < two.width; ++x)
      if (two.alpha[size_t(y) * two.width + x] > 64) firstInk = std::min(firstInk, size_t(x));
  EXPECT_GT(firstInk, size_t(two.width) / 4);
}

// Thai has no spaces between its words: the rate prompt wrapped narrow breaks only where
// a word ends, never inside one.
TEST(Fonts, ThaiBreaksBetweenWords) {
  Fonts fonts;
  const std::vector<std::string> words = {"กรุณา", "สนับสนุน",  "เรา",   "โดย",
                                          "การ",  "ประเมิน!", "ขอบคุณ!"};
  std::string text, joined;
  std::set<size_t> wordEnds;
  for (const auto& w : words) {
    text += w + (w == "ประเมิน!" ? " " : "");
    joined += w;
    wordEnds.insert(joined.size());
  }
  for (int wrap : {130, 200, 260}) {
    SCOPED_TRACE(wrap);
    const auto lines = fonts.lines(text, 24, wrap, false);
    EXPECT_GE(lines.size(), 2u);
    std::string soFar;
    for (const auto& line : lines) {
      for (char c : line)
        if (c != ' ') soFar += c;
      EXPECT_EQ(wordEnds.count(soFar.size()), 1u) << "a line ends inside a word: " << line;
    }
    EXPECT_EQ(soFar, joined);
  }
}

}  // namespace
}  // namespace engine
