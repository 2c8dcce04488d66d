// The menu's backdrop: the sky of the hour, two drifting clouds and the landscape.
#pragma once
#include <memory>

#include "engine/display/object.hpp"
#include "game/shared/game.hpp"

namespace tilly {

class Backdrop {
 public:
  Backdrop(Game& game, engine::Group& view) : game_(game), view_(view) {}
  // Sky, clouds with their drift timers, landscape, bottom first.
  void make();
  // Removes the pictures and stops the drift.
  void remove();

  const engine::ObjectRef& sky() const { return sky_; }
  const engine::ObjectRef& landscape() const { return landscape_; }

 private:
  void drift(const engine::ObjectRef& cloud);

  Game& game_;
  engine::Group& view_;
  engine::ObjectRef sky_, cloud1_, cloud2_, landscape_;
  engine::Handle cloud1Timer_, cloud2Timer_;
};

}  // namespace tilly
