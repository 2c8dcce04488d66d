// The automation protocol: one JSON command a line in, one JSON reply a line out, with
// the engine's events written as they happen (each with its time "t" in ms). End-to-end
// tests, QA scripts and demos drive the real game through it.
//
// Commands: advance, touch, alert, state, tree, screenshot, quit. A line that is not a
// command gets {"ok":false,"error":...} and the run goes on. The tree's reply holds the
// scenes' tree ("root") and the layer above them ("overlay": an open alert's card); each
// object with a touch handler carries its "touchArea" {x, y, width, height}, the box in
// content units where a touch reaches it (its picture, or more on a phone).
#pragma once
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "engine/render/renderer.hpp"

namespace engine::json {
struct Value;
class Writer;
}  // namespace engine::json

namespace engine {
class Engine;
}  // namespace engine

namespace program {

// Writes pixels as a PNG file; false (and why) when it cannot.
using PngWriter =
    std::function<bool(const engine::Pixels& pixels, const std::string& path, std::string* why)>;

class Automation {
 public:
  // Takes over the engine's event sink (console lines included) from now on, so that the
  // events of the game's start-up are written too. Handed back on destruction.
  Automation(engine::Engine& engine, std::ostream& out, PngWriter writePng);
  ~Automation();
  Automation(const Automation&) = delete;
  Automation& operator=(const Automation&) = delete;

  // Answers one line; false once the run should end (after "quit").
  bool handle(const std::string& line);
  // Answers lines until "quit" or the end of the input.
  void run(std::istream& in);
  // An advance held on the way (the engine waits for a scene's pictures) is answered only
  // once it has run to its end: goOn() carries it on, true once it is answered. Lines must
  // wait until then.
  bool waiting() const { return waiting_; }
  bool goOn();

  // The errno of the first line that could not be written (a full disk), or 0.
  int writeError() const { return writeError_; }

  // The bodies of the state and tree replies, for tests and tools.
  std::string state();
  std::string tree();

 private:
  // One reply line, and whether the run goes on after it.
  struct Reply {
    std::string line;
    bool goOn = true;
  };
  // A command: its name in "cmd", and what answers it.
  struct Command {
    std::string_view name;
    Reply (Automation::*run)(const engine::json::Value& cmd);
  };
  static const Command kCommands[];

  Reply answer(const std::string& line);
  Reply advance(const engine::json::Value& cmd);
  Reply touch(const engine::json::Value& cmd);
  Reply alert(const engine::json::Value& cmd);
  Reply stateCommand(const engine::json::Value&) { return Reply{state()}; }
  Reply treeCommand(const engine::json::Value&) { return Reply{tree()}; }
  Reply screenshot(const engine::json::Value& cmd);
  Reply quit(const engine::json::Value& cmd);

  // {"ok":true,"t":T to which a reply adds its members; {"ok":false,"error":why}.
  engine::json::Writer okReply(double t) const;
  static Reply refuse(const std::string& why);

  void write(const std::string& line);
  engine::Engine& engine_;
  std::ostream& out_;
  PngWriter writePng_;
  int writeError_ = 0;
  bool waiting_ = false;
};

}  // namespace program
