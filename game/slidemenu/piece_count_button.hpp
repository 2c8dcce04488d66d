// The piece-count button in the top-right corner: three pictures on one place, of which
// the one for the chosen count (4, 9 or 16 pieces) shows; each tap moves on to the next.
#pragma once
#include <array>
#include <memory>
#include <optional>

#include "game/shared/game.hpp"
#include "game/slidemenu/button_arming.hpp"
#include "game/slidemenu/menu_sounds.hpp"

namespace tilly {

class PieceCountButton {
 public:
  PieceCountButton(Game& game, engine::Group& view, const MenuSounds& sounds);

  // Made hidden; the picture of the chosen count fades in and then takes touches. On the
  // first entry of a run the count becomes 4 at that moment.
  void make();

  // While the parents' area is open, or for good once the colouring book is opening.
  void detach() { arming_.detach(); }
  void reattach() { arming_.reattach(); }
  void remove();

  // 0, 1, 2 for 4, 9, 16 pieces (anything else counts as 4).
  static int indexFor(std::optional<int> piecenum);
  const std::shared_ptr<engine::Image>& picture(int index) const { return pictures_.at(index); }

 private:
  void arm(int index, bool wasUnset);
  void show(int index);
  bool touched(const engine::TouchEvent& event);

  Game& game_;
  engine::Group& view_;
  const MenuSounds& sounds_;
  std::array<std::shared_ptr<engine::Image>, 3> pictures_;
  ButtonArming arming_;  // the picture shown holds the touches
};

}  // namespace tilly
