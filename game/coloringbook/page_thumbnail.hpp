// A motif button as the child left its page: a small picture of the kept drawing over the
// motif's line art, laid over the button's picture, so the menu shows which pages have
// been painted and how.
#pragma once
#include <deque>
#include <memory>
#include <vector>

#include "engine/display/object.hpp"
#include "engine/display/paint_layer.hpp"
#include "game/shared/game.hpp"

namespace tilly::colouring {

// Marks laid on layers a slice at a time, oldest first: the small pictures of pages kept
// without one are drawn from their marks, and twelve big drawings in one frame would hold
// the menu for seconds.
class MarksLaidLater {
 public:
  void add(const std::shared_ptr<engine::PaintLayer>& layer, std::vector<engine::StrokeMark> marks);
  // Lays the next `most` marks (fewer when fewer are left); false once none are left.
  bool laySome(size_t most);

 private:
  struct Waiting {
    std::weak_ptr<engine::PaintLayer> layer;
    std::vector<engine::StrokeMark> marks;
    size_t laid = 0;
  };
  std::deque<Waiting> waiting_;
};

// Puts the picture of page `motif` into `layer` right above `button` (anchored at the
// centre of its top edge, as the motif buttons are). Nothing when the page holds no
// paint. It takes no touches: a tap on it reaches the button. The motif's line art comes
// over it `order` + 1 frames later (the pages shown so far in this menu, counted from 0).
// A page without its small picture is drawn from its marks, handed to `later`.
std::shared_ptr<engine::Group> showKeptPage(Game& game, engine::Group& layer,
                                            const engine::Image& button, int motif, int order,
                                            MarksLaidLater& later);

}  // namespace tilly::colouring
