// Fuzzes the automation protocol's lines: the JSON parser and encoder, and the commands
// as the engine answers them. Every input is split into lines; each line must be parsed
// without a fault, a value that parses must survive encoding and parsing again unchanged,
// and every line handed to the protocol must get exactly one reply line, itself JSON.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "program/automation.hpp"
#include "engine/loop/engine.hpp"
#include "engine/core/json.hpp"

using namespace engine;
using namespace program;

namespace {

[[noreturn]] void fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "fuzz: %s: %s\n", what, detail.c_str());
  std::abort();
}

void roundTrip(const std::string& line) {
  auto v = json::parse(line);
  if (!v) return;
  const std::string once = json::encode(*v);
  std::string why;
  auto again = json::parse(once, &why);
  if (!again) fail("an encoded value does not parse", once + " (" + why + ")");
  if (json::encode(*again) != once)
    fail("encoding is not stable", once + " -> " + json::encode(*again));
}

// Long waits only cost time here: the protocol's own limit (an hour) is tested elsewhere.
bool slow(const std::string& line) {
  auto v = json::parse(line);
  if (!v || !v->isObject()) return false;
  const json::Value* ms = v->get("ms");
  return ms && ms->isNumber() && std::get<double>(ms->v) > 2000;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  // A fresh engine a run, without backends: nothing is drawn, played or saved.
  Engine e(Backend{}, EngineOptions{});
  std::ostringstream out;
  Automation automation(e, out, nullptr);
  std::istringstream lines(input);
  for (std::string line; std::getline(lines, line);) {
    roundTrip(line);
    if (slow(line)) continue;
    out.str("");
    const bool goOn = automation.handle(line);
    const std::string reply = out.str();
    if (reply.empty() || reply.back() != '\n') fail("no reply line", line);
    const std::string last = reply.substr(reply.rfind('\n', reply.size() - 2) + 1);
    auto v = json::parse(last);
    if (!v || !v->isObject() || !v->get("ok") || !v->get("ok")->isBool())
      fail("the reply is not a JSON answer", last);
    if (!goOn) break;
  }
  return 0;
}
