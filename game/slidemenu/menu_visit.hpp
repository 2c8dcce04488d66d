// One visit of the menu: everything will-enter builds, and what the parts do together
// (a motif tap, the launch, opening the colouring book, the parents' area). A visit
// ends with the menu's destroy; the next entry builds a new one.
#pragma once
#include <memory>

#include "game/shared/game.hpp"
#include "game/slidemenu/backdrop.hpp"
#include "game/slidemenu/book_button.hpp"
#include "game/slidemenu/carousel.hpp"
#include "game/slidemenu/hand_hint.hpp"
#include "game/slidemenu/infoscreen.hpp"
#include "game/slidemenu/menu_sounds.hpp"
#include "game/slidemenu/piece_count_button.hpp"
#include "game/slidemenu/rotation_button.hpp"

namespace tilly {

class MoreGamesBadge;

class MenuVisit {
 public:
  MenuVisit(Game& game, engine::Group& view);
  ~MenuVisit();
  MenuVisit(const MenuVisit&) = delete;
  MenuVisit& operator=(const MenuVisit&) = delete;

  // Will-enter after the purges: sounds and music, backdrop, carousel, hand, hand timer.
  void build();
  // The menu's exit and destroy duties (the badge is the scene's).
  void exit();
  void destroy();

  Carousel& carousel() { return carousel_; }
  RotationButton& rotation() { return rotation_; }
  BookButton& book() { return book_; }
  PieceCountButton& pieces() { return pieces_; }
  HandHint& hand() { return hand_; }
  Backdrop& backdrop() { return backdrop_; }
  InfoScreen* info() { return info_.get(); }

 private:
  void showOwnPictures();
  void delayedSetup();
  void onMotifTap();
  void launch(int slot);
  void fireLaunch(int slot);
  void openingBook();
  void detachButtons();
  void reattachButtons();

  Game& game_;
  engine::Group& view_;
  MenuSounds sounds_;
  Backdrop backdrop_;
  Carousel carousel_;
  HandHint hand_;
  std::unique_ptr<InfoScreen> info_;
  RotationButton rotation_;
  BookButton book_;
  PieceCountButton pieces_;
  engine::Handle handTimer_;
  bool launching_ = false;
};

}  // namespace tilly
