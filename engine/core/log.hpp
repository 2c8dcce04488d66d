// Diagnostic lines. They go to standard error (filtered by the verbosity) and, as
// "console" events, to whoever listens (the automation protocol). Nothing depends on them.
#pragma once
#include <functional>
#include <string>

namespace engine::log {

enum class Level { Quiet = 0, Normal = 1, Verbose = 2 };

void setLevel(Level level);
Level level();

// The game's own console lines (the scenes' diagnostic prints). Also reported as events.
void console(const std::string& text);
// Engine diagnostics for people: warnings always (unless quiet), info only when verbose.
void warn(const std::string& text);
void info(const std::string& text);

// Receives every console line; set by the automation protocol. Empty function = none.
void setConsoleSink(std::function<void(const std::string&)> sink);

}  // namespace engine::log
