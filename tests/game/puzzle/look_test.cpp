// What a child sees: headless frames of each variant after the fly-in, mid-drag, with the
// hint shown and mid-reward. With TILLY_SHOTS=<dir> the frames are also written as PNGs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/backend/sdl/picture_file.hpp"
#include "tests/game/puzzle/puzzle_fixture.hpp"

namespace tilly::testing {
namespace {

engine::Pixels frame(PuzzleRun& run) {
  run.h.e().step();
  auto px = run.h.e().renderer()->readFrame();
  EXPECT_TRUE(px.has_value());
  return px.value_or(engine::Pixels{});
}

void keep(const engine::Pixels& px, const std::string& name) {
  const char* dir = std::getenv("TILLY_SHOTS");
  if (!dir) return;
  std::filesystem::create_directories(dir);
  std::string why;
  EXPECT_TRUE(engine::writePngFile(px, std::string(dir) + "/" + name + ".png", &why)) << why;
}

// Mean absolute difference of two frames over a content rectangle, 0..255.
double difference(const engine::Pixels& a, const engine::Pixels& b, float x0, float y0, float x1,
                  float y1) {
  const float s = static_cast<float>(a.width) / 480;
  double sum = 0;
  size_t n = 0;
  for (int y = static_cast<int>(y0 * s); y < static_cast<int>(y1 * s); ++y)
    for (int x = static_cast<int>(x0 * s); x < static_cast<int>(x1 * s); ++x)
      for (int c = 0; c < 3; ++c) {
        const size_t i = (static_cast<size_t>(y) * a.width + x) * 4 + c;
        sum += std::abs(static_cast<int>(a.rgba[i]) - static_cast<int>(b.rgba[i]));
        ++n;
      }
  return n ? sum / static_cast<double>(n) : 0;
}

class Look : public ::testing::TestWithParam<int> {};

TEST_P(Look, PiecesHintAndRewardShowWhereTheyShould) {
  const int variant = GetParam();
  PuzzleRun run({.variant = variant, .rotvalue = true, .motif = variant + 1, .render = true});
  const std::string name = "puzzle_" + std::to_string(variant);
  run.advanceTo(1300);
  const auto empty = frame(run);
  run.land();
  const auto landed = frame(run);
  keep(landed, name + "_landed");
  auto p = run.piece(1);
  const float half = p->width() * p->xScale / 2;
  EXPECT_GT(
      difference(empty, landed, p->x - half / 2, p->y - half / 2, p->x + half / 2, p->y + half / 2),
      10)
      << "piece 1 is drawn where it landed";

  // The empty board before and with the finished picture under it.
  run.h.tap(40, 284);
  run.h.advance(300);
  const auto hinted = frame(run);
  keep(hinted, name + "_hint");
  EXPECT_GT(difference(landed, hinted, 200, 120, 280, 200), 10)
      << "the finished picture shows on the board";
  run.h.tap(40, 284);
  run.h.advance(300);

  // Mid-drag: lifted to its placed size, over the board.
  run.drag(1, {240, 130}, false);  // near no field, so it stays loose
  run.h.advance(300);
  const auto dragging = frame(run);
  keep(dragging, name + "_drag");
  EXPECT_FLOAT_EQ(run.piece(1)->xScale, 0.5f);
  EXPECT_GT(difference(landed, dragging, 230, 120, 250, 140), 10);
  run.h.touch(Phase::Ended, 240, 130);

  const engine::Ms t0 = run.solve();
  const auto solved = frame(run);
  keep(solved, name + "_solved");
  // The stars of the first burst (at 500 ms): thrown, lifted, falling.
  for (engine::Ms at : {520.0, 600.0, 750.0, 1000.0, 1400.0}) {
    run.h.advance(at - (run.h.e().now() - t0));
    keep(frame(run), name + "_stars_" + std::to_string(static_cast<int>(at)));
  }
  run.h.advance(6200 - (run.h.e().now() - t0));
  const auto reward = frame(run);
  keep(reward, name + "_reward");
  EXPECT_GT(difference(solved, reward, 0, 0, 480, 320), 1) << "stars and balloons over the picture";
}

INSTANTIATE_TEST_SUITE_P(Puzzles, Look, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return "puzzle_" + std::to_string(info.param); });

}  // namespace
}  // namespace tilly::testing
