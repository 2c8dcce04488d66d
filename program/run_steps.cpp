/*
 * Start-up helpers: the command line becomes options and a log level, and the game's optional
 * hooks get a fallback when unset.
 */
#include "program/run_steps.hpp"

#include <algorithm>
#include <iostream>
#include <utility>

#include "engine/core/log.hpp"
#include "program/runner.hpp"

namespace program {

std::optional<CommandLine> readCommandLine(int argc, char** argv, const std::string& program) {
  // Skips the program's name; with argc 0 the range is empty instead of starting past its end.
  std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
  auto parsed = parseCommandLine(args);
  if (!parsed) {
    std::cerr << program << ": " << parsed.why() << "\n";
    return std::nullopt;
  }
  const CommandLine& o = *parsed;
  namespace log = engine::log;
  // Quiet wins when both flags are given.
  log::setLevel(o.quiet ? log::Level::Quiet : o.verbose ? log::Level::Verbose : log::Level::Normal);
  return std::move(parsed).value();
}

std::vector<std::string> GameHooks::assetNames() const {
  // Calling an empty std::function would throw, so an unset hook gives an empty list.
  return requiredAssets ? requiredAssets() : std::vector<std::string>{};
}

engine::AssetFiles GameHooks::assets(const std::string& root,
                                     const std::vector<std::string>& names) const {
  engine::AssetFiles files(root);
  files.aliasShipped(names, shippedFile);
  return files;
}

std::shared_ptr<void> GameHooks::startOn(engine::Engine& engine, const CommandLine& options) const {
  return start ? start(engine, options) : nullptr;
}

}  // namespace program
