/*
 * Plays named frame sequences by deriving the current step from the time elapsed since playStart_,
 * so late or skipped updates do not slow the animation. Each change of step also refits the
 * object's size to the frame shown.
 */
#include "engine/display/sprite.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_time.hpp"
#include "engine/core/log.hpp"

namespace engine {

namespace {
Ms passTime(const Sequence& s) {
  // No time given: 30 frames a second.
  return s.time > 0 ? s.time : std::max(1, s.frameCount()) * 1000.0 / 30.0;
}
}  // namespace

void Sprite::setSequence(const std::string& name) {
  auto it = std::find_if(sequences_.begin(), sequences_.end(),
                         [&](const Sequence& s) { return s.name == name; });
  if (it == sequences_.end()) {
    log::warn("sprite has no sequence named \"" + name + "\"");
    return;
  }
  // Takes a copy, and clears pausedAt_ so that the next play() starts from the first frame.
  current_ = *it;
  playing_ = false;
  step_ = 0;
  pausedAt_ = 0;
  fitFrame();
}

void Sprite::play() {
  if (playing_) return;
  now_ = clockNow();
  // Backdates the start by the time already played: paused at 400 and resumed at 1000, it becomes
  // 600.
  playStart_ = now_ - pausedAt_;
  playing_ = true;
}

void Sprite::pause() {
  if (!playing_) return;
  now_ = clockNow();
  pausedAt_ = now_ - playStart_;
  playing_ = false;
}

int Sprite::frame() const {
  const int n = current_.frameCount();
  if (n <= 0) return 1;
  return current_.frameAt(std::clamp(step_, 0, n - 1));
}

const SheetFrame* Sprite::sheetFrame() const {
  if (!sheet_) return nullptr;
  const int f = frame();
  if (f < 1 || f > static_cast<int>(sheet_->frames.size())) return nullptr;
  return &sheet_->frames[static_cast<size_t>(f - 1)];
}

void Sprite::fitFrame() {
  if (const SheetFrame* f = sheetFrame()) {
    width_ = f->sourceSize.width * sheet_->unitsPerPixel;
    height_ = f->sourceSize.height * sheet_->unitsPerPixel;
  }
}

void Sprite::update(Ms now) {
  now_ = now;
  if (!playing_) return;
  const int n = current_.frameCount();
  if (n <= 0) return;
  const Ms per = passTime(current_) / n;
  const Ms elapsed = std::max<Ms>(0, now - playStart_);
  // Steps are counted over all passes: four frames in 1000 ms, after 1600 ms, give 6 steps, so one
  // full pass and step_ 2.
  const long long stepsDone = wholePeriods(elapsed, per);
  const long long passes = stepsDone / n;
  if (current_.loopCount > 0 && passes >= current_.loopCount) {
    step_ = n - 1;  // stops on the last frame
    playing_ = false;
    pausedAt_ = 0;
  } else {
    step_ = static_cast<int>(stepsDone % n);
  }
  fitFrame();
}

}  // namespace engine
