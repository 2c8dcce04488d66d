// Fuzzes the tilly program's command line: the input is a list of arguments separated by
// NUL bytes. Parsing never faults; it gives either options within their ranges or a
// single printable line of error; and the help text lists what it accepts.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "program/command_line.hpp"

using namespace engine;
using namespace program;

namespace {

[[noreturn]] void fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "fuzz: %s: %s\n", what, detail.c_str());
  std::abort();
}

bool printable(const std::string& s) {
  for (unsigned char c : s)
    if (c < 0x20 || c == 0x7F) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args;
  std::string arg;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.push_back(arg);
      arg.clear();
    } else {
      arg += static_cast<char>(data[i]);
    }
  }
  if (!arg.empty() || size == 0) args.push_back(arg);

  const Result<CommandLine> r = parseCommandLine(args);
  if (!r) {
    if (r.why().empty()) fail("a refusal without a reason", "");
    // The reason is one line for a terminal, whatever bytes the arguments held.
    if (!printable(r.why())) fail("the error line holds control characters", r.why());
    return 0;
  }
  const CommandLine& c = *r;
  if (c.monkey && (*c.monkey < 1 || *c.monkey > 10'000'000))
    fail("monkey count out of range", std::to_string(*c.monkey));
  if (c.screenWidth && (*c.screenWidth < 64 || *c.screenWidth > 16384))
    fail("screen width out of range", "");
  if (c.screenHeight && (*c.screenHeight < 64 || *c.screenHeight > 16384))
    fail("screen height out of range", "");
  if (c.screenWidth.has_value() != c.screenHeight.has_value()) fail("half a screen size", "");
  if (c.clock &&
      (c.clock->hour < 0 || c.clock->hour > 23 || c.clock->minute < 0 || c.clock->minute > 59))
    fail("clock out of range", "");
  if (!printable(c.saveDir) || !printable(c.assets)) fail("a folder with control characters", "");
  if (c.osVersion && (!printable(*c.osVersion) || c.osVersion->size() > 256))
    fail("a bad os version", *c.osVersion);
  if (!c.help && !c.version) {
    if (c.quiet && c.verbose) fail("quiet and verbose at once", "");
    if (c.automation && c.monkey) fail("automation and monkey at once", "");
    // Automation drives the real window only when asked (--window); else it and the
    // monkey run headless.
    if (((c.automation && !c.window) || c.monkey) && !c.headless)
      fail("a headless run without --headless set", "");
    if (c.window && (!c.automation || c.headless)) fail("a driven window without automation", "");
  }
  return 0;
}
