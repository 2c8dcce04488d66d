/*
 * Turns lines of text into actions on the engine and reports what came of them as lines of JSON.
 * handle() gives a line to answer(), which parses it, looks the command up in kCommands and runs
 * its method; handle() then writes the Reply that comes back. Refusals take the same path as
 * ok:false lines, so bad input does not end the run. Events raised while a command works go out
 * through the same write(), ahead of its reply. An advance the engine holds is different: waiting_
 * is set, nothing is written yet, and goOn() writes the reply later, so the caller must hold back
 * further lines until then.
 */
#include "program/automation.hpp"

#include <cerrno>
#include <climits>
#include <cmath>
#include <exception>
#include <istream>
#include <ostream>

#include "engine/core/json.hpp"
#include "engine/core/json_writer.hpp"
#include "engine/display/object.hpp"
#include "engine/display/paint_layer.hpp"
#include "engine/display/sprite.hpp"
#include "engine/display/stage.hpp"
#include "engine/display/transform.hpp"
#include "engine/input/touch.hpp"
#include "engine/loop/engine.hpp"
#include "engine/platform/services.hpp"
#include "engine/scene/scene_manager.hpp"

namespace program {

using namespace engine;

namespace {

// One run of "advance" covers at most an hour of game time: a typo of a few zeros must
// not leave a script waiting for days.
constexpr double kMostAdvanceMs = 3'600'000;

// Times in replies and events, to the microsecond: frames fall on thirds of a ms.
double ms(double t) { return std::round(t * 1000) / 1000; }

// What a reply echoes of the command: enough to recognise it, never megabytes of it.
std::string shortened(const std::string& text, size_t most = 64) {
  if (text.size() <= most) return text;
  // text[cut] is the first byte left out. While it is a UTF-8 continuation byte (10xxxxxx) the cut
  // moves back to that letter's first byte, so the whole letter goes: with a two-byte letter at
  // bytes 63 and 64, the cut falls to 63. Half a letter would make the JSON reply invalid UTF-8.
  size_t cut = most;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
    --cut;  // not inside a letter
  return text.substr(0, cut) + "... (" + std::to_string(text.size()) + " bytes)";
}

// std::visit hands over the value in its own type, and that type picks the JSON form: true or
// false, a number, or else text. The branches are `if constexpr` because each is compiled only for
// the type it fits. A new alternative of FieldValue lands in the text branch unless it gets one of
// its own.
void field(json::Writer& w, const FieldValue& v) {
  std::visit(
      [&](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, bool>)
          w.flag(x);
        else if constexpr (std::is_same_v<T, double>)
          w.number(x);
        else
          w.text(x);
      },
      v);
}

void node(json::Writer& w, const DisplayObject& o);

// A dot or segment of a layer of paint, as the circle or line object it shows.
void markNode(json::Writer& w, const PaintLayer& layer, const StrokeMark& mark) {
  // The box is in the mark's own coordinates, so only its centre goes through the world transform;
  // width and height are those of the untransformed box. A box from (0, 0) to (10, 4) reports the
  // place (5, 2) is mapped to, and the size 10 by 4.
  const Box b = markBox(mark);
  const Point c = markWorldTransform(layer, mark).apply({(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2});
  w.beginObject()
      .member("kind", std::string(kindName(mark.segment ? Kind::Line : Kind::Circle)))
      .key("image")
      .null();
  w.member("x", c.x).member("y", c.y).member("width", b.width()).member("height", b.height());
  w.member("rotation", 0.0).member("xScale", 1.0).member("yScale", 1.0).member("alpha", 1.0);
  w.member("visible", true).member("touch", false);
  w.key("fields").beginObject().endObject().key("children").beginArray().endArray().endObject();
}

// Writes one object and, by calling itself for the children of a group, everything below it. The
// order of calls is the order of the JSON: each key must be followed by its value, and the object
// is closed only after its children.
void node(json::Writer& w, const DisplayObject& o) {
  // A layer of paint shows as the group of dots and segments that it is to the eye.
  const Kind kind = o.kind() == Kind::PaintLayer ? Kind::Group : o.kind();
  w.beginObject().member("kind", std::string(kindName(kind))).key("image");
  const std::string* image = nullptr;
  // The kind decides which cast is valid, so a test on it must come before each static_cast. A
  // sprite without a sheet leaves `image` null and is reported like an object that has no picture.
  if (o.kind() == Kind::Image) {
    image = &static_cast<const Image&>(o).file();
  } else if (o.kind() == Kind::Sprite) {
    const auto& sheet = static_cast<const Sprite&>(o).sheet();
    if (sheet) image = &sheet->file;
  }
  if (image && !image->empty())
    w.text(*image);
  else
    w.null();
  // x and y are the centre of the content, not a corner, unlike those of touchArea below.
  const Point c = o.contentCentre();
  w.member("x", c.x).member("y", c.y).member("width", o.width()).member("height", o.height());
  w.member("rotation", o.rotation)
      .member("xScale", o.xScale)
      .member("yScale", o.yScale)
      .member("alpha", o.alpha);
  w.member("visible", o.isVisible).member("touch", o.hasTouchHandler());
  // Where a touch reaches the object itself, in content units: what a finger must hit.
  if (o.hasTouchHandler()) {
    // touchBox() is in the object's own coordinates and the world transform carries it into
    // content units. x and y are the box's low corner here, so a script aims at x + width / 2: an
    // area at x 100 with width 50 is hit in the middle at 125.
    BoxUnion area;
    area.add(worldTransform(o), touchBox(o));
    const Box& b = area.box();
    w.key("touchArea").beginObject().member("x", b.x0).member("y", b.y0);
    w.member("width", b.width()).member("height", b.height()).endObject();
  }
  w.key("fields").beginObject();
  for (const auto& [name, value] : o.fields) field(w.key(name), value);
  w.endObject().key("children").beginArray();
  // These tests ask o.kind(), not the local `kind`: a layer of paint is reported as a Group but is
  // no Group object, and casting it to one would be undefined behaviour.
  if (o.kind() == Kind::Group)
    for (const auto& child : static_cast<const Group&>(o).children()) node(w, *child);
  if (o.kind() == Kind::PaintLayer)
    for (const auto& mark : static_cast<const PaintLayer&>(o).marks())
      markNode(w, static_cast<const PaintLayer&>(o), mark);
  w.endArray().endObject();
}

std::optional<Phase> phaseOf(const std::string& name) {
  if (name == "began") return Phase::Began;
  if (name == "moved") return Phase::Moved;
  if (name == "ended") return Phase::Ended;
  if (name == "cancelled") return Phase::Cancelled;
  return std::nullopt;
}

// A finite number member, or nothing.
std::optional<double> number(const json::Value& cmd, const char* key) {
  // A missing key, a value of another type and an infinite or NaN number all end as nullopt, so a
  // caller needs one test and one refusal for all of them.
  const json::Value* v = cmd.get(key);
  if (!v || !v->isNumber()) return std::nullopt;
  double d = std::get<double>(v->v);
  return std::isfinite(d) ? std::optional(d) : std::nullopt;
}

// A string member, or nothing.
const std::string* text(const json::Value& cmd, const char* key) {
  // The pointer leads into the parsed command and lives only as long as that does; answer() keeps
  // the command until the method it calls has returned.
  const json::Value* v = cmd.get(key);
  return v && v->isString() ? &std::get<std::string>(v->v) : nullptr;
}

}  // namespace

// The protocol's commands, in the order the unknown-command reply lists them.
const Automation::Command Automation::kCommands[] = {
    {"advance", &Automation::advance},  {"touch", &Automation::touch},
    {"alert", &Automation::alert},      {"state", &Automation::stateCommand},
    {"tree", &Automation::treeCommand}, {"screenshot", &Automation::screenshot},
    {"quit", &Automation::quit},
};

Automation::Automation(Engine& engine, std::ostream& out, PngWriter writePng)
    : engine_(engine), out_(out), writePng_(std::move(writePng)) {
  // The sink captures `this`, so the object must stay where it is while the engine can raise
  // events; copying is deleted for that reason. Each event gets its name and time first, then its
  // own fields.
  engine_.events = [this](const Event& event) {
    json::Writer w;
    w.beginObject().member("ev", std::string(eventName(event))).member("t", ms(engine_.now()));
    writeFields(w, event);
    write(w.endObject().written());
  };
}

// Clears the sink, which would otherwise call into a dead object. The engine must therefore
// outlive this one, and a sink set before the constructor ran is not put back.
Automation::~Automation() { engine_.events = nullptr; }

void Automation::write(const std::string& line) {
  out_ << line << '\n';
  // Flushed line by line: a script at the other end of a pipe waits for this reply before it sends
  // its next command.
  out_.flush();
  // Only the first failure is kept, since later ones merely follow from it. EIO stands in when
  // errno is 0, because 0 means that nothing went wrong.
  if (!out_ && !writeError_) writeError_ = errno ? errno : EIO;
}

// The object is left open on purpose: the caller adds its members and must call endObject() before
// written().
json::Writer Automation::okReply(double t) const {
  json::Writer w;
  w.beginObject().member("ok", true).member("t", ms(t));
  return w;
}

Automation::Reply Automation::refuse(const std::string& why) {
  json::Writer w;
  w.beginObject().member("ok", false).member("error", why).endObject();
  return Reply{w.written()};
}

std::string Automation::state() {
  auto& scenes = engine_.scenes();
  // The game's functions return finished JSON text, pasted in raw: one that returned a bare word
  // would break the whole reply. A name nobody registered reads as null.
  auto extra = [&](const std::string& name) -> std::string {
    for (const auto& [key, fn] : engine_.stateFields)
      if (key == name && fn) return fn();
    return "null";
  };
  json::Writer w = okReply(engine_.now());
  w.key("scene");
  scenes.current().empty() ? w.null() : w.text(scenes.current());
  w.key("levelVar");
  scenes.levelVar ? w.number(*scenes.levelVar) : w.null();
  w.key("piecenum");
  scenes.piecenum ? w.number(*scenes.piecenum) : w.null();
  w.key("rotvalue");
  scenes.rotvalue ? w.flag(*scenes.rotvalue) : w.null();
  w.key("rated").raw(extra("rated"));
  const Colour bg = engine_.stage().background;
  w.key("background").beginArray().number(bg.r).number(bg.g).number(bg.b).endArray();
  w.key("timerStash").raw(extra("timerStash")).key("transitionStash").raw(extra("transitionStash"));
  // The remaining fields follow in the order they were registered. The three already written above
  // are passed over, or their keys would stand twice in one object.
  for (const auto& [key, fn] : engine_.stateFields)
    if (key != "rated" && key != "timerStash" && key != "transitionStash" && fn)
      w.key(key).raw(fn());
  const auto pending = engine_.pending();
  w.key("pending").beginObject().member("timers", pending.timers).member("tweens", pending.tweens);
  w.member("frameCalls", pending.frameCalls).endObject();
  w.member("objects", engine_.objectCount()).key("alert");
  if (const Alert* a = engine_.services().openAlert()) {
    w.beginObject()
        .member("title", a->title)
        .member("message", a->message)
        .key("buttons")
        .beginArray();
    for (const auto& b : a->buttons) w.text(b);
    w.endArray().endObject();
  } else {
    w.null();
  }
  return w.endObject().written();
}

std::string Automation::tree() {
  json::Writer w = okReply(engine_.now());
  node(w.key("root"), engine_.stage().root());
  // Above every scene: an open alert's card, where a finger must find its buttons.
  node(w.key("overlay"), engine_.stage().overlay());
  return w.endObject().written();
}

Automation::Reply Automation::advance(const json::Value& cmd) {
  auto span = number(cmd, "ms");
  if (!span || *span < 0 || *span > kMostAdvanceMs)
    return refuse("advance needs \"ms\": a number from 0 to " + json::num(kMostAdvanceMs));
  // Held for pictures on their way (the browser's first visit): answered by goOn().
  if (!engine_.advance(*span)) {
    // The empty line tells handle() to write nothing, and the run goes on. waiting_ is the only
    // sign that a reply is still owed.
    waiting_ = true;
    return Reply{""};
  }
  return Reply{okReply(engine_.now()).endObject().written()};
}

// Also true when no advance is held, so it may be called at any time. The reply carries the time
// reached after the whole span, not the time at which the advance was held.
bool Automation::goOn() {
  if (!waiting_) return true;
  if (!engine_.goOnAdvancing()) return false;
  waiting_ = false;
  write(okReply(engine_.now()).endObject().written());
  return true;
}

Automation::Reply Automation::touch(const json::Value& cmd) {
  const std::string* name = text(cmd, "phase");
  auto phase = name ? phaseOf(*name) : std::nullopt;
  if (!phase) return refuse("touch needs \"phase\": began, moved, ended or cancelled");
  // Coordinates need only be finite; a point outside the screen is passed on to the engine as it
  // is.
  auto x = number(cmd, "x"), y = number(cmd, "y");
  if (!x || !y) return refuse("touch needs \"x\" and \"y\" in content units");
  const bool handled = engine_.touch(*phase, static_cast<float>(*x), static_cast<float>(*y));
  return Reply{okReply(engine_.now()).member("handled", handled).endObject().written()};
}

Automation::Reply Automation::alert(const json::Value& cmd) {
  auto button = number(cmd, "button");
  if (!button || *button != std::floor(*button))
    return refuse("alert needs \"button\": the number of the button, from 1");
  const Alert* open = engine_.services().openAlert();
  if (!open) return refuse("no alert is open");
  const size_t count = open->buttons.size();
  // Compared as a double before the cast below, since turning something like 1e300 into an int is
  // undefined. Buttons count from 1, so with two buttons 0 and 3 are refused and 2 reads
  // buttons[1].
  if (*button < 1 || *button > double(count))
    return refuse("the alert has " + std::to_string(count) + " button" + (count == 1 ? "" : "s"));
  const int n = static_cast<int>(*button);
  // Copied before the press, so that the reply does not depend on the alert still being there
  // afterwards.
  const std::string label = open->buttons[n - 1];
  if (!engine_.services().pressAlertButton(n))
    return refuse("the alert did not take button " + std::to_string(n));
  return Reply{
      okReply(engine_.now()).member("button", n).member("label", label).endObject().written()};
}

Automation::Reply Automation::screenshot(const json::Value& cmd) {
  const double t = engine_.now();
  const std::string* path = text(cmd, "file");
  if (!path || path->empty())
    return refuse("screenshot needs \"file\": the path of the PNG to write");
  // PATH_MAX counts the closing zero byte, so a path of exactly that length is already too long.
  // The message quotes a shortened form to keep the reply small.
  if (path->size() >= PATH_MAX)
    return refuse("screenshot's \"file\" is longer than a path may be (" + shortened(*path) + ")");
  Renderer* r = engine_.renderer();
  if (!r) return refuse("nothing is drawn in this run");
  auto pixels = r->capture(engine_.drawList());
  if (!pixels) return refuse("the frame could not be drawn");
  std::string whyNot;
  // An empty writePng_ is refused like a failed write, since calling an empty std::function
  // throws. whyNot then stays empty and the message ends after the path.
  if (!writePng_ || !writePng_(*pixels, *path, &whyNot))
    return refuse("cannot write " + *path + (whyNot.empty() ? "" : ": " + whyNot));
  json::Writer w = okReply(t);
  w.member("file", *path).member("width", pixels->width).member("height", pixels->height);
  return Reply{w.endObject().written()};
}

Automation::Reply Automation::quit(const json::Value&) {
  // The false ends the run, but handle() writes this reply before it passes the false on.
  return Reply{okReply(engine_.now()).endObject().written(), false};
}

Automation::Reply Automation::answer(const std::string& raw) {
  std::string line = raw;
  // getline() removes only the '\n', so a line with Windows ending still carries its '\r'.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.find_first_not_of(" \t") == std::string::npos)
    return refuse("empty line; expected a JSON command");
  std::string why;
  auto cmd = json::parse(line, &why);
  if (!cmd) return refuse("not JSON: " + why);
  if (!cmd->isObject()) return refuse("a command is a JSON object such as {\"cmd\":\"state\"}");
  const std::string* name = text(*cmd, "cmd");
  if (!name) return refuse("a command needs \"cmd\" with its name");
  for (const auto& c : kCommands) {
    if (c.name != *name) continue;
    // An exception thrown while the game works on a command becomes an ordinary refusal, and the
    // next line is still answered.
    try {
      return (this->*c.run)(*cmd);
    } catch (const std::exception& e) {
      return refuse(std::string("the game failed: ") + e.what());
    }
  }
  std::string known;
  for (const auto& c : kCommands) known += (known.empty() ? "" : ", ") + std::string(c.name);
  return refuse("unknown command " + json::str(shortened(*name)) + "; known: " + known);
}

bool Automation::handle(const std::string& line) {
  Reply reply = answer(line);
  if (!reply.line.empty()) write(reply.line);
  return reply.goOn;
}

void Automation::run(std::istream& in) {
  std::string line;
  // handle() comes first in the test, so the reply to "quit" is out before the loop ends.
  while (std::getline(in, line))
    if (!handle(line) || !out_) return;  // quit, or no one reads the replies any more
}

}  // namespace program
