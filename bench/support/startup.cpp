#include "bench/support/startup.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench/support/stats.hpp"
#include "bench/support/timed_renderer.hpp"

extern char** environ;

namespace bench {

namespace {

// Starts `argv` with the preloaded library and waits for it; its run time in ms, or a
// negative number when it could not be started or did not end well.
double timedRun(const std::vector<std::string>& args) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("LD_PRELOAD=", 0) != 0) env.emplace_back(*e);
  env.push_back(std::string("LD_PRELOAD=") + FIRST_PRESENT_SHIM);
  std::vector<char*> argv, envp;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto t0 = Clock::now();
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  const double ms = msBetween(t0, Clock::now());
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

}  // namespace

Startup measureStartup(int runs) {
  Startup s;
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    s.error = "no display (run under xvfb-run)";
    return s;
  }
  const std::vector<std::string> game{TILLY_BINARY, "--quiet", "--seed", "1"};
  const std::vector<std::string> bare{BARE_WINDOW};
  // One of each first, unmeasured: both then start from a warm file cache.
  timedRun(game);
  timedRun(bare);
  std::vector<double> g, b;
  for (int i = 0; i < runs; ++i) {
    const double tg = timedRun(game), tb = timedRun(bare);
    if (tg < 0 || tb < 0) {
      s.error = tg < 0 ? "the game did not present a frame"
                       : "the bare SDL2 program did not present a frame";
      return s;
    }
    g.push_back(tg);
    b.push_back(tb);
  }
  s.ok = true;
  s.runs = runs;
  s.gameMedian = median(g);
  s.gameP99 = p99(g);
  s.bareMedian = median(b);
  s.bareP99 = p99(b);
  return s;
}

}  // namespace bench
