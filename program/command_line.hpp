// The command line of the tilly program: what the options ask for, parsed without acting
// on any of it, and the help text that lists them.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/result.hpp"
#include "engine/platform/platform.hpp"

namespace program {

struct CommandLine {
  bool headless = false;
  bool automation = false;                 // JSON commands on stdin, replies and events on stdout
  bool window = false;                     // with automation: in the real window, not headless
  std::optional<int> monkey;               // random gestures to play, headless
  std::optional<uint64_t> seed;            // none: seeded from the clock
  std::optional<std::string> language;     // overrides the locale's
  std::optional<engine::LocalTime> clock;  // overrides the local time's hour and minute
  std::optional<std::string> osVersion;
  std::string saveDir;  // empty: the pictures folder
  std::string dataDir;  // the game's own files (photos for puzzles); empty: its data folder
  std::vector<std::string> photos;  // headless: what the file chooser picks; none: no chooser
  bool mailOk = true, saveOk = true, openOk = true;
  std::optional<int> screenWidth, screenHeight;  // device pixels
  bool fullscreen = false;
  bool kiosk = false;         // full screen; closing asks the game (its parents' gate)
  bool mute = false;          // no sound this run
  bool noParentGate = false;  // the game's links go out without its parents' gate
  std::string assets;         // empty: found next to the program
  bool quiet = false, verbose = false;
  bool version = false, help = false;
};

// Parses the arguments after the program name. Options take their value as the next
// argument or after '=' ("--seed 7", "--seed=7"). A refusal's reason is one line.
engine::Result<CommandLine> parseCommandLine(const std::vector<std::string>& args);

// The --help text, every option with a line of what it does.
std::string helpText(const std::string& program);

}  // namespace program
