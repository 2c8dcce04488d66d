// The more-games badge in the menu's top-left corner: a badge with a slowly cycling icon
// that, tapped, squeezes and opens our developer page.
#pragma once
#include <memory>
#include <vector>

#include "engine/loop/engine.hpp"
#include "game/shell/game.hpp"

namespace tilly {

class Werbung {
 public:
  explicit Werbung(Game& game) : game_(game) {}
  ~Werbung();
  Werbung(const Werbung&) = delete;
  Werbung& operator=(const Werbung&) = delete;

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
  // Sound completions and timers hold this weakly: none of them runs once the badge is
  // gone or this object has died.
  std::shared_ptr<int> alive_;
};

}  // namespace tilly
