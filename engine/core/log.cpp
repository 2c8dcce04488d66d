/*
 * Filters lines for standard error by level, and hands console lines to one replaceable sink
 * whatever the level, even Quiet.
 */
#include "engine/core/log.hpp"

#include <cstdio>

namespace engine::log {
namespace {
Level gLevel = Level::Normal;
// A local static is built on first use, so the sink can be set even during static initialisation.
std::function<void(const std::string&)>& sink() {
  static std::function<void(const std::string&)> s;
  return s;
}
}  // namespace

void setLevel(Level level) { gLevel = level; }
Level level() { return gLevel; }

void console(const std::string& text) {
  if (gLevel != Level::Quiet) std::fprintf(stderr, "%s\n", text.c_str());
  // Copy: the sink may replace itself while it runs.
  auto s = sink();
  if (s) s(text);
}

void warn(const std::string& text) {
  if (gLevel != Level::Quiet) std::fprintf(stderr, "warning: %s\n", text.c_str());
}

void info(const std::string& text) {
  if (gLevel == Level::Verbose) std::fprintf(stderr, "%s\n", text.c_str());
}

void setConsoleSink(std::function<void(const std::string&)> s) { sink() = std::move(s); }

}  // namespace engine::log
