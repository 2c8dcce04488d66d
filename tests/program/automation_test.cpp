// The automation protocol on a small scene: one reply a line after the events a command
// caused, the state and tree replies with their fields, and errors that leave the run going.
#include "program/automation.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "engine/anim/timer.hpp"
#include "engine/backend/headless/headless.hpp"
#include "engine/backend/sdl/picture_file.hpp"
#include "engine/backend/sdl/surfaces.hpp"
#include "engine/core/json.hpp"
#include "engine/core/log.hpp"
#include "engine/display/display.hpp"
#include "engine/input/touch.hpp"
#include "engine/loop/engine.hpp"
#include "engine/platform/services.hpp"
#include "engine/scene/scene_manager.hpp"

namespace program {
namespace {

using namespace engine;

namespace fs = std::filesystem;

// A box in a scaled, moved group; touching it logs a line and counts in a field.
class BoxScene : public Scene {
 public:
  BoxScene(Engine& e) : e_(e) {}
  // The tests count on this geometry. The group's offset and scale put the box's centre at 100 + 2
  // * 10 = 120 and 50 + 2 * 5 = 60 in content units, and turning the box by 15 degrees leaves that
  // centre where it is.
  void create(Group& view) override {
    auto group = e_.display().newGroup(&view);
    group->x = 100;
    group->y = 50;
    group->xScale = group->yScale = 2;
    auto box = e_.display().newRect(group.get(), 10, 5, 20, 10);
    box->rotation = 15;
    // One field each of text, number and boolean, so the tree reply has to encode all three kinds.
    box->setField("name", std::string("box"));
    box->setField("num", 3.0);
    box->setField("on", true);
    // Only the began phase logs and counts, but true is returned for each phase the box gets,
    // which the touch reply passes on as "handled".
    box->setTouchHandler([this](DisplayObject& self, const TouchEvent& ev) {
      if (ev.phase == Phase::Began) {
        log::console("box touched");
        self.setField("num", self.getNumber("num") + 1);
      }
      return true;
    });
    e_.display().newImage(&view, "pic.png", 40, 30);
  }
  // The alert waits half a second so that tests can look at the scene with the timer still
  // pending. A first advance of 100 ms doesn't reach it; 500 ms more does.
  void enter(Group&) override {
    e_.timers().after(500, [this] {
      e_.services().showAlert({"Alert", "Sure?", {"Yes", "No"}, [this](int b) {
                                 log::console("answer " + std::to_string(b));
                               }});
    });
  }

 private:
  Engine& e_;
};

// A headless engine with the automation attached, writing to a string. The order of the members
// matters: the engine is built from the backend, and the automation from the engine and the
// stream, so each must be declared after what it uses.
struct Session {
  HeadlessBackend backend;
  Engine e;
  std::ostringstream out;
  Automation automation;
  // With render false nothing is drawn, which suits long advances and lets a test see a screenshot
  // refused.
  explicit Session(bool render = true)
      : backend([&] {
          HeadlessOptions o;
          o.render = render;
          return o;
        }()),
        e(backend.backend(), EngineOptions{"/nonexistent", 1}),
        automation(e, out, [](const Pixels& p, const std::string& path, std::string* why) {
          return writePngFile(p, path, why);
        }) {
    // Each function returns JSON text that goes into the state reply as a value, not as a quoted
    // string: "0" arrives as the number 0 and the stash as an array.
    e.stateFields.push_back({"rated", [] { return std::string("0"); }});
    e.stateFields.push_back({"timerStash", [] { return std::string("[\"a\"]"); }});
    e.stateFields.push_back({"transitionStash", [] { return std::string("[]"); }});
    e.scenes().registerScene("box", [this] { return std::make_unique<BoxScene>(e); });
    // The scene only appears with the first advance, so a test must advance before it touches or
    // inspects the box.
    e.scenes().gotoScene("box");
  }
  // Sends one line; returns the lines it produced, parsed.
  std::vector<json::Value> send(const std::string& line, bool* goOn = nullptr) {
    // Emptying the stream first means the result holds only what this line caused.
    out.str("");
    bool more = automation.handle(line);
    if (goOn) *goOn = more;
    std::vector<json::Value> lines;
    std::istringstream in(out.str());
    for (std::string l; std::getline(in, l);) {
      std::string why;
      auto v = json::parse(l, &why);
      EXPECT_TRUE(v) << l << ": " << why;
      // A line that isn't valid JSON has already failed the test and is left out, so the result
      // may be shorter than the output.
      if (v) lines.push_back(*v);
    }
    return lines;
  }
};

// A missing key and a value of another type both give an empty string, so a comparison fails
// instead of throwing.
std::string text(const json::Value& v, const char* key) {
  const json::Value* m = v.get(key);
  return m && m->isString() ? std::get<std::string>(m->v) : "";
}
// As with text(), but -1 stands for a missing or non-numeric value.
double number(const json::Value& v, const char* key) {
  const json::Value* m = v.get(key);
  return m && m->isNumber() ? std::get<double>(m->v) : -1;
}
// The value must be an object, or std::get throws. Callers compare with alphabetical lists, so
// they rely on the object giving its keys in that order.
std::vector<std::string> keys(const json::Value& v) {
  std::vector<std::string> out;
  for (const auto& [k, x] : *std::get<std::shared_ptr<json::Object>>(v.v)) out.push_back(k);
  return out;
}

TEST(Automation, EveryLineGetsOneReplyAfterTheEventsItCaused) {
  Session run;
  auto lines = run.send(R"({"cmd":"advance","ms":100})");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(text(lines[0], "ev"), "scene");
  EXPECT_EQ(text(lines[0], "name"), "box");
  // The first frame ends after 1000 / 60 ms. The narrow tolerance fits because the reply carries
  // the time rounded to three decimals.
  EXPECT_NEAR(number(lines[0], "t"), 16.667, 1e-9);
  EXPECT_EQ(lines[1].get("ok")->v, json::Value{true}.v);
  EXPECT_NEAR(number(lines[1], "t"), 100, 1e-9);

  // Touches in content units: the box lies at (120, 60), turned and scaled with its group.
  lines = run.send(R"({"cmd":"touch","phase":"began","x":120,"y":60})");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(text(lines[0], "ev"), "console");
  EXPECT_EQ(text(lines[0], "text"), "box touched");
  EXPECT_EQ(std::get<bool>(lines[1].get("handled")->v), true);
  lines = run.send(R"({"cmd":"touch","phase":"ended","x":300,"y":300})");
  // No event this time, since the handler logs nothing when a touch ends.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(std::get<bool>(lines[0].get("ok")->v));

  // The alert comes as an event, shows in the state, and takes a button.
  lines = run.send(R"({"cmd":"advance","ms":500})");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(text(lines[0], "ev"), "alert");
  EXPECT_EQ(text(lines[0], "title"), "Alert");
  EXPECT_EQ(json::encode(*lines[0].get("buttons")), R"(["Yes","No"])");
  auto state = run.send(R"({"cmd":"state"})");
  EXPECT_EQ(json::encode(*state[0].get("alert")),
            R"({"buttons":["Yes","No"],"message":"Sure?","title":"Alert"})");
  // Buttons count from 1 and there are two, so 3 is refused. The refusal leaves the alert open,
  // and the next command can still answer it.
  EXPECT_NE(run.send(R"({"cmd":"alert","button":3})")[0].get("error"), nullptr);
  lines = run.send(R"({"cmd":"alert","button":2})");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(text(lines[0], "text"), "answer 2");
  EXPECT_EQ(text(lines[1], "label"), "No");
  EXPECT_EQ(text(run.send(R"({"cmd":"alert","button":1})")[0], "error"), "no alert is open");
  // The field stays in the state as null once no alert is open.
  EXPECT_TRUE(run.send(R"({"cmd":"state"})")[0].get("alert")->isNull());

  bool goOn = true;
  lines = run.send(R"({"cmd":"quit"})", &goOn);
  EXPECT_FALSE(goOn);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(std::get<bool>(lines[0].get("ok")->v));
}

TEST(Automation, MalformedLinesGetAnErrorAndTheRunGoesOn) {
  Session run;
  // These cover lines that aren't JSON, JSON that isn't an object, missing or mistyped members,
  // unknown names, numbers out of range, and a repeated key. 3600000.5 is half a millisecond over
  // the longest advance, and /dev/null/shot.png can't be created because /dev/null is not a
  // folder.
  const char* bad[] = {
      "",
      "   ",
      "hello",
      "{\"cmd\":\"state\"",
      "[\"state\"]",
      "{\"command\":\"state\"}",
      "{\"cmd\":7}",
      "{\"cmd\":\"dance\"}",
      "{\"cmd\":\"advance\"}",
      "{\"cmd\":\"advance\",\"ms\":-5}",
      "{\"cmd\":\"advance\",\"ms\":\"100\"}",
      "{\"cmd\":\"advance\",\"ms\":1e300}",
      "{\"cmd\":\"advance\",\"ms\":3600000.5}",
      "{\"cmd\":\"touch\",\"phase\":\"pressed\",\"x\":1,\"y\":2}",
      "{\"cmd\":\"touch\",\"phase\":\"began\",\"x\":1}",
      "{\"cmd\":\"alert\",\"button\":1.5}",
      "{\"cmd\":\"screenshot\"}",
      "{\"cmd\":\"screenshot\",\"file\":\"/dev/null/shot.png\"}",
      "{\"cmd\":\"state\",\"cmd\":\"tree\"}",
  };
  for (const char* line : bad) {
    // Starts as false, so only handle() itself can make it true.
    bool goOn = false;
    auto lines = run.send(line, &goOn);
    EXPECT_TRUE(goOn) << line;
    ASSERT_EQ(lines.size(), 1u) << line;
    EXPECT_FALSE(std::get<bool>(lines[0].get("ok")->v)) << line;
    EXPECT_FALSE(text(lines[0], "error").empty()) << line;
  }
  // No time has passed: each bad advance was refused before a single frame ran.
  EXPECT_EQ(run.e.now(), 0);
  EXPECT_TRUE(std::get<bool>(run.send(R"({"cmd":"state"})")[0].get("ok")->v));
}

// One advance goes up to an hour of game time, and not a millisecond more.
TEST(Automation, AnAdvanceCoversAtMostAnHour) {
  // An hour is 216,000 frames at 60 a second, so drawing is turned off.
  Session run(false);
  auto lines = run.send(R"({"cmd":"advance","ms":3600000})");
  ASSERT_FALSE(lines.empty());
  // The scene and alert events come first, so only the last line is the reply.
  EXPECT_TRUE(std::get<bool>(lines.back().get("ok")->v));
  EXPECT_NEAR(run.e.now(), 3'600'000, 1);
  lines = run.send(R"({"cmd":"advance","ms":3600001})");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_FALSE(std::get<bool>(lines[0].get("ok")->v));
  EXPECT_NE(text(lines[0], "error").find("3600000"), std::string::npos) << text(lines[0], "error");
  // The longer advance is refused outright, not cut down to an hour, so the clock stands where it
  // was.
  EXPECT_NEAR(run.e.now(), 3'600'000, 1);
}

TEST(Automation, StateHasExactlyItsFields) {
  Session run;
  // Long enough for the scene to enter, and too short for its alert timer, which is the one timer
  // counted under "pending" below.
  run.send(R"({"cmd":"advance","ms":50})");
  run.e.scenes().levelVar = 4;
  run.e.scenes().rotvalue = true;
  auto s = run.send(R"({"cmd":"state"})")[0];
  // The protocol's fields, and beyond them only what the game and engine register.
  std::vector<std::string> want = {"alert",   "background", "levelVar",       "objects",  "ok",
                                   "pending", "piecenum",   "rated",          "rotvalue", "scene",
                                   "t",       "timerStash", "transitionStash"};
  // Names registered elsewhere through stateFields are accepted too, so a new one needs no change
  // here.
  for (const auto& [name, fn] : run.e.stateFields)
    if (std::find(want.begin(), want.end(), name) == want.end()) want.push_back(name);
  std::sort(want.begin(), want.end());
  EXPECT_EQ(keys(s), want);
  EXPECT_EQ(text(s, "scene"), "box");
  EXPECT_EQ(number(s, "levelVar"), 4);
  // Never set in this run, so it must be present as null.
  EXPECT_TRUE(s.get("piecenum")->isNull());
  EXPECT_EQ(s.get("rotvalue")->v, json::Value{true}.v);
  EXPECT_EQ(number(s, "rated"), 0);
  EXPECT_EQ(json::encode(*s.get("timerStash")), R"(["a"])");
  EXPECT_EQ(json::encode(*s.get("background")), "[255,255,255]");
  EXPECT_EQ(json::encode(*s.get("pending")), R"({"frameCalls":0,"timers":1,"tweens":0})");
  EXPECT_EQ(number(s, "objects"), double(run.e.objectCount()));
}

TEST(Automation, TreeNodesCarryTheirFields) {
  Session run;
  run.send(R"({"cmd":"advance","ms":20})");
  // The reply is copied out of the temporary vector, which keeps the references taken below valid.
  auto t = run.send(R"({"cmd":"tree"})")[0];
  const json::Value& root = *t.get("root");
  // Even a group carries the full set of keys, including image and width.
  EXPECT_EQ(keys(root), (std::vector<std::string>{"alpha", "children", "fields", "height", "image",
                                                  "kind", "rotation", "touch", "visible", "width",
                                                  "x", "xScale", "y", "yScale"}));
  // root > scene view > [group > box, image]
  const auto& view = (*std::get<std::shared_ptr<json::Array>>(root.get("children")->v))[0];
  const auto& kids = *std::get<std::shared_ptr<json::Array>>(view.get("children")->v);
  ASSERT_EQ(kids.size(), 2u);
  const auto& box = (*std::get<std::shared_ptr<json::Array>>(kids[0].get("children")->v))[0];
  EXPECT_EQ(text(box, "kind"), "rect");
  EXPECT_TRUE(box.get("image")->isNull());
  EXPECT_NEAR(number(box, "x"), 120, 1e-3);  // centre in content units, the group applied
  EXPECT_NEAR(number(box, "y"), 60, 1e-3);
  EXPECT_EQ(number(box, "width"), 20);  // before its own scale
  EXPECT_EQ(number(box, "rotation"), 15);
  // The group's scale of 2 shows on the group's own node and not on the box, although the box's x
  // and y already include it.
  EXPECT_EQ(number(box, "xScale"), 1);
  EXPECT_EQ(box.get("touch")->v, json::Value{true}.v);
  EXPECT_EQ(json::encode(*box.get("fields")), R"({"name":"box","num":3,"on":true})");
  EXPECT_EQ(number(kids[0], "xScale"), 2);
  // The flag tells only of a node's own handler: the group has none, though its box does.
  EXPECT_EQ(kids[0].get("touch")->v, json::Value{false}.v);
  EXPECT_EQ(text(kids[1], "image"), "pic.png");
  EXPECT_EQ(text(kids[1], "kind"), "image");
}

TEST(Automation, ScreenshotsAreRealPictures) {
  // mkdtemp writes the generated name over the six X's, so it needs an array it can change, not a
  // string literal.
  char pattern[] = "/tmp/tilly-automation-XXXXXX";
  const std::string dir = mkdtemp(pattern);
  {
    Session run;
    run.send(R"({"cmd":"advance","ms":20})");
    const std::string file = dir + "/shot.png";
    // The path goes into the JSON unescaped, which works because it contains no quotes or
    // backslashes.
    auto reply = run.send(R"({"cmd":"screenshot","file":")" + file + "\"}")[0];
    EXPECT_TRUE(std::get<bool>(reply.get("ok")->v)) << json::encode(reply);
    // Reading the file back shows that it holds a whole picture of the expected size, beyond the
    // reply saying so.
    auto pic = readPicture(file);
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->width, 960);
    EXPECT_EQ(pic->height, 640);
  }
  {
    Session blind(false);
    EXPECT_EQ(text(blind.send(R"({"cmd":"screenshot","file":")" + dir + "/x.png\"}")[0], "error"),
              "nothing is drawn in this run");
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace program
