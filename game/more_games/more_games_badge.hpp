// The more-games badge in the menu's top-left corner: a badge with a slowly cycling icon
// that, tapped, squeezes and opens our developer page.
#pragma once
#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/core/lifetime.hpp"
#include "engine/display/object.hpp"
#include "engine/input/touch.hpp"
#include "game/shared/game.hpp"

namespace tilly {

class MoreGamesBadge {
 public:
  // The sheet of the games' icons the badge flips through.
  static constexpr const char* kIconSheet = "werbung/werbeiconsheet.png";
  explicit MoreGamesBadge(Game& game) : game_(game) { lifetime_.close(); }
  ~MoreGamesBadge();
  MoreGamesBadge(const MoreGamesBadge&) = delete;
  MoreGamesBadge& operator=(const MoreGamesBadge&) = delete;

  // Builds the badge into `group` (the menu's view) and starts it.
  void showwerbung(engine::Group& group);
  // Stops and removes everything showwerbung started.
  void deletewerbung();

  // For tests and the automation tree.
  const engine::ObjectRef& badge() const { return badge_; }
  const engine::ObjectRef& icon() const { return icon_; }

 private:
  bool onTouch(const engine::TouchEvent& event);
  void keep(engine::Handle timer);

  Game& game_;
  engine::ObjectRef badge_, icon_;
  engine::Sound newGameSound_, squeezeSound_;
  std::vector<engine::Handle> timers_;
  // Open while the badge is shown. Sound completions, timers and the parents' gate's
  // answers are guarded by it: none of them runs once the badge is gone or this object
  // has died.
  engine::Lifetime lifetime_;
};

}  // namespace tilly
