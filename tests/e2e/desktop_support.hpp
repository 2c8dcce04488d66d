// Helpers for the tests of Tilly as an installed desktop program: running a program with
// an argument vector (no shell), reading files and a PNG's size.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace tilly::testing {

struct Ran {
  int status = -1;  // exit status; -1 when it could not start or ended by a signal
  std::string out;  // standard output and standard error together
};

// Runs `argv` (found on PATH), in `cwd` when given, with `input` on its standard input.
inline Ran runProgram(const std::vector<std::string>& argv, const std::string& input = "",
                      const std::string& cwd = "") {
  Ran ran;
  // Close-on-exec: only the child's own standard streams lead to these pipes, so nothing
  // it leaves running in the background (a window manager) holds the output open.
  int in[2], out[2];
  if (pipe2(in, O_CLOEXEC) != 0) return ran;
  if (pipe2(out, O_CLOEXEC) != 0) {
    close(in[0]);
    close(in[1]);
    return ran;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, in[1]);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
  std::vector<std::string> args = argv;
  std::vector<char*> a;
  for (auto& s : args) a.push_back(s.data());
  a.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, a[0], &actions, nullptr, a.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  close(in[0]);
  close(out[1]);
  // The input is a few lines: it fits the pipe, so it is written whole before reading.
  if (pid > 0 && !input.empty()) {
    ssize_t ignored = write(in[1], input.data(), input.size());
    (void)ignored;
  }
  close(in[1]);
  char chunk[65536];
  for (ssize_t n; (n = read(out[0], chunk, sizeof chunk)) > 0;)
    ran.out.append(chunk, static_cast<size_t>(n));
  close(out[0]);
  if (pid > 0) {
    int st = 0;
    waitpid(pid, &st, 0);
    ran.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  }
  return ran;
}

// An X server (Xvfb) of its own for as long as the object lives. Xvfb picks a free display
// itself (-displayfd) and says which once it takes clients, so servers started at the
// same moment never take the same one. display() is empty when it did not start.
class XServer {
 public:
  explicit XServer(const std::string& screen) {
    int ready[2];
    if (pipe(ready) != 0) return;
    fcntl(ready[0], F_SETFD, FD_CLOEXEC);  // the server gets the end it writes, nobody else
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, ready[0]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args = {
        "Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0", screen, "-nolisten", "tcp"};
    std::vector<char*> a;
    for (auto& arg : args) a.push_back(arg.data());
    a.push_back(nullptr);
    if (posix_spawnp(&pid_, "Xvfb", &actions, nullptr, a.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(ready[1]);
    // Up to 30 s: a loaded machine is slow to start it.
    std::string number;
    for (pollfd p{ready[0], POLLIN, 0}; pid_ > 0 && poll(&p, 1, 30000) > 0;) {
      char c;
      if (read(ready[0], &c, 1) != 1 || c == '\n') break;
      number += c;
    }
    // Kept open while the server runs: a server that writes its number a second time and
    // finds the pipe closed ends at once ("Cannot write display number to fd"), which a
    // busy test machine once showed after the number had been read.
    numberPipe_ = ready[0];
    if (!number.empty()) display_ = ":" + number;
  }
  ~XServer() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    if (numberPipe_ >= 0) close(numberPipe_);
  }
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  int numberPipe_ = -1;
  std::string display_;
};

// Runs `argv` inside a new X server of SCREEN ("1920x1080x24"), which ends with it. The
// server is one of our own, which picks a free display itself: xvfb-run -a picks one by
// looking for lock files, and on a machine where other X servers start and stop at the
// same time (parallel tests, a second build) the game once found no display there. What
// the program writes goes to a file, so that what it leaves running in the background (a
// window manager) ends with the server instead of holding the output open.
inline Ran runUnderXvfb(const std::string& screen, const std::vector<std::string>& argv) {
  char path[] = "/tmp/tilly-xvfb-out-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return Ran{-1, "no temporary file"};
  close(fd);
  Ran ran;
  {
    XServer x(screen);
    if (x.display().empty()) {
      unlink(path);
      return Ran{-1, "Xvfb did not start"};
    }
    std::vector<std::string> all = {"sh",
                                    "-c",
                                    "out=$1; shift; \"$@\" >\"$out\" 2>&1",
                                    "sh",
                                    path,
                                    "env",
                                    "DISPLAY=" + x.display()};
    all.insert(all.end(), argv.begin(), argv.end());
    ran = runProgram(all);
  }
  std::ifstream in(path, std::ios::binary);
  ran.out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  unlink(path);
  return ran;
}

// True when `program` is on PATH.
inline bool onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
  return false;
}

inline std::string readText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Width and height from a PNG file's header; nothing when it is not a PNG.
inline std::optional<std::pair<uint32_t, uint32_t>> pngSize(const std::filesystem::path& file) {
  const std::string head = readText(file).substr(0, 24);
  if (head.size() < 24 || head.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
      head.compare(12, 4, "IHDR") != 0)
    return std::nullopt;
  auto be32 = [&](size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(head[at + i]);
    return v;
  };
  return std::pair{be32(16), be32(20)};
}

// The value of `key` in the [Desktop Entry] group of a desktop file.
inline std::string desktopValue(const std::string& entry, const std::string& key) {
  std::istringstream lines(entry);
  bool inGroup = false;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line[0] == '[')
      inGroup = line == "[Desktop Entry]";
    else if (inGroup && line.rfind(key + "=", 0) == 0)
      return line.substr(key.size() + 1);
  }
  return "";
}

}  // namespace tilly::testing
