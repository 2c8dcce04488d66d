/*
 * Drives the engine from JSON commands read one per line and answers with JSON lines on the output
 * stream. run() feeds lines to handle(), which parses one, checks its members, acts on the engine
 * and writes a reply. The constructor also hooks the engine's event callback, so events raised
 * while a command runs go through the same write() and come before that command's reply. state()
 * and tree() build their replies from the engine as it stands. A failed write is remembered with
 * its error code and ends run().
 */
#include "engine/app/automation.hpp"

#include <cerrno>
#include <climits>
#include <cmath>
#include <exception>
#include <istream>
#include <ostream>

#include "engine/app/engine.hpp"
#include "engine/core/json.hpp"

namespace engine {
namespace {

using json::num;
using json::str;

// One run of "advance" covers at most an hour of game time: a typo of a few zeros must
// not leave a script waiting for days.
constexpr double kMostAdvanceMs = 3'600'000;

// Times in replies and events, to the microsecond: frames fall on thirds of a ms.
std::string ms(double t) { return num(std::round(t * 1000) / 1000); }

std::string error(const std::string& why) { return "{\"ok\":false,\"error\":" + str(why) + "}"; }

// What a reply echoes of the command: enough to recognise it, never megabytes of it.
std::string shortened(const std::string& text, size_t most = 64) {
  if (text.size() <= most) return text;
  // Counts bytes: 100 ASCII characters become the first 64 followed by "... (100 bytes)".
  size_t cut = most;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a letter
  return text.substr(0, cut) + "... (" + std::to_string(text.size()) + " bytes)";
}

std::string field(const FieldValue& v) {
  return std::visit(
      [](const auto& x) -> std::string {
        using T = std::decay_t<decltype(x)>;
        // Whatever is neither bool nor double must be something str() accepts, or this doesn't
        // compile.
        if constexpr (std::is_same_v<T, bool>) return json::boolean(x);
        else if constexpr (std::is_same_v<T, double>) return num(x);
        else return str(x);
      },
      v);
}

// Writes an object and, for a group, its descendants by calling itself for each child, so the
// depth of recursion is the depth of the tree.
std::string node(const DisplayObject& o) {
  std::string image = "null";
  if (o.kind() == Kind::Image) {
    const auto& file = static_cast<const Image&>(o).file();
    if (!file.empty()) image = str(file);
  } else if (o.kind() == Kind::Sprite) {
    const auto& sheet = static_cast<const Sprite&>(o).sheet();
    if (sheet && !sheet->file.empty()) image = str(sheet->file);
  }
  // The reported x and y come from contentCentre(), not from the object's own x and y fields.
  Point c = o.contentCentre();
  std::string out = "{\"kind\":" + str(kindName(o.kind())) + ",\"image\":" + image + ",\"x\":" + num(c.x) +
                    ",\"y\":" + num(c.y) + ",\"width\":" + num(o.width()) + ",\"height\":" + num(o.height()) +
                    ",\"rotation\":" + num(o.rotation) + ",\"xScale\":" + num(o.xScale) + ",\"yScale\":" +
                    num(o.yScale) + ",\"alpha\":" + num(o.alpha) + ",\"visible\":" + json::boolean(o.isVisible) +
                    ",\"touch\":" + json::boolean(o.hasTouchHandler()) + ",\"fields\":{";
  bool first = true;
  for (const auto& [name, value] : o.fields) {
    if (!first) out += ",";
    first = false;
    out += str(name) + ":" + field(value);
  }
  out += "},\"children\":[";
  if (o.kind() == Kind::Group) {
    // The flag is reset because the fields loop may have cleared it; otherwise the first child
    // would get a leading comma.
    first = true;
    // Kept records of a drawing are reported as the dots and segments they are.
    static_cast<const Group&>(o).visitChildren([&](const DisplayObject& child) {
      if (!first) out += ",";
      first = false;
      out += node(child);
    });
  }
  return out + "]}";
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
  const json::Value* v = cmd.get(key);
  if (!v || !v->isNumber()) return std::nullopt;
  double d = std::get<double>(v->v);
  // NaN fails both `*span < 0` and `*span > kMostAdvanceMs`, so it has to be stopped here before a
  // range check lets it through.
  return std::isfinite(d) ? std::optional(d) : std::nullopt;
}

}  // namespace

Automation::Automation(Engine& engine, std::ostream& out, PngWriter writePng)
    : engine_(engine), out_(out), writePng_(std::move(writePng)) {
  // The callback captures this, so it must not outlive the Automation; the destructor clears it.
  engine_.events = [this](const std::string& ev, const std::vector<EventField>& fields) {
    std::string line = "{\"ev\":";
    line += str(ev);
    line += ",\"t\":";
    line += ms(engine_.now());
    for (const auto& f : fields) {
      line += ',';
      line += str(f.key);
      line += ':';
      // f.json goes in as it is, so whoever raises the event must supply finished JSON text; an
      // empty one becomes null.
      line += f.json.empty() ? std::string("null") : f.json;
    }
    write(line + "}");
  };
}

Automation::~Automation() { engine_.events = nullptr; }

void Automation::write(const std::string& line) {
  out_ << line << '\n';
  // Flushed line by line, so a program waiting for the reply gets it before sending its next
  // command.
  out_.flush();
  // Keeps the first failure only; EIO stands in when errno is 0, so that writeError_ is nonzero
  // once a write has failed.
  if (!out_ && !writeError_) writeError_ = errno ? errno : EIO;
}

std::string Automation::state() {
  auto& scenes = *engine_.scenes;
  // Gives the value registered under a name, or null when there is no such field or its function
  // is empty, so these keys are present in the reply either way.
  auto extra = [&](const std::string& name) -> std::string {
    for (const auto& [key, fn] : engine_.stateFields)
      if (key == name && fn) return fn();
    return "null";
  };
  const Color bg = engine_.stage.background;
  auto pending = engine_.pending();
  std::string out = "{\"ok\":true,\"t\":" + ms(engine_.now()) +
                    ",\"scene\":" + (scenes.current().empty() ? "null" : str(scenes.current())) +
                    ",\"levelVar\":" + (scenes.levelVar ? num(*scenes.levelVar) : "null") +
                    ",\"piecenum\":" + (scenes.piecenum ? num(*scenes.piecenum) : "null") +
                    ",\"rotvalue\":" + (scenes.rotvalue ? json::boolean(*scenes.rotvalue) : "null") +
                    ",\"rated\":" + extra("rated") + ",\"background\":[" + num(bg.r) + "," + num(bg.g) + "," +
                    num(bg.b) + "],\"timerStash\":" + extra("timerStash") +
                    ",\"transitionStash\":" + extra("transitionStash");
  // The three names written above are skipped here, as a JSON object should not carry the same key
  // twice.
  for (const auto& [key, fn] : engine_.stateFields)
    if (key != "rated" && key != "timerStash" && key != "transitionStash" && fn) {
      out += ',';
      out += str(key);
      out += ':';
      out += fn();
    }
  out += ",\"pending\":{\"timers\":" + num(double(pending.timers)) + ",\"tweens\":" + num(double(pending.tweens)) +
         ",\"frameCalls\":" + num(double(pending.frameCalls)) + "},\"objects\":" + num(double(engine_.objectCount())) +
         ",\"alert\":";
  if (const Alert* a = engine_.services->openAlert()) {
    out += "{\"title\":";
    out += str(a->title);
    out += ",\"message\":";
    out += str(a->message);
    out += ",\"buttons\":[";
    for (size_t i = 0; i < a->buttons.size(); ++i) {
      if (i) out += ',';
      out += str(a->buttons[i]);
    }
    out += "]}";
  } else {
    out += "null";
  }
  return out + "}";
}

std::string Automation::tree() {
  return "{\"ok\":true,\"t\":" + ms(engine_.now()) + ",\"root\":" + node(engine_.stage.root()) + "}";
}

// Returns false only for quit; a bad command gets an error reply and true, so the script goes on.
bool Automation::handle(const std::string& raw) {
  std::string line = raw;
  // getline() strips the newline but leaves the carriage return of a CRLF line.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.find_first_not_of(" \t") == std::string::npos) {
    write(error("empty line; expected a JSON command"));
    return true;
  }
  std::string why;
  auto cmd = json::parse(line, &why);
  if (!cmd) {
    write(error("not JSON: " + why));
    return true;
  }
  if (!cmd->isObject()) {
    write(error("a command is a JSON object such as {\"cmd\":\"state\"}"));
    return true;
  }
  const json::Value* name = cmd->get("cmd");
  if (!name || !name->isString()) {
    write(error("a command needs \"cmd\" with its name"));
    return true;
  }
  const std::string& c = std::get<std::string>(name->v);
  // Screenshot and quit reply with this time; advance, touch and alert read the clock again after
  // acting.
  const std::string t = ms(engine_.now());
  try {
    if (c == "advance") {
      auto span = number(*cmd, "ms");
      if (!span || *span < 0 || *span > kMostAdvanceMs) {
        write(error("advance needs \"ms\": a number from 0 to " + num(kMostAdvanceMs)));
        return true;
      }
      engine_.advance(*span);
      write("{\"ok\":true,\"t\":" + ms(engine_.now()) + "}");
    } else if (c == "touch") {
      const json::Value* p = cmd->get("phase");
      auto phase = p && p->isString() ? phaseOf(std::get<std::string>(p->v)) : std::nullopt;
      if (!phase) {
        write(error("touch needs \"phase\": began, moved, ended or cancelled"));
        return true;
      }
      auto x = number(*cmd, "x"), y = number(*cmd, "y");
      if (!x || !y) {
        write(error("touch needs \"x\" and \"y\" in content units"));
        return true;
      }
      bool handled = engine_.touch(*phase, static_cast<float>(*x), static_cast<float>(*y));
      write("{\"ok\":true,\"t\":" + ms(engine_.now()) + ",\"handled\":" + json::boolean(handled) + "}");
    } else if (c == "alert") {
      auto button = number(*cmd, "button");
      // A fraction such as 1.5 is refused instead of being cut down to button 1.
      if (!button || *button != std::floor(*button)) {
        write(error("alert needs \"button\": the number of the button, from 1"));
        return true;
      }
      const Alert* open = engine_.services->openAlert();
      if (!open) {
        write(error("no alert is open"));
        return true;
      }
      size_t count = open->buttons.size();
      // Checked as a double before the cast, because converting a value too large for int is
      // undefined.
      if (*button < 1 || *button > double(count)) {
        write(error("the alert has " + std::to_string(count) + " button" + (count == 1 ? "" : "s")));
        return true;
      }
      int n = static_cast<int>(*button);
      // Copied before the press, since the alert behind `open` may be gone afterwards; button 1 is
      // index 0.
      std::string label = open->buttons[n - 1];
      if (!engine_.services->pressAlertButton(n)) {
        write(error("the alert did not take button " + std::to_string(n)));
        return true;
      }
      write("{\"ok\":true,\"t\":" + ms(engine_.now()) + ",\"button\":" + num(n) + ",\"label\":" + str(label) + "}");
    } else if (c == "state") {
      write(state());
    } else if (c == "tree") {
      write(tree());
    } else if (c == "screenshot") {
      const json::Value* file = cmd->get("file");
      if (!file || !file->isString() || std::get<std::string>(file->v).empty()) {
        write(error("screenshot needs \"file\": the path of the PNG to write"));
        return true;
      }
      const std::string& path = std::get<std::string>(file->v);
      // PATH_MAX counts the terminating null, so a path of exactly that many bytes is already too
      // long.
      if (path.size() >= PATH_MAX) {
        write(error("screenshot's \"file\" is longer than a path may be (" + shortened(path) + ")"));
        return true;
      }
      Renderer* r = engine_.renderer();
      if (!r) {
        write(error("nothing is drawn in this run"));
        return true;
      }
      auto pixels = r->capture(engine_.drawList());
      if (!pixels) {
        write(error("the frame could not be drawn"));
        return true;
      }
      std::string whyNot;
      // With no writer set, the call is skipped and whyNot stays empty, so the error ends after
      // the path.
      if (!writePng_ || !writePng_(*pixels, path, &whyNot)) {
        write(error("cannot write " + path + (whyNot.empty() ? "" : ": " + whyNot)));
        return true;
      }
      write("{\"ok\":true,\"t\":" + t + ",\"file\":" + str(path) + ",\"width\":" + num(pixels->width) +
            ",\"height\":" + num(pixels->height) + "}");
    } else if (c == "quit") {
      write("{\"ok\":true,\"t\":" + t + "}");
      return false;
    } else {
      write(error("unknown command " + str(shortened(c)) + "; known: advance, touch, alert, state, tree, screenshot, quit"));
    }
  } catch (const std::exception& e) {
    // An exception from the game becomes an error reply and the session continues; changes made
    // before the throw stay.
    write(error(std::string("the game failed: ") + e.what()));
  }
  return true;
}

void Automation::run(std::istream& in) {
  std::string line;
  // handle() is called first, so the last line is answered before the stream is tested.
  while (std::getline(in, line))
    if (!handle(line) || !out_) return;  // quit, or no one reads the replies any more
}

}  // namespace engine
