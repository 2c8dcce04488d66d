// The board and its pieces: square tiles cut from the motif that fly in to the margins,
// are dragged onto their fields, snap when dropped close to a field's centre and turn by
// 90 degrees on a double tap. Solved when every tile lies upright in its own field.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/display/object.hpp"
#include "engine/display/transform.hpp"
#include "game/puzzle/sounds.hpp"
#include "game/puzzle/variants.hpp"
#include "game/shared/game.hpp"

namespace tilly::puzzle {

// One tile and the square behind it. What the board knows of a tile is kept here; the
// tile's image carries a copy in its fields (num, fieldpos, isbig, direction, rotpos,
// isFocus, and markX and markY once it was touched), which the automation tree shows.
struct Piece {
  std::shared_ptr<engine::Image> image;
  std::shared_ptr<engine::Image> backdrop;
  int num = 0;       // the part of the picture it shows: it belongs in field num
  int field = 0;     // the field it lies in; 0 while loose
  bool big = false;  // lies in a field at full size
  // 1 when upright, 2 to 4 for each further quarter turn clockwise; `rotation` is the
  // angle it turns to, 90 more with every turn (never taken back to 0).
  int direction = 1;
  float rotation = 0;
  bool held = false;  // a finger holds it
  // Where it lay when the finger took it (the drag moves it from there); none before
  // the first touch.
  std::optional<engine::Point> mark;
  engine::Handle flyIn;  // a tile still flying in takes no touches
  // Bringing a tile back from where it could not be grabbed; a finger on it takes over.
  engine::Handle comeBack, comeBackBg;
};

class PuzzleBoard {
 public:
  struct Hooks {
    std::function<void()> raiseControls;  // the hint button and then the knob to the front
    std::function<void()> onSolved;       // runs once, after the pieces stopped reacting
    // The boxes of the controls, in content units, that no loose tile may rest under.
    std::function<std::vector<engine::Box>()> controlBoxes;
  };

  PuzzleBoard(Game& game, engine::Group& view, const PuzzleVariant& variant, PuzzleSounds& sounds,
              Hooks hooks);

  // Builds the field table, then the pieces of `picture` (a motif's "motive_<n>.jpg" or
  // one of the child's own, 624 units square) above the screen, turns them when
  // `rotated` and makes them touchable.
  void build(const std::string& picture, bool rotated);
  // Starts the fly-in to the start points, each moved where it can be grabbed: once the
  // controls are there, so that no tile lands under one.
  void deal();
  void detachPieces();
  bool solved() const { return solved_; }
  const std::vector<Piece>& pieces() const { return pieces_; }
  bool fieldFree(int k) const { return free_.at(static_cast<size_t>(k - 1)); }

 private:
  bool onPiece(Piece& piece, const engine::TouchEvent& ev);
  void turn(Piece& piece);
  void dropCheck(Piece& piece, float x, float y);
  void raiseLoose();
  // Where a loose tile at p comes to rest: wholly inside the content area or the visible
  // screen, clear of the controls.
  enum class Within { Content, Screen };
  engine::Point restingPlace(engine::Point p, Within within) const;
  void completionCheck();
  // Copies the piece's state into its image's fields.
  static void mirror(Piece& piece);

  Game& game_;
  engine::Group& view_;
  const PuzzleVariant& variant_;
  PuzzleSounds& sounds_;
  Hooks hooks_;

  std::vector<Piece> pieces_;          // pieces_[k - 1] is piece k
  std::vector<engine::Point> fields_;  // centre of field k at k - 1
  std::vector<bool> free_;
  std::optional<engine::Ms> lastRelease_;  // of any piece: a quick second release turns
  bool solved_ = false;
};

}  // namespace tilly::puzzle
