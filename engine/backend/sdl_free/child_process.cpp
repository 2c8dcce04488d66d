/*
 * Spawns a program directly, watches it briefly and remembers it if it is still running.
 * startProgram polls its own child first; only when it stops watching does the pid go into
 * gRunning, from where reapPrograms collects it. Each start that passes the argument checks also
 * sweeps that list, so ended helpers are cleared without a separate thread.
 */
#include "engine/backend/sdl_free/child_process.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

extern char** environ;

namespace engine {
namespace {

// Guards gRunning, which startProgram and reapPrograms both change.
std::mutex gLock;
std::vector<pid_t> gRunning;

std::string describe(int status) {
  if (WIFEXITED(status)) return "exited with status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "was stopped by signal " + std::to_string(WTERMSIG(status));
  return "ended";
}

}  // namespace

Started startProgram(const std::vector<std::string>& argv, int settleMs) {
  Started result;
  if (argv.empty()) {
    result.why = "no program";
    return result;
  }
  // The helper would get the argument cut at its first NUL: a different address or file.
  for (const auto& a : argv)
    if (a.find('\0') != std::string::npos) {
      result.why =
          "an argument for " + argv[0].substr(0, argv[0].find('\0')) + " holds a NUL character";
      return result;
    }
  reapPrograms();
  std::vector<char*> args;
  // The pointers borrow the strings in argv, which must stay unchanged until the spawn call
  // returns.
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
  pid_t pid = 0;
  // The error number is the return value, not errno, hence strerror(rc) below.
  int rc = posix_spawnp(&pid, argv[0].c_str(), &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    result.why = argv[0] + " cannot be started: " + std::strerror(rc);
    return result;
  }

  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(settleMs);
  for (;;) {
    int status = 0;
    pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      // A helper already finished with status 0 counts as started; one ended by a signal does not.
      result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
      if (!result.ok) result.why = argv[0] + " " + describe(status);
      return result;
    }
    // The clock is read after the poll, so a settleMs of 0 still gets one look.
    if (done < 0 || std::chrono::steady_clock::now() >= until) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::lock_guard<std::mutex> g(gLock);
  gRunning.push_back(pid);
  result.ok = true;
  return result;
}

void reapPrograms() {
  std::lock_guard<std::mutex> g(gLock);
  std::erase_if(gRunning, [](pid_t pid) {
    int status;
    // Zero means still running. A reaped pid and one that can no longer be waited for both leave
    // the list, as the system may give that number to another process.
    return ::waitpid(pid, &status, WNOHANG) != 0;
  });
}

}  // namespace engine
