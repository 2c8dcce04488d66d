// The alert card's buttons: a fingertip high on a phone, as drawn everywhere else.
#include "engine/platform/alert_card.hpp"

#include <gtest/gtest.h>

#include "engine/display/stage.hpp"
#include "engine/loop/engine.hpp"
#include "engine/platform/services.hpp"

namespace engine {
namespace {

TEST(AlertCard, APhonesButtonsAreAFingertipHigh) {
  struct Case {
    int width, height;
    float ratio;
    float leastCss;  // the button's height in CSS pixels at least
    float mostCss;
  };
  const Case cases[] = {{1136, 640, 2, 44, 48},
                        {2532, 1170, 3, 44, 48},
                        {960, 640, 1, 60, 61}};  // 30 units, as drawn
  for (const Case& c : cases) {
    Engine e{Backend{}, EngineOptions{}};
    e.stage().setPixelRatio(c.ratio);
    e.stage().setScreen(c.width, c.height);
    Alert alert;
    alert.title = "Warning";
    alert.message = "Clear the whole page?";
    alert.buttons = {"OK", "Cancel"};
    AlertCard card(e.display(), e.stage(), alert);
    // The first button's extent down a line through its middle.
    float top = 1e9f, bottom = -1e9f, x = 0;
    for (float px = 0; px < 480 && x == 0; px += 1)
      for (float y = 0; y < 320; y += 0.25f)
        if (card.buttonAt({px, y}) == 1) x = px + 20;
    for (float y = 0; y < 320; y += 0.25f)
      if (card.buttonAt({x, y}) == 1) top = std::min(top, y), bottom = std::max(bottom, y);
    const float css = (bottom - top) * e.stage().cssPerUnit();
    EXPECT_GE(css, c.leastCss - 0.5f) << c.width << "x" << c.height;
    EXPECT_LE(css, c.mostCss) << c.width << "x" << c.height;
  }
}

}  // namespace
}  // namespace engine
