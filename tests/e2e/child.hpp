// A child (or a grown-up) at the real program through the automation protocol: the
// steps of a journey, the events that matter kept as they come, and pictures compared.
#pragma once
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/renderer.hpp"
#include "tests/e2e/tilly_process.hpp"
#include "tests/support/protocol.hpp"

namespace tilly::testing {

using engine::json::Value;

struct Child : JourneySteps<Child> {
  TillyProcess tilly;
  std::string scene;
  std::vector<Value> saves, prints, alerts;
  int cheers = 0;
  explicit Child(const std::vector<std::string>& extra) : tilly(args(extra)) {}
  static std::vector<std::string> args(std::vector<std::string> extra) {
    std::vector<std::string> a = {"--headless", "--automation", "--seed", "2"};
    a.insert(a.end(), extra.begin(), extra.end());
    return a;
  }
  Value send(const std::string& command) {
    auto a = tilly.command(command);
    for (const auto& ev : a.events) {
      if (text(ev, "ev") == "scene") scene = text(ev, "name");
      if (text(ev, "ev") == "save") saves.push_back(ev);
      if (text(ev, "ev") == "print") prints.push_back(ev);
      if (text(ev, "ev") == "alert") alerts.push_back(ev);
      if (text(ev, "ev") == "sound" && text(ev, "file").rfind("kids0", 0) == 0) ++cheers;
    }
    return a.reply;
  }
  double ownPictures() { return number(send(R"({"cmd":"state"})"), "ownpictures"); }
  std::optional<engine::Point> whenTouchable(const std::string& image) {
    return touchable(image, 8000);
  }
  // The centre of the control the tree names so (fields.name), and with `key` = `value`
  // when given.
  std::optional<engine::Point> named(const std::string& name, const char* key = nullptr,
                                     double value = 0) {
    std::vector<const Value*> found;
    const Value root = tree();
    all(
        root,
        [&](const Value& n) {
          const Value* f = n.get("fields");
          return f && text(*f, "name") == name && flag(n, "touch") &&
                 (!key || number(*f, key) == value);
        },
        found);
    if (found.empty()) return std::nullopt;
    return centre(*found.back());
  }
  // Answers the parents' gate that is open: its sum's answer keyed in.
  bool passGate() {
    const Value root = tree();
    std::vector<const Value*> gate, keys;
    all(
        root, [](const Value& n) { return text(*n.get("fields"), "name") == "parentgate"; }, gate);
    all(
        root, [](const Value& n) { return number(*n.get("fields"), "digit") >= 0; }, keys);
    if (gate.empty()) return false;
    for (char d : std::to_string(int(number(*gate[0]->get("fields"), "answer"))))
      for (const Value* key : keys)
        if (number(*key->get("fields"), "digit") == d - '0') {
          tap(centre(*key));
          advance(200);
        }
    return true;
  }
};

// The mean difference of the colour channels of two pictures of one size.
inline double meanDifference(const engine::Pixels& a, const engine::Pixels& b) {
  double sum = 0;
  for (size_t i = 0; i < a.rgba.size(); i += 4)
    for (size_t c = 0; c < 3; ++c) sum += std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c]));
  return sum / (a.rgba.size() / 4 * 3);
}

inline engine::Pixels cut(const engine::Pixels& p, int x0, int y0, int side) {
  engine::Pixels out;
  out.width = out.height = side;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      for (int c = 0; c < 4; ++c)
        out.rgba.push_back(p.rgba[(size_t(y0 + y) * p.width + x0 + x) * 4 + c]);
  return out;
}

}  // namespace tilly::testing
