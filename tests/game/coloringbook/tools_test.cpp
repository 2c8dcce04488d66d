// Pencil, brush, eraser and bucket, the fourteen colours and the size slider.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/game/coloringbook/colouring_book.hpp"

namespace tilly::testing {
namespace {

// Plays short scripts of taps and slides on a colouring book and compares the paint that results
// with a table. play() turns each step into a tap on a tool button, a tap on a colour target or a
// move of the slider. After a script's last step the probe gives colour and width, and the slider,
// the tool buttons and the preview circle are checked beside it. The later tests drive the book
// directly for the palette, the slider's steps, the clicks and the slider's look.
struct Step {
  enum Kind { Pencil, Brush, Eraser, Bucket, Colour, Slide } kind;
  // The target number, 1 to 14, for Colour, and the position, 0 to 100, for Slide; play() does not
  // read it for the four tools.
  int arg = 0;
};
const Step pencil{Step::Pencil}, brush{Step::Brush}, eraser{Step::Eraser}, bucket{Step::Bucket};
Step colour(int i) { return {Step::Colour, i}; }
Step slide(int p) { return {Step::Slide, p}; }

void play(ColouringBook& book, const Step& s) {
  switch (s.kind) {
    case Step::Pencil:
      book.tapButton("pencilBtn.png");
      break;
    case Step::Brush:
      book.tapButton("brushBtn.png");
      break;
    case Step::Eraser:
      book.tapButton("eraserBtn.png");
      break;
    case Step::Bucket:
      book.tapButton("bucketBtn.png");
      break;
    case Step::Colour:
      book.tapTarget(s.arg);
      break;
    case Step::Slide:
      book.slideTo(s.arg);
      break;
  }
}

const engine::Colour kOrange{255, 140, 25, 255}, kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255},
    kGreen{140, 233, 4, 255}, kPink{246, 158, 134, 255};

// The brush starts 22 wide with the slider at 40, although sliding to 40 gives 18. Coming back to
// the brush from another tool puts the slider where 22 belongs: 22 / 2 - 1 = 10 steps of 5, so
// those rows expect 50.
TEST(Tools, SwitchingKeepsTheBrushAndGivesEachToolItsColourWidthAndSlider) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
    engine::Colour colour;
    float width;
    int slider;
    float sliderAlpha;
    const char* current;
  } cases[] = {
      {"start", {}, kOrange, 22, 40, 1, "brushBtn.png"},
      {"pencil", {pencil}, kBlack, 2, 0, 0.3f, "pencilBtn.png"},
      {"pencil, eraser, brush", {pencil, eraser, brush}, kOrange, 22, 50, 1, "brushBtn.png"},
      {"eraser right after the pencil", {pencil, eraser}, kWhite, 2, 0, 1, "eraserBtn.png"},
      {"a colour picked with the eraser", {eraser, colour(5)}, kWhite, 22, 40, 1, "eraserBtn.png"},
      {"a colour for the pencil", {pencil, colour(5)}, kGreen, 2, 0, 0.3f, "pencilBtn.png"},
      {"the pencil again forgets it",
       {pencil, colour(5), pencil},
       kBlack,
       2,
       0,
       0.3f,
       "pencilBtn.png"},
      {"the brush again changes nothing",
       {colour(7), slide(100), brush},
       kPink,
       42,
       100,
       1,
       "brushBtn.png"},
      {"the brush comes back as it was left",
       {colour(7), slide(100), pencil, slide(60), eraser, slide(0), brush},
       kPink,
       42,
       100,
       1,
       "brushBtn.png"},
      {"the eraser keeps the brush's width",
       {slide(20), eraser},
       kWhite,
       10,
       20,
       1,
       "eraserBtn.png"},
      {"the pencil pins the slider at 0", {pencil, slide(80)}, kBlack, 2, 0, 0.3f, "pencilBtn.png"},
      // The bucket pours the brush's colour; what is picked for it the brush takes over.
      {"a colour picked for the bucket",
       {bucket, colour(7), brush},
       kPink,
       22,
       50,
       1,
       "brushBtn.png"},
      {"the bucket after the eraser, the slider resting",
       {eraser, bucket, slide(100), brush},
       kOrange,
       22,
       50,
       1,
       "brushBtn.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new book for each row, since tools remember colour and width and would carry them into the
    // next script.
    ColouringBook book;
    book.openBoard();
    for (const auto& s : c.steps) play(book, s);
    const auto paint = book.probe();
    EXPECT_TRUE(sameColour(paint.colour, c.colour))
        << int(paint.colour.r) << "," << int(paint.colour.g) << "," << int(paint.colour.b);
    EXPECT_FLOAT_EQ(paint.width, c.width);
    EXPECT_EQ(book.slider().getInt("value"), c.slider);
    EXPECT_FLOAT_EQ(book.slider().alpha, c.sliderAlpha);
    // One button is lit and the other three are dimmed. The std::string makes == compare the text;
    // two bare char pointers would be compared by address.
    for (const char* b : {"pencilBtn.png", "brushBtn.png", "eraserBtn.png", "bucketBtn.png"})
      EXPECT_FLOAT_EQ(book.button(b)->alpha, std::string(b) == c.current ? 1.0f : 0.5f) << b;
    // The preview shows what the next dot will be.
    auto preview = book.h.find([&](const engine::DisplayObject& o) {
      return o.kind() == engine::Kind::Circle &&
             o.contentCentre() == book.centre(kImages + "brushsizeBG.png");
    });
    // The circle is found by its centre alone, so this must stop the test before preview[0] is
    // read from an empty result.
    ASSERT_EQ(preview.size(), 1u);
    EXPECT_FLOAT_EQ(preview[0]->width(), c.width);
    EXPECT_TRUE(sameColour(preview[0]->fill, c.colour));
  }
}

TEST(Tools, EachTargetPaintsItsColourOfThePalette) {
  const engine::Colour palette[14] = {{255, 209, 27, 255},  {255, 140, 25, 255}, {245, 71, 5, 255},
                                      {242, 7, 0, 255},     {140, 233, 4, 255},  {6, 229, 22, 255},
                                      {246, 158, 134, 255}, {0, 190, 246, 255},  {0, 155, 247, 255},
                                      {0, 108, 235, 255},   {190, 0, 230, 255},  {246, 0, 163, 255},
                                      {195, 119, 73, 255},  {0, 0, 0, 255}};
  ColouringBook book;
  book.openBoard();
  // Targets count from 1 and the array from 0, so target 7 is palette[6], the kPink of the test
  // above.
  for (int i = 1; i <= 14; ++i) {
    book.tapTarget(i);
    const auto paint = book.probe().colour;
    EXPECT_TRUE(sameColour(paint, palette[i - 1])) << "target " << i << " paints " << int(paint.r)
                                                   << "," << int(paint.g) << "," << int(paint.b);
  }
}

// Position 52 gives 10.4, rounded to 10, index 11, width 22; 53 gives 10.6, rounded to 11, index
// 12, width 24. The division must keep its fraction: cut to a whole number, 53 would stay at 22.
// The ends, 0 and 100, give indexes 1 and 21.
TEST(Tools, TheSliderSetsTheWidthInTwentyOneSteps) {
  // size index = round(p / 5) + 1, width twice that.
  const std::pair<int, float> cases[] = {{0, 2},   {2, 2},   {3, 4},   {40, 18}, {52, 22},
                                         {53, 24}, {97, 40}, {98, 42}, {100, 42}};
  ColouringBook book;
  book.openBoard();
  for (auto [p, width] : cases) {
    book.slideTo(p);
    EXPECT_FLOAT_EQ(book.probe().width, width) << "position " << p;
  }
}

TEST(Tools, EveryControlClicksButTheSliderAndTheClearButton) {
  ColouringBook book;
  book.openBoard();
  const size_t start = book.clicks();
  for (int i = 1; i <= 14; ++i) book.tapTarget(i);
  for (const auto& s : {pencil, brush, eraser}) play(book, s);
  // 14 targets and 3 tools make 17; the same total after the slide and the clear button shows that
  // neither added a click.
  EXPECT_EQ(book.clicks(), start + 17);
  book.slideTo(70);
  book.tapButton("clearBtn.png");
  EXPECT_EQ(book.clicks(), start + 17);
}

TEST(Tools, TheSliderLookFollowsTheOsVersion) {
  // The Debian name holds a number too, so a digit somewhere in the string is not enough for the
  // flat look.
  for (auto [os, look] :
       {std::pair{"7.1", "flat"}, {"Debian GNU/Linux 12", "classic"}, {"iOS 17.2", "flat"}}) {
    engine::HeadlessOptions o;
    o.osVersion = os;
    o.render = false;
    ColouringBook book(o);
    EXPECT_EQ(book.slider().getString("look"), look) << os;
  }
}

}  // namespace
}  // namespace tilly::testing
