// The reward after a solved puzzle: a cheer, star bursts over the finished picture, then
// twenty balloons to pop; 7500 ms after the last balloon the scene leaves by itself.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/display/sprite.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/puzzle/sounds.hpp"
#include "game/shared/game.hpp"

namespace tilly::puzzle {

class Reward {
 public:
  static constexpr int kBalloons = 20;
  static constexpr engine::Ms kBalloonEvery = 600;

  // leave: the scene's leave step with a transition effect and time.
  Reward(Game& game, engine::Group& view, PuzzleSounds& sounds, int starBursts,
         std::function<void(engine::Effect, engine::Ms)> leave);

  // Starts the sequence (the cheer, the bursts, the balloons, the final leave).
  void start();
  // Ten stars (or `count`) thrown from (x, y); they float up for a moment, then fall.
  void starBurst(float x, float y, int count);

  // Cancels the bursts, the balloon start and series, the final leave and the cheer.
  void cancelTimers();
  void cancelGravityRamp();
  void removeBalloons();
  void removeStars();

 private:
  void releaseBalloon(int call);
  bool onBalloon(engine::DisplayObject& balloon, const engine::TouchEvent& ev);

  Game& game_;
  engine::Group& view_;
  PuzzleSounds& sounds_;
  int starBursts_;
  std::function<void(engine::Effect, engine::Ms)> leave_;

  std::vector<std::shared_ptr<engine::DisplayObject>> stars_;
  std::vector<std::shared_ptr<engine::Sprite>> balloons_;  // in order of release
  int starCount_ = 0;
  int nextBalloon_ = 1;

  engine::Handle cheer_, burstSeries_, balloonStart_, balloonSeries_, finalLeave_;
  engine::Handle gravityRamp_;  // of the latest burst only
};

}  // namespace tilly::puzzle
