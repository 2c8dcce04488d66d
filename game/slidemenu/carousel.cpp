#include "game/slidemenu/carousel.hpp"
#include "engine/anim/easing.hpp"
#include "engine/anim/timer.hpp"
#include "engine/anim/tween.hpp"
#include "engine/display/display.hpp"
#include "engine/display/object.hpp"
#include "engine/display/stage.hpp"
#include "engine/input/touch.hpp"
#include "engine/loop/engine.hpp"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace tilly {
namespace {

using engine::Ease;
using engine::Phase;

constexpr float kPictureWidth = 512, kPictureHeight = 256;
constexpr float kDotSize = 16, kDotY = 270, kDotSpacing = 16;
constexpr float kDotRow = 400;  // the widest the row of dots grows, centre to centre
constexpr float kSwipe = 20;    // a drag further than this slides one slot
constexpr engine::Ms kSlideTime = 400, kDotTime = 700;
constexpr engine::Ms kLaunchDelay = 700;

}  // namespace

float Carousel::centre() const { return game_.stage().contentWidth() * 0.5f; }
// The parking places lie half the content width and the gap beyond the screen's edges
// (-260 and 740 on a 3:2 screen), so no part of a parked picture shows on a wider one.
float Carousel::leftPark() const {
  // A picture reaches 256 to either side of its x, so with a content width of 480 and the origin
  // at 0 one parked at -260 ends at -4. An origin of -44 moves the place out to -304.
  return game_.stage().screenOriginX() - (game_.stage().contentWidth() * 0.5f + pad_);
}
float Carousel::rightPark() const {
  const auto& stage = game_.stage();
  return stage.contentWidth() - stage.screenOriginX() + stage.contentWidth() * 0.5f + pad_;
}

// A parked picture keeps to its edge on a resize. Every picture stays at the content's
// middle height, which is the screen's on every shape.
void Carousel::pinTo(const std::shared_ptr<engine::Image>& picture, float x) {
  using Edge = engine::Stage::Edge;
  auto& stage = game_.stage();
  stage.unpin(*picture);
  stage.pin(picture, x > centre() ? Edge::Far : x < centre() ? Edge::Near : Edge::None, Edge::None);
}

// Eleven dots lie from 80 units left of the middle to 80 right of it; more draw closer
// together so that the row stays within the card's width.
float Carousel::dotX(int n) const {
  const int count = slots();
  const float spacing = std::min(kDotSpacing, kDotRow / static_cast<float>(count - 1));
  return game_.stage().contentWidth() / 2 +
         spacing * (static_cast<float>(n) - static_cast<float>(count + 1) / 2);
}

namespace {
std::string motifCard(int n) { return "levelbutton" + std::to_string(n) + ".png"; }
}  // namespace

std::string Carousel::cardOf(int n) const {
  if (n > kMotifs && n < slots()) return ownCards_[static_cast<size_t>(n - kMotifs - 1)];
  return motifCard(n == slots() ? kMotifs + 1 : n);
}

void Carousel::readAhead(Game& game) {
  auto& d = game.display();
  for (int n = 1; n <= 2; ++n) d.prefetchPicture(motifCard(n));
  d.prefetchMask(kCardMask);
}

void Carousel::makeSlidePoints() {
  auto& d = game_.display();
  const int count = slots();
  for (auto* dots : {&offDots_, &onDots_}) dots->assign(static_cast<size_t>(count), nullptr);
  for (int n = 1; n <= count; ++n) {
    const float x = dotX(n);
    // The child's own pictures have dots of their own: little hearts.
    const bool own = n > kMotifs && n < count;
    const float size = std::min(kDotSize, 2 * kDotRow / static_cast<float>(count - 1));
    auto& off = offDots_[n - 1] =
        d.newImage(&view_, own ? "slidepoint_own_off.png" : "slidepoint_off.png", size, size);
    auto& on = onDots_[n - 1] =
        d.newImage(&view_, own ? "slidepoint_own_on.png" : "slidepoint_on.png", size, size);
    for (auto* dot : {&off, &on}) {
      (*dot)->x = x;
      (*dot)->y = kDotY;
      (*dot)->setField("num", static_cast<double>(n));
    }
    on->isVisible = n == 1;
  }
}

void Carousel::makePictures() {
  imgNum_ = 1;
  movechecker_ = 0;
  pad_ = 20;
  // In the screen's middle, so that its card ends above the page dots at y 270 on every
  // shape: half the viewable height, the first design's place, is the middle only at 3:2
  // and put the card over the dots at 4:3 and far below them on an upright screen.
  const float y = game_.stage().contentHeight() / 2;
  const int count = slots();
  pictures_.assign(static_cast<size_t>(count), nullptr);
  maskedAhead_.clear();
  for (int n = 1; n <= count; ++n) {
    // Only the card on show and its neighbours are decoded (see keepNear); the first two
    // now, with the masked copies they show once they have popped in.
    auto& d = game_.display();
    auto& picture = pictures_[n - 1] =
        d.newUnloadedImage(&view_, cardOf(n), kPictureWidth, kPictureHeight);
    if (n <= 2) maskedAhead_.push_back(d.loadMaskedLater(*picture, kCardMask));
    picture->x = n == 1 ? centre() : rightPark();
    picture->y = y;
    pinTo(picture, picture->x);
    picture->xScale = picture->yScale = 0.1f;
    picture->alpha = 0;
    picture->setField("num", static_cast<double>(n));
    engine::TweenSpec showanim{
        .time = 600, .delay = 10, .ease = Ease::InExpo, .xScale = 1, .yScale = 1, .alpha = 1};
    // The pictures take touches only once the last has popped in.
    if (n == count) showanim.onComplete = [this] { armPictures(); };
    game_.e.tweens().to(picture, std::move(showanim));
  }
  keepNear(+1);
}

// A card at 4K is 25 MB of pixels, and the menu shows one at a time: the card on show and
// the two a finger can drag in beside it stay decoded, the rest are let go, and the one
// that comes next the way the child is going is read on a thread of its own, so that
// the slide that needs it finds it read.
void Carousel::keepNear(int direction) {
  auto& d = game_.display();
  for (int n = 1; n <= slots(); ++n) {
    const auto& picture = pictures_[n - 1];
    if (!picture) continue;
    if (std::abs(n - imgNum_) <= 1)
      d.load(*picture);
    else
      d.unload(*picture);
  }
  const int ahead = imgNum_ + 2 * direction;
  if (ahead >= 1 && ahead <= slots()) d.prefetchPicture(cardOf(ahead));
}

void Carousel::armPictures() {
  for (auto& picture : pictures_) {
    if (!picture || picture->removed()) continue;
    picture->setTouchHandler([this](engine::DisplayObject& self, const engine::TouchEvent& event) {
      return touched(self, event);
    });
    game_.display().setMask(*picture, kCardMask);
    picture->hitTestMasked = true;
  }
  maskedAhead_.clear();
}

// Runs as a member so that nothing of the handler's closure is used after the tap has
// unregistered that handler.
bool Carousel::touched(engine::DisplayObject& picture, const engine::TouchEvent& event) {
  auto& input = game_.e.input();
  const auto self = picture.shared_from_this();
  switch (event.phase) {
    case Phase::Began:
      movechecker_ = 0;
      input.setFocus(self);
      startX_ = previousX_ = event.x;
      break;
    case Phase::Moved: {
      if (input.focus() != self) break;
      movechecker_ = 1;
      const float step = event.x - previousX_;
      previousX_ = event.x;
      for (int n = imgNum_ - 1; n <= imgNum_ + 1; ++n)
        if (n >= 1 && n <= slots() && pictures_[n - 1]) pictures_[n - 1]->x += step;
      input.setFocus(self);
      break;
    }
    case Phase::Ended:
    case Phase::Cancelled: {
      if (input.focus() != self) break;
      if (movechecker_ == 0) tap(picture);
      const float distance = event.x - startX_;
      if (distance < -kSwipe && imgNum_ < slots()) {
        slideNext();
      } else if (distance > kSwipe && imgNum_ > 1) {
        slidePrevious();
      } else {
        snapBack();
      }
      if (event.phase == Phase::Cancelled) snapBack();
      input.releaseFocus();
      break;
    }
  }
  return true;
}

void Carousel::tap(engine::DisplayObject& picture) {
  if (onTap) onTap();
  game_.e.audio().play(sounds_.squeeze);
  picture.clearTouchHandler();
  // The press bounce: in, squashed, settled, 450 ms in all.
  const auto self = picture.shared_from_this();
  auto& tweens = game_.e.tweens();
  tweens.to(self, {.time = 130,
                   .ease = Ease::InExpo,
                   .xScale = 1.1f,
                   .yScale = 1.1f,
                   .alpha = 1,
                   .onComplete = [this, self] {
                     game_.e.tweens().to(self, {.time = 200,
                                                .ease = Ease::InOutExpo,
                                                .xScale = 0.9f,
                                                .yScale = 0.9f,
                                                .onComplete = [this, self] {
                                                  game_.e.tweens().to(self, {.time = 120,
                                                                             .ease = Ease::OutExpo,
                                                                             .xScale = 1,
                                                                             .yScale = 1});
                                                }});
                   }});
  game_.e.timers().after(kLaunchDelay, [this] {
    if (onLaunch) onLaunch(imgNum_);
  });
  game_.e.input().releaseFocus();
}

void Carousel::moveTo(int slot, float x, const char* name) {
  const auto& picture = pictures_[slot - 1];
  if (!picture) return;
  pinTo(picture, x);
  game_.transitionStash[name] =
      game_.e.tweens().to(picture, {.time = kSlideTime, .ease = Ease::OutExpo, .x = x});
}

void Carousel::slideNext() {
  const int k = imgNum_;
  game_.e.audio().play(sounds_.slide);
  moveTo(k, leftPark(), "tween");
  moveTo(k + 1, centre(), "tween2");
  auto& tweens = game_.e.tweens();
  auto& stash = game_.transitionStash;
  stash["plopslidepoint"] = tweens.to(
      onDots_[k - 1],
      {.time = kDotTime, .ease = Ease::OutExpo, .xScale = 0.25f, .yScale = 0.25f, .alpha = 0});
  stash["plopslidepoint2"] = tweens.to(
      onDots_[k], {.time = kDotTime, .ease = Ease::OutExpo, .xScale = 1, .yScale = 1, .alpha = 1});
  imgNum_ = k + 1;
  setNeighbours(k);
  keepNear(+1);
}

void Carousel::slidePrevious() {
  const int k = imgNum_;
  game_.e.audio().play(sounds_.slide);
  moveTo(k, rightPark(), "tween");
  moveTo(k - 1, centre(), "tween2");
  auto& tweens = game_.e.tweens();
  auto& stash = game_.transitionStash;
  stash["plopslidepoint2"] =
      tweens.to(onDots_[k - 2],
                {.time = kDotTime, .ease = Ease::OutExpo, .xScale = 1, .yScale = 1, .alpha = 1});
  stash["plopslidepoint2"] = tweens.to(
      onDots_[k - 1],
      {.time = kDotTime, .ease = Ease::OutExpo, .xScale = 0.25f, .yScale = 0.25f, .alpha = 0});
  imgNum_ = k - 1;
  setNeighbours(k);
  keepNear(-1);
}

// Setting the neighbours of the new current slot. The picture that has just left (`left`)
// belongs on its parking place as well, but its running slide tween carries it there: our
// tweens read their start when they first run, so putting it there now would make it jump.
void Carousel::setNeighbours(int left) {
  const int c = imgNum_;
  if (c < slots() && c + 1 != left && pictures_[c])
    pinTo(pictures_[c], pictures_[c]->x = rightPark());
  if (c > 1 && c - 1 != left && pictures_[c - 2])
    pinTo(pictures_[c - 2], pictures_[c - 2]->x = leftPark());
  if (onDots_[c - 1]) onDots_[c - 1]->isVisible = true;
}

void Carousel::snapBack() {
  const int k = imgNum_;
  moveTo(k, centre(), "tween");
  if (k > 1) moveTo(k - 1, leftPark(), "tween2");
  if (k < slots()) moveTo(k + 1, rightPark(), "tween3");
}

void Carousel::hidePictures() {
  for (auto& picture : pictures_)
    if (picture) picture->isVisible = false;
}

void Carousel::removePictures() {
  for (int n = static_cast<int>(pictures_.size()); n >= 1; --n) {
    auto& picture = pictures_[n - 1];
    if (!picture) continue;
    picture->clearTouchHandler();
    Game::remove(picture);
    picture.reset();
  }
}

void Carousel::removeSlidePoints() {
  for (auto* dots : {&offDots_, &onDots_})
    for (auto& dot : *dots) {
      Game::remove(dot);
      dot.reset();
    }
}

}  // namespace tilly
