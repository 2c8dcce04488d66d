// The steps both runners take before they make a backend and after: the command line read
// as one, the platform's choices taken from it alike.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "program/command_line.hpp"

namespace program {

// Parses the arguments after the program's name and sets the log's level from them. On a
// bad option it says why on standard error ("tilly: ...") and gives nothing: the run then
// ends with status 2.
std::optional<CommandLine> readCommandLine(int argc, char** argv, const std::string& program);

namespace detail {
template <class To, class From>
void take(To& to, const std::optional<From>& from) {
  if (from) to = *from;
}
}  // namespace detail

// The command line's choices every platform takes (a headless one, the desktop's, the
// browser's): the language, the clock, the system's version and which services fail.
template <class PlatformOptions>
void takePlatformChoices(const CommandLine& o, PlatformOptions& p) {
  detail::take(p.language, o.language);
  detail::take(p.clock, o.clock);
  detail::take(p.osVersion, o.osVersion);
  p.mailOk = o.mailOk;
  p.saveOk = o.saveOk;
  p.openOk = o.openOk;
}

}  // namespace program
