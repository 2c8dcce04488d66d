// The browser build alone, through tools/web-automation/tilly-web, with the relay's own
// commands at hand (a real pointer, a resize, the server stopped, a new release).
#pragma once
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/e2e/tilly_process.hpp"
#include "tests/support/protocol.hpp"

namespace tilly::testing {

// Whether the journeys run against the browser (scripts/test sets TILLY_E2E_PROGRAM).
inline bool inBrowser() {
  const char* program = std::getenv("TILLY_E2E_PROGRAM");
  return program && *program;
}

// The game in the browser; `scene` follows the scene events, `cheers` a solved puzzle.
struct Browser : JourneySteps<Browser> {
  using Value = engine::json::Value;
  using JourneySteps<Browser>::tap;
  TillyProcess tilly;
  std::string scene;
  int cheers = 0;  // the cheers of a solved puzzle heard
  explicit Browser(std::vector<std::string> extra) : tilly(args(std::move(extra))) {}
  static std::vector<std::string> args(std::vector<std::string> extra) {
    std::vector<std::string> a = {"--automation", "--seed", "4", "--quiet"};
    a.insert(a.end(), extra.begin(), extra.end());
    return a;
  }
  Value send(const std::string& command) {
    auto answer = tilly.command(command);
    EXPECT_TRUE(answer.complete) << command;
    for (const auto& ev : answer.events) {
      if (text(ev, "ev") == "scene") scene = text(ev, "name");
      if (text(ev, "ev") == "sound" && text(ev, "file").rfind("kids0", 0) == 0) ++cheers;
    }
    return answer.reply;
  }
  // A real pointer (a finger with --touch) down and up at a point of the content, in the
  // viewport's CSS pixels: the letterbox of a canvas of width x height device pixels.
  void tap(engine::Point content, int width, int height, double dpr) {
    const double scale = std::min(width / 480.0, height / 320.0);
    const double x = (width - 480 * scale) / 2 + content.x * scale,
                 y = (height - 320 * scale) / 2 + content.y * scale;
    for (const char* phase : {"down", "up"})
      send(std::string(R"({"cmd":"pointer","phase":")") + phase + R"(","x":)" +
           std::to_string(x / dpr) + R"(,"y":)" + std::to_string(y / dpr) + "}");
  }
  // Where the picture is once it can be touched (waiting up to 6 s of game time).
  std::optional<engine::Point> whenTouchable(const std::string& image) {
    return touchable(image, 6000, Alpha::Any);
  }
  // The strings of an array the relay answered with (`served`, `cached`).
  std::set<std::string> names(const std::string& command, const char* key) {
    std::set<std::string> out;
    const Value reply = send(command);
    if (!reply.get(key) || !reply.get(key)->isArray()) return out;
    for (const auto& a : *std::get<std::shared_ptr<engine::json::Array>>(reply.get(key)->v))
      if (a.isString()) out.insert(std::get<std::string>(a.v));
    return out;
  }
};

}  // namespace tilly::testing
