/*
 * Runs the jigsaw: it makes the tiles, deals them, follows the finger and decides when the picture
 * is whole. build must come before deal, which flies the waiting tiles in from above the screen.
 * After that onPiece drives everything: a release goes to dropCheck, which puts the tile on a
 * field or leaves it loose, and two quick releases also go through turn. Both end in
 * completionCheck. The state lives in each Piece and in free_, which must agree: a tile's field is
 * 0 while it is loose, and a field it lies on is marked as taken.
 */
#include "game/puzzle/board.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/easing.hpp"
#include "engine/anim/tween.hpp"
#include "engine/core/game_time.hpp"
#include "engine/display/display.hpp"
#include "engine/display/object.hpp"
#include "engine/display/stage.hpp"
#include "engine/input/touch.hpp"
#include "engine/loop/engine.hpp"
#include "game/puzzle/reach.hpp"
#include "game/puzzle/start_layout.hpp"

namespace tilly::puzzle {

using engine::Ease;
using engine::Phase;

namespace {

std::string numbered(const char* key, int n) { return key + std::to_string(n); }

}  // namespace

PuzzleBoard::PuzzleBoard(Game& game, engine::Group& view, const PuzzleVariant& variant,
                         PuzzleSounds& sounds, Hooks hooks)
    : game_(game), view_(view), variant_(variant), sounds_(sounds), hooks_(std::move(hooks)) {}

void PuzzleBoard::build(const std::string& file, bool rotated) {
  fields_ = fieldCentres(variant_);
  // Fields and tiles are numbered from 1, with 0 for no field, so field f is found at index f - 1
  // here and in fields_.
  free_.assign(fields_.size(), true);

  const int n = variant_.pieces();
  auto& d = game_.display();
  auto sheet = d.newImageSheet(file, variant_.frameSize, variant_.frameSize, n);
  const float startX = game_.stage().contentWidth() / 2;
  const float startY = game_.stage().screenOriginY() - 164;  // just above the visible screen

  pieces_.resize(static_cast<size_t>(n));
  for (int k = 1; k <= n; ++k) {
    auto& p = pieces_[static_cast<size_t>(k - 1)];
    p.backdrop = d.newImage(&view_, "piecebg.png", variant_.backdropSize, variant_.backdropSize);
    p.image = d.newImage(&view_, file, variant_.frameSize, variant_.frameSize);
    // If the sheet is missing or has too few frames, the image simply keeps the region it was made
    // with.
    if (sheet && static_cast<size_t>(k) <= sheet->frames.size()) {
      const auto& r = sheet->frames[static_cast<size_t>(k - 1)].texture;
      p.image->region = {r.x, r.y, r.width, r.height};
    }
    for (auto* o : {p.backdrop.get(), p.image.get()}) {
      o->x = startX;
      o->y = startY;
    }
    p.backdrop->xScale = p.backdrop->yScale = looseBackdropScale(variant_);
    p.image->xScale = p.image->yScale = loosePieceScale(variant_);
    p.num = k;
    mirror(p);
  }

  if (rotated) {
    for (auto& p : pieces_) {
      const int drawn = game_.random(1, 4);
      // A draw of 1 leaves the tile upright, which is the direction completionCheck asks for. A
      // draw of 3 gives 90 * 2 = 180 degrees and direction 3.
      if (drawn == 1) continue;
      const auto angle = static_cast<float>(90 * (drawn - 1));
      p.image->rotation = p.backdrop->rotation = angle;
      p.rotation = angle;
      p.direction = drawn;
      mirror(p);
    }
  }

  for (auto& p : pieces_) {
    // The handler keeps a pointer into pieces_, so the vector must not be resized while handlers
    // are set.
    Piece* piece = &p;
    p.image->setTouchHandler([this, piece](engine::DisplayObject&, const engine::TouchEvent& ev) {
      return onPiece(*piece, ev);
    });
  }
}

void PuzzleBoard::deal() {
  const auto points =
      drawStartPoints(variant_, [this](int lo, int hi) { return game_.random(lo, hi); });
  auto& stash = game_.transitionStash;
  for (int k = 1; k <= variant_.pieces(); ++k) {
    auto& p = pieces_[static_cast<size_t>(k - 1)];
    const auto at = restingPlace(points[static_cast<size_t>(k - 1)], Within::Content);
    const engine::TweenSpec fly{
        .time = 1350, .delay = 1400, .ease = Ease::OutExpo, .x = at.x, .y = at.y};
    // onPiece ignores the tile while this handle is pending; delay and flight together take 1400 +
    // 1350 = 2750 ms.
    p.flyIn = game_.e.tweens().to(p.image, fly);
    stash[numbered("movep", k)] = p.flyIn;
    stash[numbered("movepbg", k)] = game_.e.tweens().to(p.backdrop, fly);
  }
}

// Gives the point where a tile wanted at p should come to rest. Where the screen is wider than the
// content its origin is negative, so the Screen box reaches past the content on both sides: with
// an origin of -40 and a content width of 480 it runs from -40 to 520.
engine::Point PuzzleBoard::restingPlace(engine::Point p, Within within) const {
  const auto& stage = game_.stage();
  // Dealt tiles keep to the content area, which every screen shows whole, so a deal is
  // the same at every shape and after any resize; a tile let go may use the whole screen.
  const engine::Box screen = within == Within::Content
                                 ? engine::Box{0, 0, stage.contentWidth(), stage.contentHeight()}
                                 : engine::Box{stage.screenOriginX(), stage.screenOriginY(),
                                               stage.contentWidth() - stage.screenOriginX(),
                                               stage.contentHeight() - stage.screenOriginY()};
  // The backdrop is the larger of the two at loose size; a turn keeps a square square.
  const float half = std::max(variant_.frameSize * loosePieceScale(variant_),
                              variant_.backdropSize * looseBackdropScale(variant_)) /
                     2;
  return inReach(p, half, screen,
                 hooks_.controlBoxes ? hooks_.controlBoxes() : std::vector<engine::Box>{});
}

void PuzzleBoard::detachPieces() {
  for (auto& p : pieces_) p.image->clearTouchHandler();
}

bool PuzzleBoard::onPiece(Piece& piece, const engine::TouchEvent& ev) {
  // A child must not fight the animation: a tile takes touches once it has landed.
  if (piece.flyIn.pending()) return true;
  auto& img = *piece.image;
  auto& bg = *piece.backdrop;
  auto& input = game_.e.input();

  switch (ev.phase) {
    case Phase::Began: {
      // A tile caught while gliding back must stop, or the tween and the finger would both set its
      // position.
      piece.comeBack.cancel();
      piece.comeBackBg.cancel();
      img.toFront();
      input.setFocus(piece.image);
      // A tile lying on a field is already at full size, so only a loose one grows.
      if (!piece.big) {
        // Grows after a short beat so a quick tap does not flash; never cancelled.
        const float s = kScaleFactor;
        game_.e.tweens().to(piece.image, {.time = 60, .delay = 130, .xScale = s, .yScale = s});
        game_.e.tweens().to(piece.backdrop, {.time = 60,
                                             .delay = 130,
                                             .xScale = kLiftedBackdropScale,
                                             .yScale = kLiftedBackdropScale});
      }
      piece.held = true;
      // The drag is measured from here and not from the last move: a tile at 100, touched at 110
      // and dragged to 150, stands at 100 + 150 - 110 = 140.
      piece.mark = engine::Point{img.x, img.y};
      mirror(piece);
      break;
    }
    case Phase::Moved:
      if (piece.held) {
        img.x = bg.x = piece.mark->x + ev.x - ev.xStart;
        img.y = bg.y = piece.mark->y + ev.y - ev.yStart;
      }
      break;
    case Phase::Ended:
    case Phase::Cancelled:
      // A cancelled touch drops the tile where it is, just as a lifted finger does. Without a
      // Began that was accepted, as when the touch started during the fly-in, held is false and
      // nothing happens.
      if (piece.held) {
        // The last release is remembered for the board, not for each tile, and is renewed every
        // time, so a third quick release turns again.
        if (lastRelease_ && engine::lessApart(*lastRelease_, ev.time, kDoubleTapMs)) {
          bg.toFront();
          img.toFront();
          turn(piece);
          input.releaseFocus();
        }
        lastRelease_ = ev.time;
        dropCheck(piece, img.x, img.y);
        input.releaseFocus();
        piece.held = false;
        mirror(piece);
      }
      break;
  }
  return true;
}

void PuzzleBoard::turn(Piece& piece) {
  game_.e.audio().play(sounds_.rotateSound);
  // Counts 1, 2, 3, 4 and back to 1. It changes at once while the picture takes 450 ms to follow,
  // so the dropCheck after a double tap already judges the new direction.
  piece.direction = piece.direction % 4 + 1;
  // The angle is never wrapped: the turn after 270 goes to 360, so the tile keeps turning the same
  // way instead of spinning back to 0.
  const float to = piece.rotation + 90;
  piece.rotation = to;
  mirror(piece);
  auto& stash = game_.transitionStash;
  stash["rot0"] = game_.e.tweens().to(piece.backdrop, {.time = 450, .rotation = to});
  stash["rot1"] = game_.e.tweens().to(
      piece.image, {.time = 450, .rotation = to, .onComplete = [this] { completionCheck(); }});
}

void PuzzleBoard::dropCheck(Piece& piece, float x, float y) {
  const int was = piece.field;
  auto& stash = game_.transitionStash;

  int taker = 0;
  for (int f = 1; f <= static_cast<int>(fields_.size()); ++f) {
    const auto c = fields_[static_cast<size_t>(f - 1)];
    // A tile keeps its field marked as taken while it is dragged, so its own field has to be let
    // through here for it to be put back.
    if (std::fabs(x - c.x) <= kSnapTolerance && std::fabs(y - c.y) <= kSnapTolerance &&
        (fieldFree(f) || was == f)) {
      taker = f;
      break;
    }
  }

  if (taker != 0) {
    const bool wasPlaced = piece.big;
    // The old field is freed before the new one is taken; the other way round, a tile put back on
    // its own field would leave it marked as free.
    if (wasPlaced && was > 0) free_[static_cast<size_t>(was - 1)] = true;
    // A loose tile landing plays the click twice at once, on two voices: a fuller sound.
    if (!wasPlaced) game_.e.audio().play(sounds_.positionSound);
    piece.big = true;
    free_[static_cast<size_t>(taker - 1)] = false;
    // A tile moved from field 3 to field 5 clicks once, and one put back on field 3 makes no
    // sound.
    if (was != taker) game_.e.audio().play(sounds_.positionSound);
    piece.field = taker;
    mirror(piece);
    // Needs big to be set already, or this tile would be raised along with the loose ones.
    raiseLoose();
    const auto c = fields_[static_cast<size_t>(taker - 1)];
    stash[numbered("movepiecebg", taker)] =
        game_.e.tweens().to(piece.backdrop, {.time = 160, .x = c.x, .y = c.y, .alpha = 0});
    stash[numbered("movepiece", taker)] =
        game_.e.tweens().to(piece.image, {.time = 160, .x = c.x, .y = c.y});
  } else {
    piece.big = false;
    if (was > 0) free_[static_cast<size_t>(was - 1)] = true;
    piece.field = 0;
    mirror(piece);
    piece.backdrop->toFront();
    piece.image->toFront();
    if (hooks_.raiseControls) hooks_.raiseControls();
    const float bs = looseBackdropScale(variant_), ps = loosePieceScale(variant_);
    stash["schrumpfbg1"] =
        game_.e.tweens().to(piece.backdrop, {.time = 220, .xScale = bs, .yScale = bs, .alpha = 1});
    stash["schrumpf1"] =
        game_.e.tweens().to(piece.image, {.time = 220, .xScale = ps, .yScale = ps});
    // A tile let go past an edge or under a control glides back where a finger can reach
    // it, easing out as the tiles do when they are dealt; nothing else of the drop changes.
    const engine::Point rest = restingPlace({x, y}, Within::Screen);
    // An unchanged point means the tile is within reach, and no glide is started.
    if (rest.x != x || rest.y != y) {
      const engine::TweenSpec back{
          .time = kComeBackMs, .ease = Ease::OutExpo, .x = rest.x, .y = rest.y};
      piece.comeBack = game_.e.tweens().to(piece.image, back);
      piece.comeBackBg = game_.e.tweens().to(piece.backdrop, back);
    }
  }
  completionCheck();
}

void PuzzleBoard::raiseLoose() {
  for (auto& p : pieces_) {
    if (p.big) continue;
    p.backdrop->toFront();
    p.image->toFront();
    // Raised after each tile, so the controls end up above the last one too.
    if (hooks_.raiseControls) hooks_.raiseControls();
  }
}

void PuzzleBoard::completionCheck() {
  // Keeps onSolved to a single call, since a turn's tween may still finish and check again after
  // the drop that solved the puzzle.
  if (solved_) return;
  for (const auto& p : pieces_)
    if (p.field != p.num || p.direction != 1) return;
  detachPieces();
  solved_ = true;
  if (hooks_.onSolved) hooks_.onSolved();
}

// Copies the tile's state one way, onto its image's fields. The board itself decides by the Piece,
// so every change there needs a call here for the fields to stay true.
void PuzzleBoard::mirror(Piece& piece) {
  auto& img = *piece.image;
  img.setField("num", static_cast<double>(piece.num));
  img.setField("fieldpos", static_cast<double>(piece.field));
  img.setField("isbig", piece.big);
  img.setField("direction", static_cast<double>(piece.direction));
  img.setField("rotpos", static_cast<double>(piece.rotation));
  img.setField("isFocus", piece.held);
  if (piece.mark) {
    img.setField("markX", static_cast<double>(piece.mark->x));
    img.setField("markY", static_cast<double>(piece.mark->y));
  }
}

}  // namespace tilly::puzzle
