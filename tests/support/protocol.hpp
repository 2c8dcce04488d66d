// The automation protocol as a test's script speaks it: members of its JSON answers read
// with a default, the display tree searched, and the commands every journey sends.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/sdl/surfaces.hpp"
#include "engine/core/json.hpp"
#include "engine/core/types.hpp"

namespace tilly::testing {

// A member as text, a number or a flag: "", -1 or false when it is absent or not of
// that type.
inline std::string text(const engine::json::Value& v, const char* key) {
  const auto* m = v.get(key);
  return m && m->isString() ? std::get<std::string>(m->v) : "";
}
inline double number(const engine::json::Value& v, const char* key) {
  const auto* m = v.get(key);
  return m && m->isNumber() ? std::get<double>(m->v) : -1;
}
inline bool flag(const engine::json::Value& v, const char* key) {
  const auto* m = v.get(key);
  return m && m->isBool() && std::get<bool>(m->v);
}
inline bool ok(const engine::json::Value& v) { return flag(v, "ok"); }

// A node of the "tree" command's answer: its children, every node from it down that
// `pred` picks (in the tree's order), and its centre.
inline const engine::json::Array& kids(const engine::json::Value& node) {
  return *std::get<std::shared_ptr<engine::json::Array>>(node.get("children")->v);
}
template <class Pred>
void all(const engine::json::Value& node, const Pred& pred,
         std::vector<const engine::json::Value*>& out) {
  if (pred(node)) out.push_back(&node);
  for (const auto& c : kids(node)) all(c, pred, out);
}
inline engine::Point centre(const engine::json::Value& n) {
  return {float(number(n, "x")), float(number(n, "y"))};
}

// Whether a picture waited for must be at full alpha.
enum class Alpha { Full, Any };

// The steps of a journey for a `Driver` whose send(command) gives the reply and keeps in
// its `scene` the name of the scene the game last went to.
template <class Driver>
class JourneySteps {
 public:
  void advance(double ms) { self().send(R"({"cmd":"advance","ms":)" + std::to_string(ms) + "}"); }
  void touch(const char* phase, engine::Point p) {
    self().send(std::string(R"({"cmd":"touch","phase":")") + phase + R"(","x":)" +
                std::to_string(p.x) + R"(,"y":)" + std::to_string(p.y) + "}");
  }
  void tap(engine::Point p) {
    touch("began", p);
    touch("ended", p);
  }
  bool waitFor(const std::string& name, double limitMs) {
    for (double waited = 0; self().scene != name && waited < limitMs; waited += 250) advance(250);
    return self().scene == name;
  }
  engine::json::Value tree() { return *self().send(R"({"cmd":"tree"})").get("root"); }

  // Where the picture `image` is once it takes touches (the last such in the tree), the
  // game advanced a quarter second at a time for up to `limitMs`. At full alpha unless
  // `alpha` is Any (a tool not chosen is shown at half); `name`, when given, picks the one
  // whose fields name it so.
  std::optional<engine::Point> touchable(const std::string& image, double limitMs,
                                         Alpha alpha = Alpha::Full, const std::string& name = "") {
    using engine::json::Value;
    for (double waited = 0; waited < limitMs; waited += 250) {
      const Value root = tree();
      std::vector<const Value*> found;
      all(
          root,
          [&](const Value& n) {
            return text(n, "image") == image && flag(n, "touch") &&
                   (alpha == Alpha::Any || number(n, "alpha") == 1) &&
                   (name.empty() || text(*n.get("fields"), "name") == name);
          },
          found);
      if (!found.empty()) return centre(*found.back());
      advance(250);
    }
    return std::nullopt;
  }
  // The same, a failure of the test when it never comes (and a point off the screen).
  engine::Point touchableOrFail(const std::string& image, double limitMs) {
    if (auto at = touchable(image, limitMs)) return *at;
    ADD_FAILURE() << image << " never became touchable";
    return {-100, -100};
  }
  // From the menu into the colouring book and its page `motif`, each button waited for up
  // to `limitMs`.
  void openColouringPage(int motif, double limitMs) {
    tap(touchableOrFail("coloringbook/images/coloringbook.png", limitMs));
    advance(2500);
    tap(touchableOrFail("coloringbook/images/motiveBtn" + std::to_string(motif) + ".png", limitMs));
    advance(1500);
  }
  // The frame as it is shown, through a screenshot written to `file`: its RGBA pixels.
  std::vector<uint8_t> shotPixels(const std::string& file) {
    self().send(R"({"cmd":"screenshot","file":")" + file + R"("})");
    auto picture = engine::readPicture(file);
    EXPECT_TRUE(picture) << file;
    return picture ? picture->rgba : std::vector<uint8_t>{};
  }

 private:
  Driver& self() { return static_cast<Driver&>(*this); }
};

}  // namespace tilly::testing
