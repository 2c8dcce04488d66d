// A colouring book on the headless backend, with the moves a child makes on it: choosing a
// motif, tapping buttons and colour targets, dragging the size slider, painting.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/paint_layer.hpp"
#include "engine/input/touch.hpp"
#include "engine/platform/services.hpp"
#include "tests/support/harness.hpp"

namespace tilly::testing {

inline const std::string kImages = "coloringbook/images/";

struct ColouringBook {
  explicit ColouringBook(engine::HeadlessOptions options = {}) : h(std::move(options), 1, false) {
    h.goTo("coloringbook.drawing");
  }

  Harness h;

  // --- the colouring menu ---
  engine::Point motifCentre(int n) {
    return centre(kImages + "motiveBtn" + std::to_string(n) + ".png");
  }
  void tapMotif(int n) { tapAt(motifCentre(n)); }
  void tapFreeDrawing() { tapAt(centre(kImages + "transparentoverlay.png")); }
  // Until the menu has faded away and the canvas takes paint.
  void waitForBoard() { h.advance(1400); }
  void openBoard(int motif = 0) {
    if (motif > 0) {
      tapMotif(motif);
    } else {
      tapFreeDrawing();
    }
    waitForBoard();
  }
  engine::Group& menuLayer() { return *h.image(kImages + "menusky.png")->parent(); }

  // --- the board ---
  // The board's strokes layer, not those of the menu's pictures of kept pages.
  engine::PaintLayer& strokes() {
    auto found = h.find([](const engine::DisplayObject& o) {
      if (o.kind() != engine::Kind::PaintLayer) return false;
      for (const auto* up = o.parent(); up; up = up->parent())
        if (up->getString("name") == "keptpage") return false;
      return true;
    });
    EXPECT_EQ(found.size(), 1u);
    return static_cast<engine::PaintLayer&>(*found.at(0));
  }
  // The layer right above the strokes.
  engine::Group& lineArt() {
    auto* view = strokes().parent();
    const auto& layers = view->children();
    for (size_t i = 0; i + 1 < layers.size(); ++i)
      if (layers[i].get() == &strokes()) return static_cast<engine::Group&>(*layers[i + 1]);
    ADD_FAILURE() << "no line-art layer";
    return *view;
  }
  engine::Group& barLayer() { return *h.image(kImages + "bottomBar.png")->parent(); }
  engine::Group& slider() {
    auto found =
        h.find([](const engine::DisplayObject& o) { return o.getString("name") == "slider"; });
    EXPECT_EQ(found.size(), 1u);
    return static_cast<engine::Group&>(*found.at(0));
  }
  engine::ObjectRef button(const std::string& file) { return h.image(kImages + file); }
  void tapButton(const std::string& file) { tapAt(centre(kImages + file)); }
  // The save button; the picture is written beside the frames, and told of in the next.
  void save() {
    tapButton("saveBtn.png");
    h.advance(1);
  }
  void tapTarget(int i) {
    tapAt(
        h.images(kImages + "colorpickoverlay.png").at(static_cast<size_t>(i - 1))->contentCentre());
  }
  // Touches the slider at position p and lets go there.
  void slideTo(int p) {
    auto& s = slider();
    const engine::Point at = s.localToContent({2.0f * static_cast<float>(p), 15});
    h.touch(engine::Phase::Began, at.x, at.y);
    h.touch(engine::Phase::Ended, at.x, at.y);
  }
  void paintDot(float x, float y) { h.tap(x, y); }

  // What the child would see painted next: the dot a tap leaves.
  struct Paint {
    float width;
    engine::Colour colour;
  };
  Paint probe(float x = 240, float y = 120) {
    paintDot(x, y);
    auto& s = strokes();
    EXPECT_FALSE(s.empty());
    if (s.empty()) return {};
    const engine::StrokeMark dot = s.marks().back();
    EXPECT_FALSE(dot.segment);
    s.truncate(s.size() - 1);
    return {dot.width, dot.colour};
  }

  const engine::Alert* alert() { return h.game().services().openAlert(); }
  void answer(int button) { ASSERT_TRUE(h.game().services().pressAlertButton(button)); }
  size_t clicks() const { return h.count(&engine::events::Sound::file, "clicksound.wav"); }

  engine::Point centre(const std::string& file) {
    auto o = h.image(file);
    EXPECT_TRUE(o) << file;
    return o ? o->contentCentre() : engine::Point{-100, -100};
  }
  void tapAt(engine::Point p) { h.tap(p.x, p.y); }
};

inline bool sameColour(engine::Colour a, engine::Colour b) {
  return a.r == b.r && a.g == b.g && a.b == b.b;
}

}  // namespace tilly::testing
