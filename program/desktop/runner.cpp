#include "program/runner.hpp"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "engine/audio/audio.hpp"
#include "engine/backend/headless/headless.hpp"
#include "engine/backend/sdl/desktop.hpp"
#include "engine/backend/sdl/picture_file.hpp"
#include "engine/backend/sdl_free/asset_check.hpp"
#include "engine/core/asset_files.hpp"
#include "engine/core/log.hpp"
#include "engine/core/memory.hpp"
#include "engine/display/stage.hpp"
#include "engine/display/twins.hpp"
#include "engine/loop/engine.hpp"
#include "program/automation.hpp"
#include "program/command_line.hpp"
#include "program/desktop/line_queue.hpp"
#include "program/monkey.hpp"
#include "program/run_steps.hpp"

namespace program {

using namespace engine;

namespace {

namespace fs = std::filesystem;

std::string programName(int argc, char** argv) {
  if (argc < 1 || !argv[0] || !*argv[0]) return "tilly";
  return fs::path(argv[0]).filename().string();
}

std::string exeFolder(char** argv) {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec && argv && argv[0]) exe = fs::absolute(argv[0], ec);
  return exe.parent_path().string();
}

// --assets, else beside the program (the build tree), else the installed share folder.
std::vector<std::string> assetCandidates(const CommandLine& o, const std::string& exeDir) {
  if (!o.assets.empty()) return {o.assets};
  return {exeDir + "/assets", exeDir + "/../share/tilly"};
}

// One line per missing or unreadable file. A picture's twins (@2x, @3x, ...), where there
// are any, are checked too: a damaged twin would otherwise be passed over for another on
// the screens it is for, without a word of which file is wrong.
std::vector<std::string> assetLines(const AssetFiles& files,
                                    const std::vector<std::string>& names) {
  std::vector<std::string> checked;
  for (const auto& n : names) {
    checked.push_back(n);
    if (twins::factorOf(n) != 1) continue;
    for (int f : twins::kFactors) {
      const std::string twin = twins::name(n, f);
      if (f != 1 && files.exists(twin) &&
          std::find(names.begin(), names.end(), twin) == names.end())
        checked.push_back(twin);
    }
  }
  std::vector<std::string> paths;
  for (const auto& n : checked) paths.push_back(files.path(n));
  auto problems = assetProblems(paths);
  std::vector<std::string> lines;
  for (size_t i = 0; i < checked.size(); ++i) {
    if (problems[i].empty()) continue;
    std::string shipped = files.shipped(checked[i]);
    lines.push_back(checked[i] + (shipped != checked[i] ? " (shipped as " + shipped + ")" : "") +
                    " " + (problems[i] == "missing" ? "is missing" : problems[i]) + ": " +
                    paths[i]);
  }
  return lines;
}

uint64_t clockSeed() {
  auto wall = std::chrono::system_clock::now().time_since_epoch().count();
  auto mono = std::chrono::steady_clock::now().time_since_epoch().count();
  uint64_t s = static_cast<uint64_t>(wall) ^ (static_cast<uint64_t>(mono) << 17) ^
               static_cast<uint64_t>(::getpid());
  // Shown to people and passed back through --seed: keep it to a modest number.
  return s % 1'000'000'000;
}

// Standard output that could not take what the run wrote (a full disk) must not pass for
// success. `firstError` is the errno of the first write that failed, when it is known; a
// reader that went away (EPIPE) ends an automation run quietly, as it always did.
int checkOutput(const std::string& program, int status, int firstError = 0) {
  errno = 0;
  std::cout.flush();
  const int error = firstError ? firstError : errno;
  if (std::cout && !std::ferror(stdout)) return status;
  if (error == EPIPE) return status;
  std::cerr << program << ": cannot write to standard output"
            << (error ? std::string(": ") + std::strerror(error) : "") << "\n";
  return status == 0 ? 1 : status;
}

bool writePng(const Pixels& pixels, const std::string& path, std::string* why) {
  return writePngFile(pixels, path, why);
}

int runHeadless(const CommandLine& o, const GameHooks& hooks, const AssetFiles& files,
                uint64_t seed, const std::string& program) {
  HeadlessOptions ho;
  ho.screenWidth = o.screenWidth.value_or(ho.screenWidth);
  ho.screenHeight = o.screenHeight.value_or(ho.screenHeight);
  takePlatformChoices(o, ho);
  ho.saveDir = o.saveDir;
  ho.dataDir = o.dataDir;
  ho.photos = o.photos;
  HeadlessBackend backend(ho);
  auto engine = std::make_unique<Engine>(backend.backend(), EngineOptions{files.root(), seed});
  engine->stage().setScreen(ho.screenWidth, ho.screenHeight);
  if (o.mute) engine->audio().setMuted(true);
  engine->files() = files;

  int status = 0, outputError = 0;
  if (o.automation) {
    // A reader that goes away ends the run quietly instead of by a signal.
    ::signal(SIGPIPE, SIG_IGN);
    Automation automation(*engine, std::cout, writePng);
    auto keepAlive = hooks.startOn(*engine, o);
    automation.run(std::cin);
    outputError = automation.writeError();
    keepAlive.reset();
  } else if (o.monkey) {
    auto keepAlive = hooks.startOn(*engine, o);
    status = runMonkey(*engine, MonkeyOptions{*o.monkey, seed}, std::cout);
    if (!std::cout) outputError = errno;  // its report ends with a flush
    keepAlive.reset();
  }
  engine.reset();
  return checkOutput(program, status, outputError);
}

int runDesktop(const CommandLine& o, const GameHooks& hooks, const AssetFiles& files, uint64_t seed,
               const std::string& program) {
  DesktopOptions d;
  d.title = hooks.name;
  d.width = o.screenWidth.value_or(d.width);
  d.height = o.screenHeight.value_or(d.height);
  d.fullscreen = o.fullscreen || o.kiosk;
  d.kiosk = o.kiosk;
  // Driven by a script, the game's time moves only with "advance": its sounds must end in
  // that time too, as a headless game's do.
  d.silent = o.automation;
  if (!hooks.icon.empty()) {
    const AssetFiles folder(files.root());  // the icon's own file, never a shipped alias
    if (folder.exists(hooks.icon)) d.iconPath = folder.path(hooks.icon);
  }
  d.platform.game = hooks.name;
  d.platform.saveDir = o.saveDir;
  d.platform.dataDir = o.dataDir;
  takePlatformChoices(o, d.platform);
  std::string why;
  auto desktop = Desktop::open(d, &why);
  if (!desktop) {
    std::cerr << program << ": " << why
              << "; to run without a window use --headless --automation\n";
    return 1;
  }
  auto engine = std::make_unique<Engine>(desktop->backend(), EngineOptions{files.root(), seed});
  engine->files() = files;
  if (o.mute) engine->audio().setMuted(true);
  int outputError = 0;
  if (o.automation) {
    // The protocol over the real window: the game's time moves only with "advance".
    ::signal(SIGPIPE, SIG_IGN);
    Automation automation(*engine, std::cout, writePng);
    auto keepAlive = hooks.startOn(*engine, o);
    LineQueue lines(std::cin);
    desktop->runDriven(*engine, [&] {
      const auto next = lines.next(std::chrono::milliseconds(10));
      if (!next.line) return !next.ended;
      return automation.handle(*next.line) && static_cast<bool>(std::cout);
    });
    outputError = automation.writeError();
    keepAlive.reset();
  } else {
    auto keepAlive = hooks.startOn(*engine, o);
    desktop->run(*engine);
    // The game's state may point into the engine; the engine into the window.
    keepAlive.reset();
  }
  engine.reset();
  desktop.reset();
  return o.automation ? checkOutput(program, 0, outputError) : 0;
}

}  // namespace

int runMain(int argc, char** argv, const GameHooks& hooks) {
  keepLargeBlocksInOwnPages();
  const std::string program = programName(argc, argv);
  auto parsed = readCommandLine(argc, argv, program);
  if (!parsed) return 2;
  CommandLine& o = *parsed;
  if (o.help) {
    std::cout << helpText(program);
    return checkOutput(program, 0);
  }
  if (o.version) {
    std::cout << hooks.name << " " << hooks.version << "\n";
    return checkOutput(program, 0);
  }
  // Saved pictures are reported by their full path, wherever the game was started from.
  for (auto* path : {&o.saveDir, &o.dataDir}) {
    if (path->empty()) continue;
    std::error_code ec;
    auto absolute = fs::absolute(*path, ec);
    if (!ec) *path = absolute.lexically_normal().string();
  }
  for (auto& photo : o.photos) {
    std::error_code ec;
    auto absolute = fs::absolute(photo, ec);
    if (!ec) photo = absolute.lexically_normal().string();
  }

  std::string root;
  auto candidates = assetCandidates(o, exeFolder(argv));
  for (const auto& c : candidates) {
    std::error_code ec;
    if (fs::is_directory(c, ec)) {
      root = fs::canonical(c, ec).string();
      if (ec) root = c;
      break;
    }
  }
  if (root.empty()) {
    std::cerr << program << ": cannot find the game's pictures and sounds; looked in";
    for (const auto& c : candidates) std::cerr << " " << c;
    std::cerr << " (use --assets DIR)\n";
    return 1;
  }
  log::info("assets: " + root);

  const std::vector<std::string> names = hooks.assetNames();
  const AssetFiles files = hooks.assets(root, names);
  auto problems = assetLines(files, names);
  for (const auto& p : problems) std::cerr << program << ": " << p << "\n";
  if (!problems.empty()) return 1;

  const uint64_t seed = o.seed.value_or(clockSeed());
  log::info("seed " + std::to_string(seed) + " (run again the same way with --seed " +
            std::to_string(seed) + ")");

  if (o.headless) return runHeadless(o, hooks, files, seed, program);
  return runDesktop(o, hooks, files, seed, program);
}

}  // namespace program
