// The motif carousel: the cards, one on screen at a time, swiped through with the finger,
// with page dots beneath. Slots 1 to 10 are the motifs, then come the child's own
// pictures, newest first, with page dots of their own; the last slot starts the menu
// over. A tap on the picture on screen launches the slot that is current 700 ms later.
#pragma once
#include <string>
#include <vector>
#include <functional>
#include <memory>

#include "engine/display/display.hpp"
#include "engine/display/object.hpp"
#include "engine/input/touch.hpp"
#include "game/shared/game.hpp"
#include "game/slidemenu/menu_sounds.hpp"

namespace tilly {

class Carousel {
 public:
  static constexpr int kMotifs = 10;
  // The mask every card is shown through once it has popped in.
  static constexpr const char* kCardMask = "levelbutton_mask.png";
  // Starts reading the cards a new carousel decodes as it is made (see Display::prefetch).
  static void readAhead(Game& game);

  Carousel(Game& game, engine::Group& view, const MenuSounds& sounds)
      : game_(game), view_(view), sounds_(sounds) {}

  // The cards of the child's own pictures, shown after the motifs (before makeSlidePoints).
  void setOwnCards(std::vector<std::string> cards) { ownCards_ = std::move(cards); }
  // Every slot: the motifs, the own pictures and the last, "once more" card.
  int slots() const { return kMotifs + static_cast<int>(ownCards_.size()) + 1; }

  // The page dots (will-enter, with the backdrop), then the pictures and their pop-in.
  void makeSlidePoints();
  void makePictures();

  // Called by a tap before anything else of the tap reaction (the menu switches the info
  // and colouring-book buttons off), and 700 ms after it with the slot current then.
  std::function<void()> onTap;
  std::function<void(int slot)> onLaunch;

  // Slot n (1 to slots()); empty once removed.
  const std::shared_ptr<engine::Image>& picture(int n) const { return pictures_.at(n - 1); }
  const std::shared_ptr<engine::Image>& onDot(int n) const { return onDots_.at(n - 1); }

  void hidePictures();
  // Takes the pictures away, slot 11 first, each without its touch handler.
  void removePictures();
  void removeSlidePoints();

 private:
  bool touched(engine::DisplayObject& picture, const engine::TouchEvent& event);
  void armPictures();
  void tap(engine::DisplayObject& picture);
  void slideNext();
  void slidePrevious();
  void snapBack();
  void setNeighbours(int left);
  // Decodes the cards within one slot of the current one and lets go of the others;
  // `direction` (+1 or -1) is the way the child is sliding.
  void keepNear(int direction);
  void moveTo(int slot, float x, const char* name);

  float dotX(int n) const;
  std::string cardOf(int n) const;
  float centre() const;
  float leftPark() const;
  float rightPark() const;
  void pinTo(const std::shared_ptr<engine::Image>& picture, float x);

  Game& game_;
  engine::Group& view_;
  const MenuSounds& sounds_;
  std::vector<std::string> ownCards_;
  std::vector<std::shared_ptr<engine::Image>> pictures_, offDots_, onDots_;
  // The masked copies of the first cards, made as they are loaded and held until the
  // cards are masked once they have popped in.
  std::vector<engine::Display::MaskedAhead> maskedAhead_;

  int imgNum_ = 1;       // the current slot
  int movechecker_ = 0;  // 1 once the touch has moved: then it never launches
  float pad_ = 20;       // gap between neighbouring pictures
  float startX_ = 0, previousX_ = 0;
};

}  // namespace tilly
