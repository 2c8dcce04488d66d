/*
 * Puts a touch handler on a button or takes it off. Each call records its change first and then
 * runs apply, which decides afresh.
 */
#include "game/slidemenu/button_arming.hpp"

namespace tilly {

void ButtonArming::setTarget(const std::shared_ptr<engine::DisplayObject>& target) {
  if (auto old = target_.lock(); old && old != target) old->clearTouchHandler();
  target_ = target;
  apply();
}

void ButtonArming::arm() {
  armed_ = true;
  apply();
}

void ButtonArming::detach() {
  detached_ = true;
  apply();
}

void ButtonArming::reattach() {
  detached_ = false;
  apply();
}

void ButtonArming::detachForGood() {
  off_ = true;
  apply();
}

void ButtonArming::apply() {
  auto target = target_.lock();
  // The target is held weakly; once it is gone, the flags stay and count for the next target.
  if (!target) return;
  if (taking() && !target->removed())
    target->setTouchHandler(handler_);
  else
    target->clearTouchHandler();
}

}  // namespace tilly
