// The colouring book as a whole: its exit question, which a child who cannot read must
// still answer the way they mean.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <tuple>

#include "engine/display/stage.hpp"
#include "tests/game/coloringbook/colouring_book.hpp"

namespace tilly::testing {
namespace {

// What the alert card shows: everything in the stage's overlay, above every scene.
std::vector<const engine::DisplayObject*> onTheCard(ColouringBook& book) {
  std::vector<const engine::DisplayObject*> out;
  std::function<void(const engine::DisplayObject&)> walk = [&](const engine::DisplayObject& o) {
    out.push_back(&o);
    if (o.kind() == engine::Kind::Group)
      for (const auto& c : static_cast<const engine::Group&>(o).children()) walk(*c);
  };
  walk(book.h.e().stage().overlay());
  return out;
}

// The colours of the open alert card's button faces, by the look each was given.
std::map<std::string, std::set<std::tuple<int, int, int>>> faces(ColouringBook& book) {
  std::map<std::string, std::set<std::tuple<int, int, int>>> out;
  for (const auto* o : onTheCard(book))
    if (o->fields.count("look") > 0)
      out[o->getString("look")].insert({o->fill.r, o->fill.g, o->fill.b});
  return out;
}

TEST(ExitQuestion, GoingOnIsAGreenTickAndStayingAGreyCrossTheWordsKept) {
  ColouringBook book;
  book.openBoard(2);
  book.tapButton("exitBtn.png");
  ASSERT_NE(book.alert(), nullptr);
  EXPECT_EQ(book.alert()->buttons, (std::vector<std::string>{"OK", "Cancel"}));
  const auto shown = faces(book);
  ASSERT_EQ(shown.size(), 2u);
  ASSERT_EQ(shown.at("yes").size(), 1u);
  ASSERT_EQ(shown.at("no").size(), 1u);
  const auto [gr, gg, gb] = *shown.at("yes").begin();
  const auto [nr, ng, nb] = *shown.at("no").begin();
  EXPECT_TRUE(gg > gr + 60 && gg > gb + 60) << "going on is green";
  EXPECT_TRUE(std::abs(nr - ng) < 16 && std::abs(ng - nb) < 16) << "staying is grey";
  // The tick and the cross: two white strokes on each marked answer.
  size_t strokes = 0;
  for (const auto* o : onTheCard(book)) strokes += o->kind() == engine::Kind::Line;
  EXPECT_EQ(strokes, 4u);
  book.answer(2);

  // The bin's question stays as it was: plain answers.
  book.tapButton("clearBtn.png");
  const auto plain = faces(book);
  EXPECT_EQ(plain.size(), 1u);
  EXPECT_EQ(plain.count("plain"), 1u);
}

}  // namespace
}  // namespace tilly::testing
