// When one of the menu's buttons takes touches. A button is armed once it has faded in;
// it gives its touches up while the parents' area is open (detach) and takes them again
// after (reattach), unless it is off for good (the menu is leaving). The piece-count
// button moves its touches from picture to picture: the one shown holds them.
#pragma once
#include <memory>
#include <utility>

#include "engine/display/object.hpp"

namespace tilly {

class ButtonArming {
 public:
  using Handler = engine::TouchHandler;
  explicit ButtonArming(Handler handler) : handler_(std::move(handler)) {}

  // The picture that takes the touches (moved on at once when they are being taken);
  // nullptr: none.
  void setTarget(const std::shared_ptr<engine::DisplayObject>& target);
  void arm();
  void detach();
  void reattach();
  void detachForGood();

  bool armed() const { return armed_; }
  // Whether the target takes touches now: armed, not detached, not off for good.
  bool taking() const { return armed_ && !detached_ && !off_; }

 private:
  void apply();
  Handler handler_;
  std::weak_ptr<engine::DisplayObject> target_;
  bool armed_ = false, detached_ = false, off_ = false;
};

}  // namespace tilly
