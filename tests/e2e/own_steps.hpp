// Steps of the journeys with the child's own pictures, on the desktop and in the browser: a
// drawing painted and saved, the carousel swiped to the own cards, the grown-ups' pictures
// page opened behind the gate.
#pragma once
#include <unistd.h>

#include <functional>
#include <string>

#include "tests/e2e/child.hpp"

namespace tilly::testing {

// A real pointer's tap (the mouse of a grown-up): the page's file picker opens only for
// what a person did. The content point on the 960 x 640 viewport, two pixels a unit.
inline void realTap(Child& r, engine::Point p) {
  for (const char* phase : {"down", "up"})
    r.send(std::string(R"({"cmd":"pointer","phase":")") + phase + R"(","x":)" +
           std::to_string(p.x * 2) + R"(,"y":)" + std::to_string(p.y * 2) + "}");
}

// Game time runs only when told; the browser reads, decodes and shares in its own time.
// Frames until `done` says so or ten seconds have passed.
inline bool framesUntil(Child& r, const std::function<bool()>& done) {
  for (int i = 0; i < 200 && !done(); ++i) {
    usleep(50 * 1000);
    r.advance(50);
  }
  return done();
}

// From the menu to the pictures page: the settings page behind the gate leads there.
inline bool openPicturesPage(Child& r) {
  auto clown = r.whenTouchable("clownbutton.png");
  if (!clown) return false;
  r.tap(*clown);
  r.advance(300);
  r.tap({450, 30});  // the promotion card's close corner
  r.advance(2500);
  auto settings = r.named("settingsbutton");
  if (!settings) return false;
  r.tap(*settings);
  r.advance(300);
  if (!r.passGate()) return false;
  r.advance(300);
  auto button = r.named("picturesbutton");
  if (!button) return false;
  r.tap(*button);
  r.advance(300);
  return r.named("addphoto").has_value();
}

// From the menu: a stroke across page 5 of the colouring book, and the save button
// tapped. False when a step could not be taken.
inline bool paintAndSave(Child& r) {
  auto book = r.whenTouchable("coloringbook/images/coloringbook.png");
  if (!book) return false;
  r.tap(*book);
  r.advance(3000);
  auto motif = r.whenTouchable("coloringbook/images/motiveBtn5.png");
  if (!motif) return false;
  r.tap(*motif);
  r.advance(2000);
  r.touch("began", {120, 90});
  for (int i = 1; i <= 12; ++i) {
    r.advance(1000.0 / 60);
    r.touch("moved", {120.f + i * 20, 90.f + i * 12});
  }
  r.touch("ended", {360, 234});
  auto save = r.whenTouchable("coloringbook/images/saveBtn.png");
  if (!save) return false;
  r.tap(*save);
  return true;
}

// From the colouring book back to the menu (its question answered).
inline bool leaveTheBook(Child& r) {
  auto exit = r.whenTouchable("coloringbook/images/exitBtn.png");
  if (!exit) return false;
  r.tap(*exit);
  r.advance(100);
  r.send(R"({"cmd":"alert","button":1})");
  return r.waitFor("slidemenu", 5000);
}

// In the menu: swiped past the ten built-in pictures and the first own card tapped; true
// once its puzzle is dealt.
inline bool startTheFirstOwnPuzzle(Child& r) {
  r.advance(1000);
  for (int slide = 1; slide <= 10; ++slide) {
    r.touch("began", {300, 160});
    for (int i = 1; i <= 4; ++i) {
      r.advance(1000.0 / 60);
      r.touch("moved", {300.f - i * 30, 160});
    }
    r.touch("ended", {180, 160});
    r.advance(500);
  }
  r.tap({240, 160});
  return r.waitFor("puzzle_1", 3000);
}

// Whether the puzzle's tiles are all in their fields: none takes a touch any more.
inline bool allTilesPlaced(Child& r) {
  std::vector<const Value*> loose;
  const Value root = r.tree();
  all(
      root, [](const Value& n) { return n.get("fields")->get("fieldpos") && flag(n, "touch"); },
      loose);
  return loose.empty();
}

}  // namespace tilly::testing
