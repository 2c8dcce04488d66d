// The automation protocol as a test's script speaks it: members of its JSON answers read
// with a default, the display tree searched, and the commands every journey sends.
#pragma once
#include <memory>
#include <string>
#include <vector>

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

 private:
  Driver& self() { return static_cast<Driver&>(*this); }
};

}  // namespace tilly::testing
