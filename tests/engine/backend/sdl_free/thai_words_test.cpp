#include "engine/backend/sdl_free/thai_words.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/utf8.hpp"

namespace engine {
namespace {

TEST(ThaiWords, TheDictionaryFindsWhereWordsBeginInsideThai) {
  struct Case {
    std::string text;
    std::vector<size_t> starts;
  };
  const Case cases[] = {
      {"กรุณาสนับสนุนเราโดยการประเมิน", {5, 13, 16, 19, 22}},  // กรุณา สนับสนุน เรา โดย การ ประเมิน
      {"หากคุณชอบแอปนี้", {3, 6, 9, 12}},
      {"OK กรุณาสนับสนุน!", {8}},  // indices count the letters before the Thai too
      {"ขอบคุณ", {}},
      {"Thank you", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(thaiWordStarts(utf8::decode(c.text)), c.starts);
  }
}

}  // namespace
}  // namespace engine
