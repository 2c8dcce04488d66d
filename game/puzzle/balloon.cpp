#include "game/puzzle/balloon.hpp"

#include <string>
#include <vector>

#include "balloonframes@2x.hpp"
#include "engine/display/display.hpp"
#include "engine/loop/engine.hpp"
#include "engine/physics/world.hpp"
#include "game/shared/asset_manifest.hpp"

namespace tilly {

namespace {

// Nine frames a colour: a still picture, then eight frames of its burst. Each colour
// bursts at its own pace so a sky full of pops does not tick in step.
std::vector<engine::Sequence> balloonSequences() {
  constexpr engine::Ms kBurstTime[4] = {170, 180, 160, 190};
  std::vector<engine::Sequence> out;
  for (int k = 1; k <= 4; ++k) {
    const int first = 1 + (k - 1) * 9;
    const std::string colour = "balloon" + std::to_string(k);
    out.push_back({.name = colour + "_fly", .start = first, .count = 1, .frames = {}, .time = 500});
    out.push_back({.name = colour + "_burst",
                   .start = first + 1,
                   .count = 8,
                   .frames = {},
                   .time = kBurstTime[k - 1]});
  }
  return out;
}

}  // namespace

// The reward flies balloons at up to 0.8 of their frames' size: the atlas's twin is the
// one sharp at that size (a burst grows to 1.5 as it fades out within a quarter second).
const char* const kAtlas = "balloonframes@2x.png";

void prefetchBalloons(Game& game) { game.display().prefetchAtlas(kAtlas, largestScale(kAtlas)); }

std::shared_ptr<engine::Sprite> newBalloon(Game& game, float speed) {
  auto sheet = game.display().newImageSheet(kAtlas, balloonframes_2x::getSpriteSheetData(),
                                            largestScale(kAtlas));
  // Made on the stage root for the moment; the caller moves it into its own view.
  auto balloon = game.display().newSprite(nullptr, sheet, balloonSequences());

  const int colour = game.random(1, 4);
  const std::string name = "balloon" + std::to_string(colour);
  balloon->setSequence(name + "_fly");
  balloon->setField("name", name + "_burst");

  game.e.physics().addBody(balloon, {.type = engine::BodyType::Kinematic,
                                     .density = 0,
                                     .friction = 0,
                                     .bounce = 0.1f,
                                     .radius = 20});
  game.e.physics().setLinearVelocity(*balloon, static_cast<float>(game.random(-20, 20)), -speed);
  return balloon;
}

}  // namespace tilly
